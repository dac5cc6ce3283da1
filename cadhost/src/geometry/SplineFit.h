// The curve of a fit-point spline: Open CASCADE's cubic interpolation through the fit points at
// parameters spaced by the knot parametrisation, with the end tangents where they are given.
#pragma once

#include <Geom_BSplineCurve.hxx>

#include "gegeom.h"

namespace cadhost {

struct SplineFitData {
    AcGePoint3dArray points;
    AcGeVector3d startTangent, endTangent;  // zero length: that end's direction is free
    AcGe::KnotParameterization knotParam = AcGe::kChord;
    bool closed = false;  // periodic through the points and back to the first
};

// The interpolating curve, clamped (not periodic) even when closed. An open curve's end
// without a tangent gets one estimated from the points near it. The fit points sit at
// the cumulative chord lengths (kChord), their square roots (kSqrtChord) or at 0, 1, 2, ...
// (kUniform; other values are taken as kChord). A tangent is scaled to the mean speed, the
// chord length over the parameter span, so a chord-spaced spline starts at unit speed. Null
// when the points make no curve (fewer than two, or two in a row that coincide).
Handle(Geom_BSplineCurve) splineFitCurve(const SplineFitData& fit);

// The parametrisation whose spacing the knots of a curve of the degree show at the fit points,
// and back to the first for a closed curve (the distinct knots of the curve's range, rescaled,
// lie at the fit points' parameters to 1e-6 of the range); kCustomParameterization when none
// does.
AcGe::KnotParameterization knotParamOfKnots(const AcGePoint3dArray& fitPoints,
                                            const AcGeDoubleArray& knots, int degree, bool closed);

}  // namespace cadhost
