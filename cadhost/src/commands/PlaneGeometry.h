// Small plane-geometry helpers of the drawing commands: circles through points, angles.
#pragma once

#include <cmath>

#include "gegeom.h"
#include "geometry/Pi.h"
#include "geometry/Tolerances.h"

namespace cadhost {

inline double degreesToRadians(double degrees) {
    return degrees * kPi / 180.0;
}

// The angle of the vector from a to b in the XY plane, in [0, 2pi).
inline double angleTo(const AcGePoint3d& a, const AcGePoint3d& b) {
    const double angle = std::atan2(b.y - a.y, b.x - a.x);
    return angle < 0.0 ? angle + 2.0 * kPi : angle;
}

// Twice the signed area of the triangle a, b, c in XY: positive counter-clockwise.
inline double turn(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The centre of the circle through three points in XY (at a's Z); false when they are
// collinear or two coincide.
inline bool circleThrough(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c,
                          AcGePoint3d& center) {
    const double bx = b.x - a.x, by = b.y - a.y, cx = c.x - a.x, cy = c.y - a.y;
    const double d = 2.0 * (bx * cy - by * cx);
    const double scale = (bx * bx + by * by) + (cx * cx + cy * cy);
    if (scale == 0.0 || std::fabs(d) <= kRelativeRounding * scale) return false;
    const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    center = AcGePoint3d(a.x + (cy * b2 - by * c2) / d, a.y + (bx * c2 - cx * b2) / d, a.z);
    return true;
}

}  // namespace cadhost
