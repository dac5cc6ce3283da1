// Model space's live entities, appends and erases, through the public interface.
#include "BenchDrawing.h"

namespace bench {

std::vector<AcDbObjectId> liveEntities(AcDbDatabase& db) {
    std::vector<AcDbObjectId> ids;
    AcDbBlockTableRecord* space = nullptr;
    // If the space does not open, the list is empty, just as for a space without live entities.
    if (acdbOpenObject(space, db.currentSpaceId(), AcDb::kForRead) != Acad::eOk) return ids;
    for (const AcDbObjectId& id : space->entityIds())
        if (!id.isErased()) ids.push_back(id);
    space->close();
    return ids;
}

AcDbObjectId appendEntity(AcDbDatabase& db, AcDbEntity* entity) {
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db.currentSpaceId(), AcDb::kForWrite) != Acad::eOk) {
        delete entity;
        return {};
    }
    AcDbObjectId id;
    const Acad::ErrorStatus es = space->appendAcDbEntity(id, entity);
    // Closed before the status is checked, so neither outcome leaves the space open for write.
    space->close();
    if (es != Acad::eOk) {
        delete entity;
        return {};
    }
    // The database owns the entity once appended, so it is closed, not deleted; left open, it
    // would block eraseEntity's open for write.
    entity->close();
    return id;
}

void eraseEntity(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForWrite) != Acad::eOk) return;
    // Erasing only marks the entity; its id remains, and liveEntities skips it through isErased.
    entity->erase();
    entity->close();
}

}  // namespace bench
