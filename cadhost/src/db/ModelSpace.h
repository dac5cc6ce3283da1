// Adding, erasing and listing model-space entities, as the built-in commands do it.
#pragma once

#include <memory>
#include <vector>

#include "dbentities.h"

namespace cadhost {

// Adds a new entity (not in a database) at the end of model space and closes it; the
// database owns it from then on. It goes on the given layer, or keeps its own when the layer
// id is null. On failure the entity is destroyed and the id is null.
AcDbObjectId appendToModelSpace(AcDbDatabase& database, std::unique_ptr<AcDbEntity> entity,
                                AcDbObjectId layer);

// As above, on the current layer (CLAYER).
AcDbObjectId appendOnCurrentLayer(AcDbDatabase& database, std::unique_ptr<AcDbEntity> entity);

// Erases an entity; false when it cannot be opened for write.
bool eraseEntity(AcDbObjectId id);

// A copy of the entity (not in a database), or null when it cannot be opened or copied.
std::unique_ptr<AcDbEntity> copyOfEntity(AcDbObjectId id);

// Model space's entities that are not erased, in order.
std::vector<AcDbObjectId> liveModelSpaceEntities(AcDbDatabase& database);

}  // namespace cadhost
