// The similarities of the editing commands: rotation about a point, uniform scaling about a
// point, reflection in a line, all in the XY plane.
#pragma once

#include <cmath>

#include "gegeom.h"
#include "geometry/Pi.h"

namespace cadhost {

// Cosine and sine of an angle in degrees, exact at multiples of 90 so that a quarter turn
// moves points to exact coordinates.
inline void cosSinDegrees(double degrees, double& c, double& s) {
    const double turns = degrees / 90.0;
    if (turns == std::floor(turns)) {
        const long quarter = static_cast<long>(std::fmod(std::fmod(turns, 4.0) + 4.0, 4.0));
        const double cs[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        c = cs[quarter][0];
        s = cs[quarter][1];
        return;
    }
    const double radians = degrees * kPi / 180.0;
    c = std::cos(radians);
    s = std::sin(radians);
}

// The linear part (rows r00 r01 / r10 r11 of XY, zz for Z) put at base: p -> base + L (p - base).
inline AcGeMatrix3d aboutPoint(const AcGePoint3d& base, double r00, double r01, double r10,
                               double r11, double zz) {
    AcGeMatrix3d m;
    m.entry[0][0] = r00, m.entry[0][1] = r01;
    m.entry[1][0] = r10, m.entry[1][1] = r11;
    m.entry[2][2] = zz;
    m.entry[0][3] = base.x - (r00 * base.x + r01 * base.y);
    m.entry[1][3] = base.y - (r10 * base.x + r11 * base.y);
    m.entry[2][3] = base.z - zz * base.z;
    return m;
}

// Counter-clockwise about the Z axis through base.
inline AcGeMatrix3d rotationAbout(const AcGePoint3d& base, double degrees) {
    double c = 1.0, s = 0.0;
    cosSinDegrees(degrees, c, s);
    return aboutPoint(base, c, -s, s, c, 1.0);
}

// Uniform in X, Y and Z, so that circles and arcs stay circles and arcs.
inline AcGeMatrix3d scalingAbout(const AcGePoint3d& base, double factor) {
    return aboutPoint(base, factor, 0.0, 0.0, factor, factor);
}

// The reflection in the line through a and b (projected on XY; they must differ there).
inline AcGeMatrix3d mirrorIn(const AcGePoint3d& a, const AcGePoint3d& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double ll = dx * dx + dy * dy;
    const double cc = (dx * dx - dy * dy) / ll, cs = 2.0 * dx * dy / ll;
    return aboutPoint(a, cc, cs, cs, -cc, 1.0);
}

}  // namespace cadhost
