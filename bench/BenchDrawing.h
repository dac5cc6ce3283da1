// What the benchmarks ask of a drawing: its live entities, an append, an erase.
#pragma once

#include <vector>

#include "arx.h"

namespace bench {

// Model space's entities in order, erased ones left out.
std::vector<AcDbObjectId> liveEntities(AcDbDatabase& db);

// Appends the entity to model space and closes it; a null id (and the entity deleted) when
// it could not be appended.
AcDbObjectId appendEntity(AcDbDatabase& db, AcDbEntity* entity);

// Erases the entity, if it opens for write.
void eraseEntity(AcDbObjectId id);

}  // namespace bench
