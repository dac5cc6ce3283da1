// Whether a normal stands along Z: the test behind curves and planes that must stay in, or
// parallel to, the XY plane.
#pragma once

#include <cmath>

#include "gegeom.h"
#include "geometry/Tolerances.h"

namespace cadhost {

// True unless the unit normal leans off +Z and -Z by more than kNormalAlongZ.
inline bool normalIsZ(const AcGeVector3d& unitNormal) {
    return !(std::abs(std::abs(unitNormal.z) - 1.0) > kNormalAlongZ);
}

}  // namespace cadhost
