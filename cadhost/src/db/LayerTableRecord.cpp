// Layer table records: a layer's name and its on, frozen, locked and colour state.
#include "dbsymtab.h"

ACRX_DEFINE_MEMBERS(AcDbLayerTableRecord, AcDbSymbolTableRecord)

AcDbLayerTableRecord::AcDbLayerTableRecord() = default;

AcDbLayerTableRecord::~AcDbLayerTableRecord() = default;

AcRxObject* AcDbLayerTableRecord::clone() const {
    return new AcDbLayerTableRecord(*this);
}

Acad::ErrorStatus AcDbLayerTableRecord::copyFrom(const AcRxObject* other) {
    const AcDbLayerTableRecord* layer = AcDbLayerTableRecord::cast(other);
    if (!layer) return Acad::eWrongObjectType;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    assertWriteEnabled();
    *this = *layer;  // keeps this record's place in its database
    return Acad::eOk;
}

void AcDbLayerTableRecord::setIsOff(bool off) {
    assertWriteEnabled();
    m_off = off;
}

void AcDbLayerTableRecord::setIsFrozen(bool frozen) {
    assertWriteEnabled();
    m_frozen = frozen;
}

void AcDbLayerTableRecord::setIsLocked(bool locked) {
    assertWriteEnabled();
    m_locked = locked;
}

void AcDbLayerTableRecord::setColorIndex(int color) {
    assertWriteEnabled();
    m_color = color;
}
