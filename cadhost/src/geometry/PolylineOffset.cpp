// Parallels of polylines (with their arcs) through Open CASCADE's planar wire offset, on the
// side of a point; a polyline that crosses or touches itself is refused.
#include "geometry/PolylineOffset.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepOffsetAPI_MakeOffset.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BndLib_Add2dCurve.hxx>
#include <Bnd_Box2d.hxx>
#include <Geom2dAPI_InterCurveCurve.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <algorithm>
#include <cmath>

#include "geometry/EdgeCurves.h"
#include "geometry/EntityEdges.h"
#include "geometry/OccConvert.h"
#include "geometry/PolylineVertices.h"
#include "geometry/Tolerances.h"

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
    const double tolerance = kRelativeJoin * (1.0 + std::fabs(end.X()) + std::fabs(end.Y()));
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

// The wires of the offset of the spine by a signed distance, one sign to each side; empty
// when Open CASCADE finds none.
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
        const BRepClass_FaceClassifier classifier(face.Face(), point, kKernelPrecision);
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
    if (!(scale > 0.0) || std::fabs(cross) <= kRelativeJoin * scale) return 0;
    return cross > 0.0 ? 1 : -1;
}

// A point of the wire, in the middle of its first edge.
gp_Pnt pointOf(const TopoDS_Wire& wire) {
    BRepTools_WireExplorer it(wire);
    const BRepAdaptor_Curve curve(it.Current());
    return curve.Value((curve.FirstParameter() + curve.LastParameter()) / 2.0);
}

// Whether the point is an end of both curves, where one runs into the other.
bool sharedEnd(const Handle(Geom2d_TrimmedCurve) & a, const Handle(Geom2d_TrimmedCurve) & b,
               const gp_Pnt2d& p, double tolerance) {
    const auto isEnd = [&](const Handle(Geom2d_TrimmedCurve) & c) {
        return p.Distance(c->StartPoint()) <= tolerance || p.Distance(c->EndPoint()) <= tolerance;
    };
    return isEnd(a) && isEnd(b);
}

// Whether the polyline's segments meet anywhere but where one runs into the next: it crosses,
// touches or overlaps itself, so that the kernel's offset of it cannot be trusted.
bool touchesItself(const AcDbPolyline& polyline) {
    std::vector<Handle(Geom2d_TrimmedCurve)> curves;
    std::vector<Bnd_Box2d> boxes;
    for (const TopoDS_Edge& edge : entityEdges(polyline, 0.0)) {
        Handle(Geom2d_TrimmedCurve) curve = edgeCurve2d(edge);
        if (curve.IsNull()) continue;
        Bnd_Box2d box;
        BndLib_Add2dCurve::AddOptimal(curve, curve->FirstParameter(), curve->LastParameter(), 0.0,
                                      box);
        curves.push_back(curve);
        boxes.push_back(box);
    }
    const size_t n = curves.size();
    if (n < 2) return false;
    double x0, y0, x1, y1;
    Bnd_Box2d all;
    for (const Bnd_Box2d& box : boxes) all.Add(box);
    all.Get(x0, y0, x1, y1);
    const double tolerance =
        kRelativeJoin * (1.0 + std::fabs(x0) + std::fabs(y0) + (x1 - x0) + (y1 - y0));
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            if (boxes[i].IsOut(boxes[j])) continue;
            const bool neighbours = j == i + 1 || (polyline.isClosed() && i == 0 && j == n - 1);
            const Geom2dAPI_InterCurveCurve meet(curves[i], curves[j], tolerance);
            for (int k = 1; k <= meet.NbPoints(); ++k)
                if (!neighbours || !sharedEnd(curves[i], curves[j], meet.Point(k), tolerance))
                    return true;
            for (int k = 1; k <= meet.NbSegments(); ++k) {
                Handle(Geom2d_Curve) a, b;
                meet.Segment(k, a, b);
                if (!neighbours || a.IsNull() ||
                    !sharedEnd(curves[i], curves[j], a->Value(a->FirstParameter()),
                               100.0 * tolerance) ||
                    !sharedEnd(curves[i], curves[j], a->Value(a->LastParameter()),
                               100.0 * tolerance))
                    return true;
            }
        }
    return false;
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
    if (best.empty()) return Acad::eInvalidInput;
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
    const double tolerance =
        kRelativeJoin * (1.0 + std::fabs(vertices[0].point.x) + std::fabs(vertices[0].point.y));
    if (!source.isClosed() && vertices.size() >= 4 &&
        vertices.front().point.distanceTo(vertices.back().point) <= tolerance) {
        // An open polyline whose ends meet is offset as the closed loop it draws.
        vertices.pop_back();
        AcDbPolyline loop;
        setVertices(loop, vertices);
        loop.setClosed(true);
        loop.setElevation(source.elevation());
        return offsetPolyline(loop, distance, p, made);
    }
    if (touchesItself(source)) return Acad::eAmbiguousInput;
    return offsetByKernel(source, distance, p, made);
}

Acad::ErrorStatus distanceToPolyline(const AcDbPolyline& polyline, const AcGePoint3d& point,
                                     double& distance) {
    const TopoDS_Wire wire = wireOf(polyline);
    if (wire.IsNull()) return Acad::eInvalidInput;
    distance = distanceBetween(wire, AcGePoint3d(point.x, point.y, polyline.elevation()));
    return std::isfinite(distance) ? Acad::eOk : Acad::eGeneralModelingFailure;
}

}  // namespace cadhost
