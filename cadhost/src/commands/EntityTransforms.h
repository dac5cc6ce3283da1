// Moving the selected entities in place, or copies of them, by one transformation.
#pragma once

#include <vector>

#include "editor/CommandContext.h"
#include "gegeom.h"

namespace cadhost {

// Transforms each entity in place; each one that is open elsewhere or refuses the
// transformation stays as it was and is counted. The count of those left.
size_t transformEntities(const std::vector<AcDbObjectId>& ids, const AcGeMatrix3d& xform);

// Appends a transformed copy of each entity at the end of model space, on the source's layer;
// the count of those that could not be copied.
size_t copyTransformed(AcDbDatabase& database, const std::vector<AcDbObjectId>& ids,
                       const AcGeMatrix3d& xform);

// "2 objects could not be rotated." when some were left, nothing otherwise.
void reportLeft(CommandContext& context, size_t left, const wchar_t* verb);

}  // namespace cadhost
