// Fit-point splines through GeomAPI_Interpolate, and the parametrisation read off a knot vector.
#include "geometry/SplineFit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <GeomAPI_Interpolate.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_HArray1OfBoolean.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_Array1OfVec.hxx>
#include <TColgp_HArray1OfPnt.hxx>

#include "geometry/OccConvert.h"
#include "geometry/Tolerances.h"

namespace cadhost {
namespace {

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
    if (closed && points.size() > 2 && points.front().distanceTo(points.back()) <= kSameVertex)
        points.pop_back();
    return points;
}

// The direction at the first point (atStart) or the last of an open curve without a given
// tangent there, by Akima's five-point rule at the ends (Piegl and Tiller, The NURBS Book,
// 9.2.1): the chords q_k = P_k - P_(k-1), continued past each end by q_0 = 2 q_1 - q_2 and the
// like, are blended as (1 - a) q_k + a q_(k+1) with a = |q_(k-1) x q_k| / (|q_(k-1) x q_k| +
// |q_(k+1) x q_(k+2)|) (a half where both vanish). Two points give their chord.
AcGeVector3d estimatedTangent(const std::vector<AcGePoint3d>& points, bool atStart) {
    std::vector<AcGePoint3d> p = points;
    if (!atStart) std::reverse(p.begin(), p.end());
    if (p.size() < 3) return p[1] - p[0];
    // Chords q_-1 .. q_2 about the first point, as q[0] .. q[3].
    const AcGeVector3d q1 = p[1] - p[0], q2 = p[2] - p[1];
    const AcGeVector3d q0 = q1 * 2.0 - q2;
    const AcGeVector3d qm = q0 * 2.0 - q1;
    const double before = qm.crossProduct(q0).length(), after = q1.crossProduct(q2).length();
    const double a = before + after > 0.0 ? before / (before + after) : 0.5;
    const AcGeVector3d v = q0 * (1.0 - a) + q1 * a;
    return atStart ? v : -v;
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
        if (points[i - 1].distanceTo(points[i]) <= kSameVertex) return nullptr;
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
        GeomAPI_Interpolate interpolate(pts, ts, fit.closed, kSameVertex);
        // An open curve always has both end tangents, as such editors make it: a cubic with
        // two control points more than fit points. A closed one closes smoothly by itself.
        const bool hasStart = fit.startTangent.length() > 0.0 || !fit.closed;
        if (hasStart) {
            TColgp_Array1OfVec tangents(1, n);
            Handle(TColStd_HArray1OfBoolean) given = new TColStd_HArray1OfBoolean(1, n);
            for (int i = 1; i <= n; ++i) {
                tangents.SetValue(i, gp_Vec(0.0, 0.0, 0.0));
                given->SetValue(i, false);
            }
            auto endTangent = [&](const AcGeVector3d& t, bool atStart) {
                return scaledTangent(t.length() > 0.0 ? t : estimatedTangent(points, atStart),
                                     speed);
            };
            tangents.SetValue(1, endTangent(fit.startTangent, true));
            given->SetValue(1, true);
            if (!fit.closed) {
                tangents.SetValue(n, endTangent(fit.endTangent, false));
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
        if (distinct.empty() || knots[i] - distinct.back() > kRelativeJoin * span)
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
