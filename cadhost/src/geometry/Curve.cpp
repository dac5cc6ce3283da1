// AcDbCurve: ends and closure of any curve, read off its edges; its length and enclosed area.
#include <BRepAdaptor_Curve.hxx>

#include "dbentities.h"
#include "geometry/CurveEnds.h"
#include "geometry/EntityArea.h"
#include "geometry/EntityEdges.h"
#include "geometry/OccConvert.h"
#include "geometry/Tolerances.h"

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

}  // namespace

namespace cadhost {

Acad::ErrorStatus curveEnds(const AcDbCurve& curve, AcGePoint3d& start, AcGePoint3d& end) {
    curve.assertReadEnabled();
    if (AcDbXline::cast(&curve)) return Acad::eNotApplicable;
    if (const AcDbRay* ray = AcDbRay::cast(&curve)) {
        start = ray->basePoint();
        return Acad::eNotApplicable;
    }
    const std::vector<TopoDS_Edge> edges = entityEdges(curve, 0.0);
    if (edges.empty()) return Acad::eDegenerateGeometry;
    start = fromPnt(edgeEnd(edges.front(), true));
    end = fromPnt(edgeEnd(edges.back(), false));
    return Acad::eOk;
}

}  // namespace cadhost

bool AcDbCurve::isClosed() const {
    assertReadEnabled();
    // A line is never closed: its ends are apart whenever it has an edge, however short.
    if (isUnbounded(*this) || AcDbLine::cast(this)) return false;
    AcGePoint3d s, e;
    if (cadhost::curveEnds(*this, s, e) != Acad::eOk) return false;
    double length = 0.0;
    getLength(length);
    return s.distanceTo(e) <= cadhost::kRelativeClosedCurve * std::max(1.0, length);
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
    return cadhost::entityLength(*this, length);
}

// The area inside the curve closed by the chord from its end back to its start (nothing to
// close for a closed curve); a curve that crosses itself counts its loops with their signs.
Acad::ErrorStatus AcDbCurve::getArea(double& area) const {
    assertReadEnabled();
    return cadhost::entityArea(*this, area);
}
