// The axes of an ellipse given by two conjugate half diameters, as an affine map leaves a
// circle or an ellipse.
#pragma once

#include <cmath>

#include "gegeom.h"

namespace cadhost {

struct ConicAxes {
    AcGeVector3d major, minor;  // the half axes, major at least as long as minor
    double shift = 0.0;         // the point at t is c + major cos(t - shift) + minor sin(t - shift)
};

// The axes of c + u cos t + v sin t: they lie at the parameter t0 with
// tan 2 t0 = 2 u.v / (u.u - v.v); a quarter turn more when the first one found is the shorter.
inline ConicAxes conicAxes(const AcGeVector3d& u, const AcGeVector3d& v) {
    const double t0 = 0.5 * std::atan2(2.0 * u.dotProduct(v), u.dotProduct(u) - v.dotProduct(v));
    ConicAxes axes;
    axes.major = u * std::cos(t0) + v * std::sin(t0);
    axes.minor = u * -std::sin(t0) + v * std::cos(t0);
    axes.shift = t0;
    if (axes.minor.length() > axes.major.length()) {
        const AcGeVector3d first = axes.major;
        axes.major = axes.minor;
        axes.minor = -first;
        axes.shift += 1.57079632679489661923;
    }
    return axes;
}

}  // namespace cadhost
