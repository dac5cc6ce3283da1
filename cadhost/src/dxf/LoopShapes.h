// Closed loops of host curves made into the exact planar area they bound, for regions read
// back from their tagged boundary curves and for hatches with ellipse or spline edges.
#pragma once

#include <memory>
#include <vector>

#include "dbentities.h"
#include "geometry/Shape2d.h"

namespace cadhost {

// One closed loop: its curves in order along it (either direction each).
using CurveLoop = std::vector<std::unique_ptr<AcDbCurve>>;

// The area inside the loops with even-odd nesting (a loop inside another is a hole). false
// when a loop does not close or the loops make no area.
bool shapeFromCurveLoops(const std::vector<CurveLoop>& loops, Shape2d& shape);

}  // namespace cadhost
