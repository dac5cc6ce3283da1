// Whether two points are one point written twice: their distance no more than rounding leaves
// of equal coordinates of their magnitude.
#pragma once

#include <algorithm>
#include <cmath>

#include <gp_Pnt.hxx>

#include "geometry/Tolerances.h"

namespace cadhost {

// The largest magnitude of the points' coordinates.
inline double coordinateMagnitude(const gp_Pnt& a, const gp_Pnt& b) {
    return std::max({std::fabs(a.X()), std::fabs(a.Y()), std::fabs(a.Z()), std::fabs(b.X()),
                     std::fabs(b.Y()), std::fabs(b.Z())});
}

inline bool equalWithinRounding(const gp_Pnt& a, const gp_Pnt& b) {
    return a.Distance(b) <= kEqualWithinRounding * coordinateMagnitude(a, b);
}

}  // namespace cadhost
