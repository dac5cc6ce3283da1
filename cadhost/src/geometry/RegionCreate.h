// The regions a set of curves bounds, as AcDbRegion::createFromCurves makes them.
#pragma once

#include <vector>

#include "dbentities.h"
#include "geometry/Built.h"
#include "geometry/Shape2d.h"

namespace cadhost {

// One shape per loop the curves make; when none, the reason (the first loop's refusal, or
// that there is no loop). Throws Standard_Failure when the modelling kernel fails.
Built<std::vector<Shape2d>> regionShapes(const std::vector<const AcDbCurve*>& curves);

}  // namespace cadhost
