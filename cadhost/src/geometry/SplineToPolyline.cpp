// Spline to polyline: the spline's edge from the entity geometry, each smooth span covered by
// circular arcs from curve point to curve point. Each arc encloses with its chord the area the
// curve encloses with it, so the polyline keeps the curve's area; each is made as long as the
// tolerance allows, and kept only when dense samples of the curve, with a bound on what lies
// between them, are within the tolerance of it.
#include "geometry/SplineToPolyline.h"

#include <BRepAdaptor_Curve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TopoDS_Edge.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/EntityEdges.h"
#include "geometry/Pi.h"
#include "geometry/Tolerances.h"

namespace cadhost {
namespace {

// An arc turns at most a quarter turn: the samples of the curve then lie in its sector.
constexpr double kMaxSweep = kPi / 2.0;
// Curve samples an arc is checked against, its ends included.
constexpr int kSamplesPerArc = 32;
// The shortest arc, as a fraction of its span's parameter range, taken as it is: rounding
// does not let so short a piece of the curve be told from an arc.
const double kShortestFraction = std::ldexp(1.0, -40);
// Bisections of an arc's end between one that fits and one that does not.
constexpr int kEndBisections = 5;

// Gauss-Legendre nodes and weights on [-1, 1], ten points: exact for polynomials of degree 19,
// so for the swept area of any polynomial span of degree up to 10.
constexpr double kGaussNodes[10] = {-0.9739065285171717, -0.8650633666889845, -0.6794095682990244,
                                    -0.4333953941292472, -0.1488743389816312, 0.1488743389816312,
                                    0.4333953941292472,  0.6794095682990244,  0.8650633666889845,
                                    0.9739065285171717};
constexpr double kGaussWeights[10] = {0.0666713443086881, 0.1494513491505806, 0.2190863625159820,
                                      0.2692667193099963, 0.2955242247147529, 0.2955242247147529,
                                      0.2692667193099963, 0.2190863625159820, 0.1494513491505806,
                                      0.0666713443086881};

struct Vertex {
    AcGePoint2d point;
    double bulge;
};

// (theta - sin theta) / sin^2(theta / 2): 8 / c^2 times the area between a chord of length c and
// the arc over it that sweeps theta, signed as theta. Odd and increasing on (-2 pi, 2 pi).
double segmentRatio(double theta) {
    const double s = std::sin(theta / 2.0);
    if (std::fabs(theta) < 0.1) {
        // theta - sin theta by its series, which does not cancel.
        const double t2 = theta * theta;
        const double cubic =
            theta * t2 / 6.0 *
            (1.0 - t2 / 20.0 * (1.0 - t2 / 42.0 * (1.0 - t2 / 72.0 * (1.0 - t2 / 110.0))));
        return theta == 0.0 ? 0.0 : cubic / (s * s);
    }
    return (theta - std::sin(theta)) / (s * s);
}

// The sweep whose segment ratio is the given one, within the quarter turn; NaN beyond it.
double sweepOfRatio(double ratio) {
    if (!std::isfinite(ratio) || std::fabs(ratio) > segmentRatio(kMaxSweep)) return NAN;
    double lo = -kMaxSweep, hi = kMaxSweep;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (mid == lo || mid == hi) break;
        (segmentRatio(mid) < ratio ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// An arc from a to b of the given bulge, in the frame of its chord: x along the chord from its
// middle, y to the chord's left.
class ArcFrame {
public:
    ArcFrame(const AcGePoint2d& a, const AcGePoint2d& b, double bulge)
        : m_middle((a.x + b.x) / 2.0, (a.y + b.y) / 2.0),
          m_a(a),
          m_b(b),
          m_chord(a.distanceTo(b)),
          m_bulge(bulge) {
        m_along = m_chord > 0.0 ? AcGeVector2d((b.x - a.x) / m_chord, (b.y - a.y) / m_chord)
                                : AcGeVector2d(1.0, 0.0);
    }

    // The distance of q from the arc. Written so that it neither cancels nor overflows as the
    // bulge goes to 0 (a straight segment): the circle's centre lies at y = c (1 - b^2) / 4b,
    // its radius is c (1 + b^2) / 4b, and both are multiplied through by the bulge b.
    double distance(const AcGePoint2d& q) const {
        const double dx = q.x - m_middle.x, dy = q.y - m_middle.y;
        const double x = dx * m_along.x + dy * m_along.y;
        const double y = dy * m_along.x - dx * m_along.y;
        const double c = m_chord, b = m_bulge;
        const double centreTimesBulge = c * (1.0 - b * b) / 4.0;
        // Where the ray from the centre through q meets the chord's line; the arc's sector when
        // it meets the chord itself.
        const double across = centreTimesBulge - b * y;
        const bool inSector = across > 0.0 && std::fabs(x * centreTimesBulge) <= across * c / 2.0;
        if (!inSector) return std::min(q.distanceTo(m_a), q.distanceTo(m_b));
        const double numerator = b * (x * x + y * y - c * c / 4.0) - y * c * (1.0 - b * b) / 2.0;
        const double denominator =
            std::hypot(b * x, b * y - centreTimesBulge) + c * (1.0 + b * b) / 4.0;
        return std::fabs(numerator / denominator);
    }

private:
    AcGePoint2d m_middle, m_a, m_b;
    AcGeVector2d m_along;
    double m_chord;
    double m_bulge;
};

class ArcFitter {
public:
    ArcFitter(const BRepAdaptor_Curve& curve, double tolerance, std::vector<Vertex>& out)
        : m_curve(curve), m_tolerance(tolerance), m_out(out) {}

    AcGePoint2d at(double t) const {
        const gp_Pnt p = m_curve.Value(t);
        return {p.X(), p.Y()};
    }

    // Covers the smooth span from a to b (either way) with arcs; each emits its start vertex.
    void fit(double a, double b) {
        if (collapsed(a, b)) return;  // no length to cover
        double from = 0.0;            // the fraction of the span covered
        double length = 1.0;          // the fraction the last arc took
        while (from < 1.0) {
            const double to = nextEnd(a, b, from, length);
            length = to - from;
            m_out.push_back({at(param(a, b, from)), m_bulge});
            from = to;
        }
    }

private:
    static double param(double a, double b, double u) { return u >= 1.0 ? b : a + (b - a) * u; }

    // The end of the longest arc from the fraction `from` that fits, found by doubling the
    // last arc's length and bisecting; sets m_bulge to its bulge.
    double nextEnd(double a, double b, double from, double length) {
        double good = -1.0, goodBulge = 0.0, bad = -1.0;
        double to = std::min(1.0, from + length);
        // Down until one fits, or is too short to tell from the curve.
        for (;;) {
            double bulge = 0.0;
            if (fits(a, b, from, to, bulge) || to - from <= kShortestFraction) {
                good = to;
                goodBulge = bulge;
                break;
            }
            bad = to;
            to = from + (to - from) / 2.0;
        }
        // Up while they fit, unless a longer one failed already.
        while (bad < 0.0 && good < 1.0) {
            const double longer = std::min(1.0, from + 2.0 * (good - from));
            double bulge = 0.0;
            if (!fits(a, b, from, longer, bulge)) {
                bad = longer;
                break;
            }
            good = longer;
            goodBulge = bulge;
        }
        for (int i = 0; i < kEndBisections && bad > 0.0; ++i) {
            const double middle = 0.5 * (good + bad);
            double bulge = 0.0;
            if (fits(a, b, from, middle, bulge)) {
                good = middle;
                goodBulge = bulge;
            } else {
                bad = middle;
            }
        }
        m_bulge = goodBulge;
        return good;
    }

    // Whether the arc from the curve's point at u0 to its point at u1 that keeps the curve's
    // area lies within tolerance of the curve between them; its bulge.
    bool fits(double a, double b, double u0, double u1, double& bulge) const {
        const double t0 = param(a, b, u0), t1 = param(a, b, u1);
        const AcGePoint2d p0 = at(t0), p1 = at(t1);
        const double chord = p0.distanceTo(p1);
        const double area = sweptArea(t0, t1, p0);
        const double sweep = chord > 0.0 ? sweepOfRatio(8.0 * area / (chord * chord)) : NAN;
        if (!std::isfinite(sweep)) return false;
        bulge = std::tan(sweep / 4.0);
        // An arc too flat for the kernel to hold as a circle is a straight segment, if that
        // fits: its centre's distance from the origin plus its radius c (1 + b^2) / 4|b| reach
        // too far, multiplied through by |b|.
        const double middle = std::hypot((p0.x + p1.x) / 2.0, (p0.y + p1.y) / 2.0);
        const double flatness = std::fabs(bulge);
        if (flatness * middle + chord * (1.0 + bulge * bulge) / 2.0 > kKernelCircleReach * flatness)
            bulge = 0.0;
        return deviationBound(ArcFrame(p0, p1, bulge), t0, t1) <= m_tolerance;
    }

    // The area between the curve from t0 to t1 and its chord, positive where the curve runs
    // counter-clockwise about it: half of the integral of (p - p0) x dp, the chord adding none.
    double sweptArea(double t0, double t1, const AcGePoint2d& p0) const {
        const double half = (t1 - t0) / 2.0, middle = (t0 + t1) / 2.0;
        double sum = 0.0;
        for (int i = 0; i < 10; ++i) {
            gp_Pnt p;
            gp_Vec d;
            m_curve.D1(middle + kGaussNodes[i] * half, p, d);
            sum += kGaussWeights[i] * ((p.X() - p0.x) * d.Y() - (p.Y() - p0.y) * d.X());
        }
        return sum * half / 2.0;
    }

    // The largest distance of the curve from t0 to t1 from the arc: the largest at the
    // samples, and what can lie between two samples on a smooth curve, an eighth of the
    // distances' largest second difference (exact for a distance that varies as a parabola
    // between samples), counted twice for safety.
    double deviationBound(const ArcFrame& arc, double t0, double t1) const {
        double distances[kSamplesPerArc + 1];
        double largest = 0.0;
        for (int k = 0; k <= kSamplesPerArc; ++k) {
            const double t = k == kSamplesPerArc ? t1 : t0 + (t1 - t0) * k / kSamplesPerArc;
            distances[k] = arc.distance(at(t));
            largest = std::max(largest, distances[k]);
            if (largest > m_tolerance) return largest;
        }
        double bend = 0.0;
        for (int k = 1; k < kSamplesPerArc; ++k)
            bend =
                std::max(bend, std::fabs(distances[k - 1] - 2.0 * distances[k] + distances[k + 1]));
        return largest + 2.0 * bend / 8.0;
    }

    // Whether the curve from a to b stays at its start point: a span of coinciding control
    // points.
    bool collapsed(double a, double b) const {
        const AcGePoint2d pa = at(a);
        for (int k = 1; k <= kSamplesPerArc; ++k)
            if (at(a + (b - a) * k / kSamplesPerArc).distanceTo(pa) >
                m_tolerance * kCollapsedSpanShare)
                return false;
        return true;
    }

    const BRepAdaptor_Curve& m_curve;
    double m_tolerance;
    std::vector<Vertex>& m_out;
    double m_bulge = 0.0;
};

}  // namespace

double splinePolylineTolerance(const AcDbSpline& spline, int precision) {
    AcDbExtents box;
    if (spline.getGeomExtents(box) != Acad::eOk || !box.isValid()) return 0.0;
    const AcGePoint3d low = box.minPoint(), high = box.maxPoint();
    const double diagonal = low.distanceTo(high);
    const int exponent = std::clamp(-precision, -kFinestSplinePrecision, 0);
    const double farthest =
        std::max({std::fabs(low.x), std::fabs(low.y), std::fabs(high.x), std::fabs(high.y)});
    return std::max(diagonal * std::pow(10.0, exponent), kDoubleRounding * farthest);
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
        // Knot spans one by one: the curve is smooth inside each, so the arcs converge there
        // and the samples' second differences bound what lies between them.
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
