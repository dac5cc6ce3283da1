// Adding, erasing and listing model-space entities for the built-in commands.
#include "db/ModelSpace.h"

#include "db/DatabaseImpl.h"
#include "dbsymtab.h"

namespace cadhost {

AcDbObjectId appendToModelSpace(AcDbDatabase& database, std::unique_ptr<AcDbEntity> entity,
                                AcDbObjectId layer) {
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, database.currentSpaceId(), AcDb::kForWrite) != Acad::eOk)
        return AcDbObjectId::kNull;
    AcDbObjectId id;
    const Acad::ErrorStatus es = space->appendAcDbEntity(id, entity.get());
    space->close();
    if (es != Acad::eOk) return AcDbObjectId::kNull;
    AcDbEntity* added = entity.release();  // the database owns it now
    if (!layer.isNull()) added->setLayer(layer);
    added->close();
    return id;
}

AcDbObjectId appendOnCurrentLayer(AcDbDatabase& database, std::unique_ptr<AcDbEntity> entity) {
    return appendToModelSpace(database, std::move(entity), database.clayer());
}

bool eraseEntity(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForWrite) != Acad::eOk) return false;
    const bool erased = entity->erase() == Acad::eOk;
    entity->close();
    return erased;
}

std::unique_ptr<AcDbEntity> copyOfEntity(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) return nullptr;
    AcRxObject* copy = entity->clone();
    entity->close();
    AcDbEntity* copied = AcDbEntity::cast(copy);
    if (!copied) {
        delete copy;
        return nullptr;
    }
    return std::unique_ptr<AcDbEntity>(copied);
}

std::vector<AcDbObjectId> liveModelSpaceEntities(AcDbDatabase& database) {
    std::vector<AcDbObjectId> live;
    for (const AcDbObjectId& id : database.impl().modelSpaceEntityIds())
        if (!id.isErased()) live.push_back(id);
    return live;
}

}  // namespace cadhost
