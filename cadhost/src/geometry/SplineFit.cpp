// Fit-point splines through GeomAPI_Interpolate, and the parametrisation read off a knot vector.
#include "geometry/SplineFit.h"

#include <cmath>
#include <vector>

#include <GeomAPI_Interpolate.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_HArray1OfBoolean.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_Array1OfVec.hxx>
#include <TColgp_HArray1OfPnt.hxx>

#include "geometry/OccConvert.h"

namespace cadhost {
namespace {

constexpr double kSamePoint = 1e-12;

// The parameters of the points, from 0, and (closed) one more for the return to the first.
std::vector<double> fitParameters(const std::vector<AcGePoint3d>& points, bool closed,
                                  AcGe::KnotParameterization knotParam) {
    std::vector<double> params{0.0};
    const size_t n = points.size();
    for (size_t i = 1; i < n + (closed ? 1 : 0); ++i) {
        const double chord = points[i - 1].distanceTo(points[i % n]);
        double step = chord;
        if (knotParam == AcGe::kSqrtChord) step = std::sqrt(chord);
        if (knotParam == AcGe::kUniform) step = 1.0;
        params.push_back(params.back() + step);
    }
    return params;
}

// The points the curve runs through in turn: a closed curve's last point may repeat its
// first, the return being part of the curve anyway.
std::vector<AcGePoint3d> fitPointsOf(const AcGePoint3dArray& fitPoints, bool closed) {
    std::vector<AcGePoint3d> points;
    for (int i = 0; i < fitPoints.length(); ++i) points.push_back(fitPoints[i]);
    if (closed && points.size() > 2 && points.front().distanceTo(points.back()) <= kSamePoint)
        points.pop_back();
    return points;
}

gp_Vec scaledTangent(const AcGeVector3d& tangent, double speed) {
    const AcGeVector3d unit = tangent.normal();
    return gp_Vec(unit.x * speed, unit.y * speed, unit.z * speed);
}

}  // namespace

Handle(Geom_BSplineCurve) splineFitCurve(const SplineFitData& fit) {
    const std::vector<AcGePoint3d> points = fitPointsOf(fit.points, fit.closed);
    const int n = static_cast<int>(points.size());
    if (n < 2 || (fit.closed && n < 3)) return nullptr;
    for (int i = 1; i < n; ++i)
        if (points[i - 1].distanceTo(points[i]) <= kSamePoint) return nullptr;
    const std::vector<double> params = fitParameters(points, fit.closed, fit.knotParam);
    double chordLength = 0.0;
    for (size_t i = 1; i < params.size(); ++i)
        chordLength += points[i - 1].distanceTo(points[i % points.size()]);
    const double speed = chordLength / params.back();
    try {
        Handle(TColgp_HArray1OfPnt) pts = new TColgp_HArray1OfPnt(1, n);
        for (int i = 0; i < n; ++i) pts->SetValue(i + 1, toPnt(points[i]));
        Handle(TColStd_HArray1OfReal) ts =
            new TColStd_HArray1OfReal(1, static_cast<int>(params.size()));
        for (size_t i = 0; i < params.size(); ++i) ts->SetValue(static_cast<int>(i) + 1, params[i]);
        GeomAPI_Interpolate interpolate(pts, ts, fit.closed, kSamePoint);
        const bool hasStart = fit.startTangent.length() > 0.0;
        const bool hasEnd = fit.endTangent.length() > 0.0 && !fit.closed;
        if (hasStart || hasEnd) {
            TColgp_Array1OfVec tangents(1, n);
            Handle(TColStd_HArray1OfBoolean) given = new TColStd_HArray1OfBoolean(1, n);
            for (int i = 1; i <= n; ++i) {
                tangents.SetValue(i, gp_Vec(0.0, 0.0, 0.0));
                given->SetValue(i, false);
            }
            if (hasStart) {
                tangents.SetValue(1, scaledTangent(fit.startTangent, speed));
                given->SetValue(1, true);
            }
            if (hasEnd) {
                tangents.SetValue(n, scaledTangent(fit.endTangent, speed));
                given->SetValue(n, true);
            }
            interpolate.Load(tangents, given, false);
        }
        interpolate.Perform();
        if (!interpolate.IsDone()) return nullptr;
        Handle(Geom_BSplineCurve) curve = interpolate.Curve();
        if (curve->IsPeriodic()) curve->SetNotPeriodic();
        return curve;
    } catch (const Standard_Failure&) {
        return nullptr;
    }
}

AcGe::KnotParameterization knotParamOfKnots(const AcGePoint3dArray& fitPoints,
                                            const AcGeDoubleArray& knots, int degree, bool closed) {
    // The curve runs over the knots from index degree to the count less degree less one; a
    // periodic curve's knots reach beyond that range.
    const int first = degree, last = knots.length() - degree - 1;
    if (degree < 1 || last <= first || fitPoints.length() < 2) return AcGe::kCustomParameterization;
    const double span = knots[last] - knots[first];
    if (!(span > 0.0)) return AcGe::kCustomParameterization;
    std::vector<double> distinct;
    for (int i = first; i <= last; ++i)
        if (distinct.empty() || knots[i] - distinct.back() > 1e-9 * span)
            distinct.push_back(knots[i]);
    std::vector<AcGePoint3d> points = fitPointsOf(fitPoints, closed);
    if (distinct.size() != points.size() + (closed ? 1 : 0)) return AcGe::kCustomParameterization;
    for (AcGe::KnotParameterization knotParam : {AcGe::kChord, AcGe::kSqrtChord, AcGe::kUniform}) {
        const std::vector<double> params = fitParameters(points, closed, knotParam);
        if (!(params.back() > 0.0)) continue;
        bool same = true;
        for (size_t i = 0; i < params.size() && same; ++i)
            same = std::abs((distinct[i] - distinct[0]) / span - params[i] / params.back()) <= 1e-6;
        if (same) return knotParam;
    }
    return AcGe::kCustomParameterization;
}

}  // namespace cadhost
