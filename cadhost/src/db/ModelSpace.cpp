// Adding, erasing and listing model-space entities for the built-in commands.
#include "db/ModelSpace.h"

#include "db/DatabaseImpl.h"
#include "db/Opened.h"
#include "dbsymtab.h"

namespace cadhost {

// Adds, erases, copies and lists entities, opening them through scoped opens that close on each
// return path. A new entity changes hands in one place, appendToModelSpace, which
// appendOnCurrentLayer calls with the current layer. Failures come back as a null id, false or a
// null pointer, without the status behind them.
AcDbObjectId appendToModelSpace(AcDbDatabase& database, std::unique_ptr<AcDbEntity> entity,
                                AcDbObjectId layer) {
    AcDbObjectId id;
    {
        const Opened<AcDbBlockTableRecord> space(database.currentSpaceId(), AcDb::kForWrite);
        if (!space || space->appendAcDbEntity(id, entity.get()) != Acad::eOk)
            return AcDbObjectId::kNull;
    }
    // Released only after the append succeeded; until then a failure destroys the entity.
    AcDbEntity* added = entity.release();  // the database owns it now
    // Must come before close, while the entity is still writable.
    if (!layer.isNull()) added->setLayer(layer);
    added->close();
    return id;
}

AcDbObjectId appendOnCurrentLayer(AcDbDatabase& database, std::unique_ptr<AcDbEntity> entity) {
    return appendToModelSpace(database, std::move(entity), database.clayer());
}

bool eraseEntity(AcDbObjectId id) {
    const Opened<AcDbEntity> entity(id, AcDb::kForWrite);
    return entity && entity->erase() == Acad::eOk;
}

std::unique_ptr<AcDbEntity> copyOfEntity(AcDbObjectId id) {
    AcRxObject* copy = nullptr;
    {
        const Opened<AcDbEntity> entity(id, AcDb::kForRead);
        if (!entity) return nullptr;
        copy = entity->clone();
    }
    AcDbEntity* copied = AcDbEntity::cast(copy);
    if (!copied) {
        // A clone that is not an entity is still ours to delete.
        delete copy;
        return nullptr;
    }
    return std::unique_ptr<AcDbEntity>(copied);
}

std::vector<AcDbObjectId> liveModelSpaceEntities(AcDbDatabase& database) {
    std::vector<AcDbObjectId> live;
    // This also skips entities whose append was undone.
    for (const AcDbObjectId& id : database.impl().modelSpaceEntityIds())
        if (!id.isErased()) live.push_back(id);
    return live;
}

}  // namespace cadhost
