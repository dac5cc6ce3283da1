// Parallels of curves at a distance: lines, arcs and circles in closed form, polylines (with
// their arcs) through Open CASCADE's planar wire offset.
#include "geometry/EntityOffset.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepOffsetAPI_MakeOffset.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <algorithm>
#include <cmath>

#include "geometry/EntityEdges.h"
#include "geometry/OccConvert.h"
#include "geometry/PolylineVertices.h"

namespace cadhost {
namespace {

// Which side of the line from a to b the point lies on: +1 left, -1 right, 0 on it.
int sideOf(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& p) {
    const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    const double scale = a.distanceTo(b) * (a.distanceTo(p) + 1.0);
    if (std::fabs(cross) <= 1e-12 * scale) return 0;
    return cross > 0.0 ? 1 : -1;
}

void copyLook(const AcDbEntity& source, AcDbEntity& target) {
    target.setLayer(source.layer());
    target.setColorIndex(source.colorIndex());
}

Acad::ErrorStatus offsetLine(const AcDbLine& line, double distance, const AcGePoint3d& p,
                             std::vector<std::unique_ptr<AcDbEntity>>& made) {
    const AcGePoint3d a = line.startPoint(), b = line.endPoint();
    const int side = sideOf(a, b, p);
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (side == 0 || length == 0.0) return Acad::eInvalidInput;
    const AcGeVector3d shift(-(b.y - a.y) / length * distance * side,
                             (b.x - a.x) / length * distance * side, 0.0);
    auto result = std::make_unique<AcDbLine>(a + shift, b + shift);
    copyLook(line, *result);
    made.push_back(std::move(result));
    return Acad::eOk;
}

// The radius of the parallel circle on the side of p: larger outside, smaller inside.
Acad::ErrorStatus offsetRadius(const AcGePoint3d& center, double radius, double distance,
                               const AcGePoint3d& p, double& result) {
    const double fromCenter = std::hypot(p.x - center.x, p.y - center.y);
    if (std::fabs(fromCenter - radius) <= 1e-12 * (radius + fromCenter)) return Acad::eInvalidInput;
    result = fromCenter > radius ? radius + distance : radius - distance;
    return result > 0.0 ? Acad::eOk : Acad::eInvalidInput;
}

// The polyline's segments as one wire; null when it has none.
TopoDS_Wire wireOf(const AcDbPolyline& polyline) {
    BRepBuilderAPI_MakeWire maker;
    for (const TopoDS_Edge& edge : entityEdges(polyline, 0.0)) maker.Add(edge);
    return maker.IsDone() ? maker.Wire() : TopoDS_Wire();
}

// A polyline along the wire, straight and circular edges only; false for any other edge.
bool polylineOfWire(const TopoDS_Wire& wire, double elevation, AcDbPolyline& polyline) {
    std::vector<BulgeVertex> vertices;
    gp_Pnt end;
    for (BRepTools_WireExplorer it(wire); it.More(); it.Next()) {
        const TopoDS_Edge& edge = it.Current();
        const bool forward = edge.Orientation() != TopAbs_REVERSED;
        const BRepAdaptor_Curve curve(edge);
        const double first = curve.FirstParameter(), last = curve.LastParameter();
        const gp_Pnt start = curve.Value(forward ? first : last);
        end = curve.Value(forward ? last : first);
        double bulge = 0.0;
        if (curve.GetType() == GeomAbs_Circle) {
            const double sweep = std::fabs(last - first);
            const bool counterClockwise = (curve.Circle().Axis().Direction().Z() > 0.0) == forward;
            bulge = std::tan(sweep / 4.0) * (counterClockwise ? 1.0 : -1.0);
        } else if (curve.GetType() != GeomAbs_Line) {
            return false;
        }
        vertices.push_back({AcGePoint2d(start.X(), start.Y()), bulge});
    }
    if (vertices.empty()) return false;
    const double tolerance = 1e-9 * (1.0 + std::fabs(end.X()) + std::fabs(end.Y()));
    const AcGePoint2d last(end.X(), end.Y());
    const bool closed = last.distanceTo(vertices[0].point) < tolerance;
    if (!closed) vertices.push_back({last, 0.0});
    // The offset splits edges where the spine's bisectors meet them; one segment each again.
    joinContinuingSegments(vertices, closed, tolerance);
    setVertices(polyline, vertices);
    polyline.setClosed(closed);
    polyline.setElevation(elevation);
    return true;
}

// Puts the result's vertices in the source's direction, starting from the vertex nearest the
// source's first, so that a parallel reads as its source does.
void orientLike(const AcDbPolyline& source, AcDbPolyline& result) {
    const std::vector<BulgeVertex> from = verticesOf(source);
    std::vector<BulgeVertex> to = verticesOf(result);
    if (from.empty() || to.size() < 2) return;
    const AcGePoint2d first = from.front().point;
    if (result.isClosed()) {
        if ((twiceLoopArea(from) > 0.0) != (twiceLoopArea(to) > 0.0))
            to = reversedVertices(to, true);
        size_t start = 0;
        for (size_t i = 1; i < to.size(); ++i)
            if (to[i].point.distanceTo(first) < to[start].point.distanceTo(first)) start = i;
        std::rotate(to.begin(), to.begin() + static_cast<long>(start), to.end());
    } else if (to.back().point.distanceTo(first) < to.front().point.distanceTo(first)) {
        to = reversedVertices(to, false);
    }
    setVertices(result, to);
}

// The wires of the offset of the spine by a signed distance (positive: right of an open
// spine as it runs, outside a closed one); empty when Open CASCADE finds none.
std::vector<TopoDS_Wire> offsetWires(const TopoDS_Wire& spine, bool closed, double distance) {
    std::vector<TopoDS_Wire> wires;
    for (const GeomAbs_JoinType join : {GeomAbs_Intersection, GeomAbs_Arc}) {
        try {
            BRepOffsetAPI_MakeOffset offset(spine, join, !closed);
            offset.Perform(distance);
            if (!offset.IsDone()) continue;
            for (TopExp_Explorer it(offset.Shape(), TopAbs_WIRE); it.More(); it.Next())
                wires.push_back(TopoDS::Wire(it.Current()));
        } catch (const Standard_Failure&) {
            wires.clear();
        }
        if (!wires.empty()) break;
    }
    return wires;
}

double distanceBetween(const TopoDS_Shape& shape, const AcGePoint3d& point) {
    const TopoDS_Vertex vertex = BRepBuilderAPI_MakeVertex(toPnt(point));
    BRepExtrema_DistShapeShape distance(shape, vertex);
    return distance.IsDone() ? distance.Value() : HUGE_VAL;
}

// Both offsets of the polyline are made; the side is the one whose offset passes nearer the
// point (a point off the curve lies nearer the parallel on its own side).
Acad::ErrorStatus offsetPolyline(const AcDbPolyline& source, double distance, const AcGePoint3d& p,
                                 std::vector<std::unique_ptr<AcDbEntity>>& made) {
    const TopoDS_Wire spine = wireOf(source);
    if (spine.IsNull()) return Acad::eInvalidInput;
    const AcGePoint3d flat(p.x, p.y, source.elevation());
    if (distanceBetween(spine, flat) <= 1e-12 * (1.0 + distance)) return Acad::eInvalidInput;
    std::vector<TopoDS_Wire> best;
    double nearest = HUGE_VAL;
    for (const double sign : {1.0, -1.0}) {
        std::vector<TopoDS_Wire> wires = offsetWires(spine, source.isClosed(), sign * distance);
        for (const TopoDS_Wire& wire : wires) {
            const double d = distanceBetween(wire, flat);
            if (d < nearest) {
                nearest = d;
                best = wires;
            }
        }
    }
    if (best.empty()) return Acad::eInvalidInput;
    for (const TopoDS_Wire& wire : best) {
        auto polyline = std::make_unique<AcDbPolyline>();
        if (!polylineOfWire(wire, source.elevation(), *polyline))
            return Acad::eGeneralModelingFailure;
        orientLike(source, *polyline);
        copyLook(source, *polyline);
        made.push_back(std::move(polyline));
    }
    return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus offsetEntity(const AcDbEntity& source, double distance,
                               const AcGePoint3d& sidePoint,
                               std::vector<std::unique_ptr<AcDbEntity>>& made) {
    source.assertReadEnabled();
    if (!(distance > 0.0)) return Acad::eInvalidInput;
    if (const AcDbLine* line = AcDbLine::cast(&source))
        return offsetLine(*line, distance, sidePoint, made);
    // Offsets are taken in the XY plane: an arc or circle that does not lie level has none.
    if (const AcDbArc* arc = AcDbArc::cast(&source)) {
        if (std::abs(arc->normal().z - 1.0) > 1e-9) return Acad::eNotApplicable;
        double radius = 0.0;
        if (const Acad::ErrorStatus es =
                offsetRadius(arc->center(), arc->radius(), distance, sidePoint, radius))
            return es;
        auto result =
            std::make_unique<AcDbArc>(arc->center(), radius, arc->startAngle(), arc->endAngle());
        copyLook(source, *result);
        made.push_back(std::move(result));
        return Acad::eOk;
    }
    if (const AcDbCircle* circle = AcDbCircle::cast(&source)) {
        if (std::abs(circle->normal().z - 1.0) > 1e-9) return Acad::eNotApplicable;
        double radius = 0.0;
        if (const Acad::ErrorStatus es =
                offsetRadius(circle->center(), circle->radius(), distance, sidePoint, radius))
            return es;
        auto result = std::make_unique<AcDbCircle>(circle->center(), AcGeVector3d::kZAxis, radius);
        copyLook(source, *result);
        made.push_back(std::move(result));
        return Acad::eOk;
    }
    if (const AcDbPolyline* polyline = AcDbPolyline::cast(&source))
        return offsetPolyline(*polyline, distance, sidePoint, made);
    return Acad::eNotApplicable;
}

Acad::ErrorStatus offsetDistanceTo(const AcDbEntity& source, const AcGePoint3d& point,
                                   double& distance) {
    source.assertReadEnabled();
    if (const AcDbLine* line = AcDbLine::cast(&source)) {
        const AcGePoint3d a = line->startPoint(), b = line->endPoint();
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (length == 0.0) return Acad::eInvalidInput;
        distance =
            std::fabs((b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x)) / length;
        return Acad::eOk;
    }
    const AcDbCircle* circle = AcDbCircle::cast(&source);
    const AcDbArc* arc = AcDbArc::cast(&source);
    if (circle || arc) {
        const AcGePoint3d c = circle ? circle->center() : arc->center();
        const double r = circle ? circle->radius() : arc->radius();
        distance = std::fabs(std::hypot(point.x - c.x, point.y - c.y) - r);
        return Acad::eOk;
    }
    if (const AcDbPolyline* polyline = AcDbPolyline::cast(&source)) {
        const TopoDS_Wire wire = wireOf(*polyline);
        if (wire.IsNull()) return Acad::eInvalidInput;
        distance = distanceBetween(wire, AcGePoint3d(point.x, point.y, polyline->elevation()));
        return std::isfinite(distance) ? Acad::eOk : Acad::eGeneralModelingFailure;
    }
    return Acad::eNotApplicable;
}

}  // namespace cadhost
