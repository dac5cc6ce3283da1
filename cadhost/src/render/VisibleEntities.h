// What a picture shows: the visible model-space entities (visible themselves, on a layer that
// is neither off nor frozen), each with the colour it is drawn in, and their extents.
#pragma once

#include <vector>

#include "dbobject.h"
#include "render/ColorIndex.h"

namespace cadhost {

struct VisibleEntity {
    AcDbObjectId id;
    Rgb color;
};

std::vector<VisibleEntity> visibleEntities(AcDbDatabase& database);

struct ViewWindow {
    double minX = 0.0, minY = 0.0, maxX = 1.0, maxY = 1.0;
};

// The extents of the entities (construction lines and rays count by their base points only)
// with a margin of 5% of the larger side all round; a unit square round the origin when there
// is nothing to show.
ViewWindow extentsWindow(const std::vector<VisibleEntity>& entities);

}  // namespace cadhost
