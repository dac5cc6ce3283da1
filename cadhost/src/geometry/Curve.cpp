// AcDbCurve: ends, closure, length and enclosed area of any curve, read off its edges.
#include <BRepAdaptor_Curve.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <Standard_Failure.hxx>

#include "dbentities.h"
#include "geometry/EntityEdges.h"
#include "geometry/OccConvert.h"

ACRX_DEFINE_MEMBERS(AcDbCurve, AcDbEntity)

AcDbCurve::~AcDbCurve() = default;

namespace {

bool isUnbounded(const AcDbCurve& c) {
    return AcDbXline::cast(&c) || AcDbRay::cast(&c);
}

gp_Pnt edgeEnd(const TopoDS_Edge& e, bool atStart) {
    BRepAdaptor_Curve c(e);
    const bool reversed = e.Orientation() == TopAbs_REVERSED;
    return c.Value(atStart != reversed ? c.FirstParameter() : c.LastParameter());
}

// Twice the signed area that the edge sweeps about the point o, \int x dy - y dx taken from o,
// by Gauss-Legendre quadrature on equal pieces (exact for lines, near machine precision for
// arcs, ellipses and splines of drawing size). Taken about a point near the curve, the rounding
// gaps between one edge's end and the next edge's start weigh by the curve's size, not by its
// distance from the drawing's origin.
double sweptArea2(const TopoDS_Edge& e, const gp_Pnt& o) {
    static const double kNodes[5] = {-0.9061798459386640, -0.5384693101056831, 0.0,
                                     0.5384693101056831, 0.9061798459386640};
    static const double kWeights[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                                       0.4786286704993665, 0.2369268850561891};
    constexpr int kPieces = 64;
    BRepAdaptor_Curve c(e);
    const double f = c.FirstParameter(), l = c.LastParameter();
    const double h = (l - f) / kPieces;
    double sum = 0.0;
    for (int k = 0; k < kPieces; ++k) {
        const double mid = f + (k + 0.5) * h;
        for (int i = 0; i < 5; ++i) {
            gp_Pnt p;
            gp_Vec d;
            c.D1(mid + kNodes[i] * h / 2.0, p, d);
            sum += kWeights[i] * ((p.X() - o.X()) * d.Y() - (p.Y() - o.Y()) * d.X()) * h / 2.0;
        }
    }
    return e.Orientation() == TopAbs_REVERSED ? -sum : sum;
}

}  // namespace

bool AcDbCurve::isClosed() const {
    assertReadEnabled();
    if (isUnbounded(*this)) return false;
    AcGePoint3d s, e;
    if (getStartPoint(s) != Acad::eOk || getEndPoint(e) != Acad::eOk) return false;
    double length = 0.0;
    getLength(length);
    return s.distanceTo(e) <= 1e-10 * std::max(1.0, length);
}

Acad::ErrorStatus AcDbCurve::getStartPoint(AcGePoint3d& point) const {
    assertReadEnabled();
    if (AcDbXline::cast(this)) return Acad::eNotApplicable;
    if (const AcDbRay* ray = AcDbRay::cast(this)) {
        point = ray->basePoint();
        return Acad::eOk;
    }
    const std::vector<TopoDS_Edge> edges = cadhost::entityEdges(*this, 0.0);
    if (edges.empty()) return Acad::eDegenerateGeometry;
    point = cadhost::fromPnt(edgeEnd(edges.front(), true));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getEndPoint(AcGePoint3d& point) const {
    assertReadEnabled();
    if (isUnbounded(*this)) return Acad::eNotApplicable;
    const std::vector<TopoDS_Edge> edges = cadhost::entityEdges(*this, 0.0);
    if (edges.empty()) return Acad::eDegenerateGeometry;
    point = cadhost::fromPnt(edgeEnd(edges.back(), false));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getLength(double& length) const {
    assertReadEnabled();
    if (isUnbounded(*this)) return Acad::eNotApplicable;
    double sum = 0.0;
    try {
        for (const TopoDS_Edge& e : cadhost::entityEdges(*this, 0.0)) {
            BRepAdaptor_Curve c(e);
            sum += GCPnts_AbscissaPoint::Length(c);
        }
    } catch (const Standard_Failure&) {
        return Acad::eGeneralModelingFailure;
    }
    length = sum;
    return Acad::eOk;
}

// The area inside the curve closed by the chord from its end back to its start (nothing to
// close for a closed curve); a curve that crosses itself counts its loops with their signs.
Acad::ErrorStatus AcDbCurve::getArea(double& area) const {
    assertReadEnabled();
    if (isUnbounded(*this)) return Acad::eNotApplicable;
    const std::vector<TopoDS_Edge> edges = cadhost::entityEdges(*this, 0.0);
    if (edges.empty()) {
        area = 0.0;
        return Acad::eOk;
    }
    double twice = 0.0;
    const gp_Pnt s = edgeEnd(edges.front(), true);
    try {
        for (const TopoDS_Edge& edge : edges) twice += sweptArea2(edge, s);
    } catch (const Standard_Failure&) {
        return Acad::eGeneralModelingFailure;
    }
    // The closing chord from end to start passes through s: it sweeps nothing about s.
    area = std::abs(twice) / 2.0;
    return Acad::eOk;
}
