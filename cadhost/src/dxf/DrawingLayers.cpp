// Finding or making a layer for what a drawing file names.
#include "dxf/DrawingLayers.h"

#include "dbsymtab.h"
#include "os/Utf8.h"

namespace cadhost {

AcDbObjectId layerFor(AcDbDatabase& database, const LayerEntry& entry, bool setProperties) {
    AcDbLayerTable* table = nullptr;
    if (database.getLayerTable(table, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId();
    const std::wstring name = fromUtf8(entry.name);
    AcDbObjectId id;
    AcDbLayerTableRecord* record = nullptr;
    if (table->getAt(name.c_str(), record, AcDb::kForWrite) == Acad::eOk) {
        id = record->objectId();
    } else {
        record = new AcDbLayerTableRecord;
        record->setName(name.c_str());
        if (table->add(id, record) != Acad::eOk) {
            delete record;
            table->close();
            return AcDbObjectId();
        }
        setProperties = true;
    }
    if (setProperties) {
        record->setColorIndex(entry.color);
        record->setIsOff(entry.off);
        record->setIsFrozen(entry.frozen);
        record->setIsLocked(entry.locked);
    }
    record->close();
    table->close();
    return id;
}

}  // namespace cadhost
