// Spline to polyline: the spline's edge from the entity geometry, each knot span covered by
// circular arcs through three curve points, halved until every sample lies within tolerance.
#include "geometry/SplineToPolyline.h"

#include <BRepAdaptor_Curve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TopoDS_Edge.hxx>
#include <gp_Pnt.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/EntityEdges.h"
#include "geometry/Pi.h"
#include "geometry/Tolerances.h"

namespace cadhost {
namespace {

// An arc sweeps at most a quarter turn, so that radial distance alone measures a sample's
// distance from it.
const double kMaxBulge = std::tan(kPi / 8.0) * (1.0 + 1e-9);
constexpr int kSamplesPerPiece = 16;
constexpr int kMaxDepth = 30;

struct Vertex {
    AcGePoint2d point;
    double bulge;
};

double cross(const AcGeVector2d& a, const AcGeVector2d& b) {
    return a.x * b.y - a.y * b.x;
}
double dot(const AcGeVector2d& a, const AcGeVector2d& b) {
    return a.x * b.x + a.y * b.y;
}

class ArcFitter {
public:
    ArcFitter(const BRepAdaptor_Curve& curve, double tolerance, std::vector<Vertex>& out)
        : m_curve(curve), m_tolerance(tolerance), m_out(out) {}

    void fit(double a, double b) { fit(a, b, at(a), at(b), 0); }
    AcGePoint2d at(double t) const {
        const gp_Pnt p = m_curve.Value(t);
        return {p.X(), p.Y()};
    }

private:
    // Covers [a, b] (end points pa, pb) with arcs; each emits its start vertex.
    void fit(double a, double b, const AcGePoint2d& pa, const AcGePoint2d& pb, int depth) {
        const double mid = 0.5 * (a + b);
        const AcGePoint2d pm = at(mid);
        if (depth >= kMaxDepth) {
            m_out.push_back({pa, bulgeThrough(pa, pm, pb)});
            return;
        }
        if (collapsed(a, b, pa)) return;  // no length to cover
        const double bulge = bulgeThrough(pa, pm, pb);
        if (std::isfinite(bulge) && std::fabs(bulge) <= kMaxBulge &&
            fits(a, b, pa, pm, pb, bulge)) {
            m_out.push_back({pa, bulge});
            return;
        }
        fit(a, mid, pa, pm, depth + 1);
        fit(mid, b, pm, pb, depth + 1);
    }

    // The bulge of the arc from p0 through p1 to p2: tan of a quarter of its sweep, positive
    // counter-clockwise; infinite when p1 lies beyond the chord's ends on its line.
    static double bulgeThrough(const AcGePoint2d& p0, const AcGePoint2d& p1,
                               const AcGePoint2d& p2) {
        const AcGeVector2d u = p0 - p1, v = p2 - p1;
        const double lengths = u.length() * v.length();
        const double turn = cross(v, u);
        if (lengths == 0.0) return 0.0;
        if (std::fabs(turn) <= kDoubleRounding * lengths) return dot(u, v) <= 0.0 ? 0.0 : HUGE_VAL;
        return (lengths + dot(u, v)) / turn;
    }

    bool collapsed(double a, double b, const AcGePoint2d& pa) const {
        for (int k = 1; k <= kSamplesPerPiece; ++k)
            if (at(a + (b - a) * k / kSamplesPerPiece).distanceTo(pa) > m_tolerance * 1e-3)
                return false;
        return true;
    }

    bool fits(double a, double b, const AcGePoint2d& pa, const AcGePoint2d& pm,
              const AcGePoint2d& pb, double bulge) const {
        for (int k = 1; k < kSamplesPerPiece; ++k) {
            if (2 * k == kSamplesPerPiece) continue;  // the middle point lies on the arc
            const AcGePoint2d q = at(a + (b - a) * k / kSamplesPerPiece);
            if (distance(q, pa, pm, pb, bulge) > m_tolerance) return false;
        }
        return true;
    }

    static double distance(const AcGePoint2d& q, const AcGePoint2d& pa, const AcGePoint2d& pm,
                           const AcGePoint2d& pb, double bulge) {
        if (bulge == 0.0) {
            const AcGeVector2d chord = pb - pa;
            const double len2 = dot(chord, chord);
            const double s = len2 > 0.0 ? std::clamp(dot(q - pa, chord) / len2, 0.0, 1.0) : 0.0;
            return q.distanceTo(pa + AcGeVector2d(chord.x * s, chord.y * s));
        }
        // The circumcentre of pa, pm, pb.
        const AcGeVector2d b1 = pm - pa, c1 = pb - pa;
        const double d = 2.0 * cross(b1, c1);
        const double b2 = dot(b1, b1), c2 = dot(c1, c1);
        const AcGePoint2d center(pa.x + (c1.y * b2 - b1.y * c2) / d,
                                 pa.y + (b1.x * c2 - c1.x * b2) / d);
        return std::fabs(q.distanceTo(center) - pa.distanceTo(center));
    }

    const BRepAdaptor_Curve& m_curve;
    double m_tolerance;
    std::vector<Vertex>& m_out;
};

}  // namespace

double splinePolylineTolerance(const AcDbSpline& spline, int precision) {
    AcDbExtents box;
    if (spline.getGeomExtents(box) != Acad::eOk || !box.isValid()) return 0.0;
    const double diagonal = box.minPoint().distanceTo(box.maxPoint());
    const int exponent = std::clamp(3 - precision, -12, 3);
    return diagonal * std::pow(10.0, exponent);
}

// The parameters that split the edge's curve into smooth pieces, in the edge's direction.
static std::vector<double> smoothBreaks(const BRepAdaptor_Curve& curve, bool reversed) {
    const double first = curve.FirstParameter(), last = curve.LastParameter();
    std::vector<double> breaks{first};
    if (curve.GetType() == GeomAbs_BSplineCurve) {
        const Handle(Geom_BSplineCurve) bspline = curve.BSpline();
        for (int i = 1; i <= bspline->NbKnots(); ++i) {
            const double k = bspline->Knot(i);
            if (k > breaks.back() && k < last) breaks.push_back(k);
        }
    } else {
        const int count = curve.NbIntervals(GeomAbs_C2);
        TColStd_Array1OfReal intervals(1, count + 1);
        curve.Intervals(intervals, GeomAbs_C2);
        for (int i = 2; i <= count; ++i)
            if (intervals(i) > breaks.back() && intervals(i) < last) breaks.push_back(intervals(i));
    }
    breaks.push_back(last);
    if (reversed) std::reverse(breaks.begin(), breaks.end());
    return breaks;
}

Acad::ErrorStatus splineToPolyline(const AcDbSpline& spline, double tolerance,
                                   std::unique_ptr<AcDbPolyline>& polyline) {
    if (!(tolerance > 0.0)) return Acad::eDegenerateGeometry;
    const std::vector<TopoDS_Edge> edges = entityEdges(spline, 0.0);
    if (edges.empty()) return Acad::eInvalidInput;

    std::vector<Vertex> vertices;
    AcGePoint2d start, end;
    double elevation = 0.0;
    for (size_t e = 0; e < edges.size(); ++e) {
        const BRepAdaptor_Curve curve(edges[e]);
        ArcFitter fitter(curve, tolerance, vertices);
        const std::vector<double> breaks =
            smoothBreaks(curve, edges[e].Orientation() == TopAbs_REVERSED);
        // Knot spans one by one: the curve is smooth inside each, so the arcs converge there.
        for (size_t i = 0; i + 1 < breaks.size(); ++i) fitter.fit(breaks[i], breaks[i + 1]);
        if (e == 0) {
            start = fitter.at(breaks.front());
            elevation = curve.Value(breaks.front()).Z();
        }
        end = fitter.at(breaks.back());
    }
    if (vertices.empty()) return Acad::eDegenerateGeometry;

    const bool closed = start.distanceTo(end) <= tolerance;
    if (!closed) vertices.push_back({end, 0.0});
    if (vertices.size() < 2) return Acad::eDegenerateGeometry;

    auto result = std::make_unique<AcDbPolyline>();
    for (size_t i = 0; i < vertices.size(); ++i)
        result->addVertexAt(static_cast<unsigned int>(i), vertices[i].point, vertices[i].bulge);
    result->setClosed(closed);
    result->setElevation(elevation);
    polyline = std::move(result);
    return Acad::eOk;
}

}  // namespace cadhost
