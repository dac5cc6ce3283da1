// Parallels of polylines (with their arcs) through Open CASCADE's planar wire offset, on the
// side of a point, checked against what a parallel must be.
#include "geometry/PolylineOffset.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepOffsetAPI_MakeOffset.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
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

// The unit direction in which an open polyline leaves its first vertex (atEnd: arrives at its
// last), an arc segment's tangent being its chord turned by half its sweep.
AcGeVector2d endDirection(const std::vector<BulgeVertex>& v, bool atEnd) {
    const BulgeVertex& from = v[atEnd ? v.size() - 2 : 0];
    const AcGeVector2d chord = v[atEnd ? v.size() - 1 : 1].point - from.point;
    const double turn = 2.0 * std::atan(from.bulge) * (atEnd ? 1.0 : -1.0);
    const double length = chord.length();
    return AcGeVector2d((chord.x * std::cos(turn) - chord.y * std::sin(turn)) / length,
                        (chord.x * std::sin(turn) + chord.y * std::cos(turn)) / length);
}

// Whether the offsets of an open polyline begin and end where its ends moved square to it by
// the distance, on one side: true of a parallel, false where the kernel has cut the result
// back because the spine touches or overlaps itself.
bool endsWhereTheyShould(const std::vector<BulgeVertex>& source,
                         const std::vector<std::unique_ptr<AcDbEntity>>& made, double distance) {
    if (made.size() != 1) return false;
    const std::vector<BulgeVertex> result = verticesOf(*AcDbPolyline::cast(made[0].get()));
    if (result.size() < 2) return false;
    const AcGeVector2d t0 = endDirection(source, false), t1 = endDirection(source, true);
    const AcGePoint2d first = source.front().point, last = source.back().point;
    const double tolerance =
        1e-7 * (1.0 + distance + std::fabs(first.x) + std::fabs(first.y) + first.distanceTo(last));
    for (const double side : {1.0, -1.0}) {
        const AcGeVector2d n0(-t0.y * side * distance, t0.x * side * distance);
        const AcGeVector2d n1(-t1.y * side * distance, t1.x * side * distance);
        if (result.front().point.distanceTo(first + n0) <= tolerance &&
            result.back().point.distanceTo(last + n1) <= tolerance)
            return true;
    }
    return false;
}

// The direction in which the wire runs through the point at parameter t of its edge.
gp_Vec runningDirection(const TopoDS_Edge& edge, double t) {
    const BRepAdaptor_Curve curve(edge);
    gp_Pnt point;
    gp_Vec direction;
    curve.D1(t, point, direction);
    return edge.Orientation() == TopAbs_REVERSED ? -direction : direction;
}

// Which side of the spine the point lies on: of a closed spine -1 inside and +1 outside, of an
// open one +1 left and -1 right of the way it runs where it passes nearest; 0 on the spine or
// where that cannot be told.
int sideOfSpine(const TopoDS_Wire& spine, bool closed, const gp_Pnt& point) {
    if (closed) {
        const BRepBuilderAPI_MakeFace face(spine, true);
        if (!face.IsDone()) return 0;
        const BRepClass_FaceClassifier classifier(face.Face(), point, 1e-9);
        return classifier.State() == TopAbs_IN ? -1 : classifier.State() == TopAbs_OUT ? 1 : 0;
    }
    const TopoDS_Vertex vertex = BRepBuilderAPI_MakeVertex(point);
    BRepExtrema_DistShapeShape nearest(spine, vertex);
    if (!nearest.IsDone() || nearest.NbSolution() == 0) return 0;
    const gp_Pnt on = nearest.PointOnShape1(1);
    gp_Vec direction;
    if (nearest.SupportTypeShape1(1) == BRepExtrema_IsOnEdge) {
        double t = 0.0;
        nearest.ParOnEdgeS1(1, t);
        direction = runningDirection(TopoDS::Edge(nearest.SupportOnShape1(1)), t);
    } else {
        // At a vertex: the way the first edge through it runs there.
        const TopoDS_Shape& at = nearest.SupportOnShape1(1);
        for (BRepTools_WireExplorer it(spine); it.More() && direction.Magnitude() == 0.0;
             it.Next()) {
            TopoDS_Vertex first, last;
            TopExp::Vertices(it.Current(), first, last);
            const BRepAdaptor_Curve curve(it.Current());
            if (at.IsSame(first))
                direction = runningDirection(it.Current(), curve.FirstParameter());
            else if (at.IsSame(last))
                direction = runningDirection(it.Current(), curve.LastParameter());
        }
    }
    const double cross =
        direction.X() * (point.Y() - on.Y()) - direction.Y() * (point.X() - on.X());
    const double scale = direction.Magnitude() * on.Distance(point);
    if (!(scale > 0.0) || std::fabs(cross) <= 1e-9 * scale) return 0;
    return cross > 0.0 ? 1 : -1;
}

// A point of the wire, in the middle of its first edge.
gp_Pnt pointOf(const TopoDS_Wire& wire) {
    BRepTools_WireExplorer it(wire);
    const BRepAdaptor_Curve curve(it.Current());
    return curve.Value((curve.FirstParameter() + curve.LastParameter()) / 2.0);
}

// Both offsets of the polyline are made by the kernel; the one taken lies on the point's side
// of the polyline (inside or outside a closed one, left or right of an open one).
Acad::ErrorStatus offsetByKernel(const AcDbPolyline& source, double distance, const AcGePoint3d& p,
                                 std::vector<std::unique_ptr<AcDbEntity>>& made) {
    const TopoDS_Wire spine = wireOf(source);
    if (spine.IsNull()) return Acad::eInvalidInput;
    const gp_Pnt flat(p.x, p.y, source.elevation());
    const int side = sideOfSpine(spine, source.isClosed(), flat);
    if (side == 0) return Acad::eInvalidInput;
    std::vector<TopoDS_Wire> best;
    for (const double sign : {1.0, -1.0}) {
        std::vector<TopoDS_Wire> wires = offsetWires(spine, source.isClosed(), sign * distance);
        if (!wires.empty() && sideOfSpine(spine, source.isClosed(), pointOf(wires[0])) == side) {
            best = wires;
            break;
        }
    }
    // No parallel on the point's side: a closed polyline shrinks to nothing; an open one has
    // no such side only where it touches or overlaps itself.
    if (best.empty()) return source.isClosed() ? Acad::eInvalidInput : Acad::eAmbiguousInput;
    for (const TopoDS_Wire& wire : best) {
        auto polyline = std::make_unique<AcDbPolyline>();
        if (!polylineOfWire(wire, source.elevation(), *polyline))
            return Acad::eGeneralModelingFailure;
        orientLike(source, *polyline);
        made.push_back(std::move(polyline));
    }
    return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus offsetPolyline(const AcDbPolyline& source, double distance, const AcGePoint3d& p,
                                 std::vector<std::unique_ptr<AcDbEntity>>& made) {
    std::vector<BulgeVertex> vertices = verticesOf(source);
    std::vector<std::unique_ptr<AcDbEntity>> offsets;
    const Acad::ErrorStatus es = offsetByKernel(source, distance, p, offsets);
    if (es != Acad::eOk && es != Acad::eAmbiguousInput) return es;
    if (es == Acad::eOk &&
        (source.isClosed() || endsWhereTheyShould(vertices, offsets, distance))) {
        for (std::unique_ptr<AcDbEntity>& offset : offsets) made.push_back(std::move(offset));
        return Acad::eOk;
    }
    // An open polyline whose ends meet is offset as the closed loop it draws.
    const double tolerance =
        1e-9 * (1.0 + std::fabs(vertices[0].point.x) + std::fabs(vertices[0].point.y));
    if (vertices.size() < 4 || vertices.front().point.distanceTo(vertices.back().point) > tolerance)
        return Acad::eAmbiguousInput;
    vertices.pop_back();
    AcDbPolyline loop;
    setVertices(loop, vertices);
    loop.setClosed(true);
    loop.setElevation(source.elevation());
    return offsetByKernel(loop, distance, p, made);
}

Acad::ErrorStatus distanceToPolyline(const AcDbPolyline& polyline, const AcGePoint3d& point,
                                     double& distance) {
    const TopoDS_Wire wire = wireOf(polyline);
    if (wire.IsNull()) return Acad::eInvalidInput;
    distance = distanceBetween(wire, AcGePoint3d(point.x, point.y, polyline.elevation()));
    return std::isfinite(distance) ? Acad::eOk : Acad::eGeneralModelingFailure;
}

}  // namespace cadhost
