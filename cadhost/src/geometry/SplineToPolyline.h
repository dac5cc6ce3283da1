// Turns a spline into a lightweight polyline of lines and arcs that stays within a chosen
// distance of the curve, as the polyline-edit command's conversion needs.
#pragma once

#include <memory>

#include "dbentities.h"

namespace cadhost {

// The precision a user gives when no other is asked for.
constexpr int kDefaultSplinePrecision = 10;
// Precisions above this give the tolerance of this one.
constexpr int kFinestSplinePrecision = 12;

// The largest distance between the spline and the polyline made at the given precision
// (0..99): the diagonal of the spline's extents times 10^-precision, but never below 1e-12 of
// that diagonal nor below what rounding leaves of coordinates as far from the origin as the
// spline's (kDoubleRounding of them). The default precision 10 gives 1e-10 of the diagonal.
// The arcs keep the area the curve encloses with each chord, so a closed polyline's area is
// the spline's but for the quadrature's rounding, far within that distance times the length.
double splinePolylineTolerance(const AcDbSpline& spline, int precision);

// A new polyline (not in a database) of circular arcs and lines whose every point lies within
// tolerance of the spline, closed when the spline's ends meet, at the elevation of the
// spline's start. eInvalidInput when the spline's curve data do not make a curve,
// eDegenerateGeometry when it has no length.
Acad::ErrorStatus splineToPolyline(const AcDbSpline& spline, double tolerance,
                                   std::unique_ptr<AcDbPolyline>& polyline);

}  // namespace cadhost
