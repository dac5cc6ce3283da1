// Picking entities of model space by point and by window, as the editor's selection needs.
#pragma once

#include <vector>

#include "dbobject.h"

namespace cadhost {

// The nearest visible entity of model space whose curve (a region's or hatch's edges) passes
// within aperture drawing units of point, projected on XY; null when none does.
AcDbObjectId pickEntity(AcDbDatabase& database, const AcGePoint3d& point, double aperture);

// The visible entities of model space that lie wholly inside the window (any two corners),
// in model-space order; with crossing, also those that the window's border cuts.
std::vector<AcDbObjectId> entitiesInWindow(AcDbDatabase& database, const AcGePoint3d& corner1,
                                           const AcGePoint3d& corner2, bool crossing = false);

// The entities of model space that ALL selects, in order: every visible one except those on a
// frozen layer (a layer that is only off still counts).
std::vector<AcDbObjectId> entitiesForAll(AcDbDatabase& database);

}  // namespace cadhost
