// The drawing database's public face; its inside is DatabaseImpl.
#include "db/DatabaseImpl.h"
#include "dbsymtab.h"

ACRX_DEFINE_MEMBERS(AcDbDatabase, AcRxObject)

// Every database starts as the default drawing: drawings are read into one (the flags of the
// host's constructor make no difference here).
AcDbDatabase::AcDbDatabase(bool, bool) : m_impl(std::make_unique<cadhost::DatabaseImpl>(*this)) {}

AcDbDatabase::~AcDbDatabase() {
    if (acdbHostApplicationServices()->workingDatabase() == this)
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    m_impl->shutdown();
}

Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbBlockTable*& table, AcDb::OpenMode mode) {
    return acdbOpenObject(table, m_impl->blockTableId(), mode);
}

Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbLayerTable*& table, AcDb::OpenMode mode) {
    return acdbOpenObject(table, m_impl->layerTableId(), mode);
}

AcDbObjectId AcDbDatabase::blockTableId() const {
    return m_impl->blockTableId();
}

AcDbObjectId AcDbDatabase::layerTableId() const {
    return m_impl->layerTableId();
}

AcDbObjectId AcDbDatabase::currentSpaceId() const {
    return m_impl->modelSpaceId();
}

AcDbObjectId AcDbDatabase::clayer() const {
    return m_impl->clayer();
}

Acad::ErrorStatus AcDbDatabase::setClayer(AcDbObjectId layerId) {
    return m_impl->setClayer(layerId);
}

// Handles are never made up for ids not yet seen, so createIfNotFound makes no difference.
Acad::ErrorStatus AcDbDatabase::getAcDbObjectId(AcDbObjectId& id, bool, const AcDbHandle& handle,
                                                Adesk::UInt32) {
    return m_impl->idFromHandle(handle, id);
}

void AcDbDatabase::addReactor(AcDbDatabaseReactor* reactor) const {
    m_impl->addReactor(reactor);
}

void AcDbDatabase::removeReactor(AcDbDatabaseReactor* reactor) const {
    m_impl->removeReactor(reactor);
}
