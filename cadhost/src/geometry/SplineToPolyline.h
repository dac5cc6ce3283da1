// Turns a spline into a lightweight polyline of lines and arcs that stays within a chosen
// distance of the curve, as the polyline-edit command's conversion needs.
#pragma once

#include <memory>

#include "dbentities.h"

namespace cadhost {

// The precision a user gives when no other is asked for.
constexpr int kDefaultSplinePrecision = 10;

// The largest distance between the spline and the polyline made at the given precision
// (0..99): the diagonal of the spline's extents times 10^(3 - precision), but never below
// 1e-12 of that diagonal. The default precision 10 gives 1e-7 of the diagonal: the enclosed
// area then moves by at most that distance times the perimeter, under 1e-6 of the area for a
// closed spline of round shape (far less in practice, as the errors on either side cancel).
double splinePolylineTolerance(const AcDbSpline& spline, int precision);

// A new polyline (not in a database) of circular arcs and lines whose every point lies within
// tolerance of the spline, closed when the spline's ends meet, at the elevation of the
// spline's start. eInvalidInput when the spline's curve data do not make a curve,
// eDegenerateGeometry when it has no length.
Acad::ErrorStatus splineToPolyline(const AcDbSpline& spline, double tolerance,
                                   std::unique_ptr<AcDbPolyline>& polyline);

}  // namespace cadhost
