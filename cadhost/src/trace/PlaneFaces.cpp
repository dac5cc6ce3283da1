// Builds faces from the exact arrangement's loops: segments, arcs and circles as edges that
// share their vertices along each loop.
#include "trace/PlaneFaces.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Builder.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Circ.hxx>
#include <gp_Pln.hxx>

namespace cadhost {
namespace {

gp_Pnt pointOf(const PlanePoint& p) {
    return gp_Pnt(p.x, p.y, 0.0);
}

gp_Circ circleOf(const PlaneCurve& curve) {
    return gp_Circ(gp_Ax2(pointOf(curve.centre), gp::DZ()), curve.radius);
}

// The curve as an edge from one vertex to the other, running the way the curve runs.
TopoDS_Edge edgeOf(const PlaneCurve& curve, const TopoDS_Vertex& from, const TopoDS_Vertex& to) {
    if (curve.kind == PlaneCurve::Kind::Segment) {
        BRepBuilderAPI_MakeEdge segment(from, to);
        return segment.IsDone() ? segment.Edge() : TopoDS_Edge();
    }
    // Arcs run counter-clockwise about +Z; a clockwise one is the reverse of that.
    const bool ccw = curve.counterClockwise;
    const gp_Pnt a = pointOf(ccw ? curve.start : curve.end),
                 b = pointOf(ccw ? curve.end : curve.start);
    const GC_MakeArcOfCircle arc(circleOf(curve), a, b, true);
    if (!arc.IsDone()) return TopoDS_Edge();
    BRepBuilderAPI_MakeEdge maker(arc.Value(), ccw ? from : to, ccw ? to : from);
    if (!maker.IsDone()) return TopoDS_Edge();
    TopoDS_Edge edge = maker.Edge();
    if (!ccw) edge.Reverse();
    return edge;
}

TopoDS_Wire wireOf(const PlaneLoop& loop) {
    if (loop.size() == 1 && loop[0].kind == PlaneCurve::Kind::Circle) {
        TopoDS_Edge edge = BRepBuilderAPI_MakeEdge(circleOf(loop[0])).Edge();
        if (!loop[0].counterClockwise) edge.Reverse();
        return BRepBuilderAPI_MakeWire(edge).Wire();
    }
    // A curve whose ends lie closer than the kernel's tolerance (a line crossing an edge a
    // hair from its vertex) makes no edge: its neighbours meet at one vertex instead.
    std::vector<const PlaneCurve*> kept;
    for (const PlaneCurve& curve : loop)
        if (pointOf(curve.start).Distance(pointOf(curve.end)) > Precision::Confusion())
            kept.push_back(&curve);
    if (kept.empty()) return TopoDS_Wire();
    std::vector<TopoDS_Vertex> vertices;
    for (const PlaneCurve* curve : kept)
        vertices.push_back(BRepBuilderAPI_MakeVertex(pointOf(curve->start)).Vertex());
    // The edges share their vertices already, in order: the wire takes them as they are
    // (the wire maker would search its vertices for each edge added).
    TopoDS_Builder builder;
    TopoDS_Wire wire;
    builder.MakeWire(wire);
    for (size_t i = 0; i < kept.size(); ++i) {
        const TopoDS_Edge edge = edgeOf(*kept[i], vertices[i], vertices[(i + 1) % kept.size()]);
        if (edge.IsNull()) return TopoDS_Wire();
        builder.Add(wire, edge);
    }
    wire.Closed(true);
    return wire;
}

}  // namespace

TopoDS_Face faceOfLoops(const PlaneLoop& outer, const std::vector<PlaneLoop>& holes) {
    try {
        const TopoDS_Wire outerWire = wireOf(outer);
        if (outerWire.IsNull()) return TopoDS_Face();
        // The loops run the right way already (outer counter-clockwise, holes clockwise).
        BRepBuilderAPI_MakeFace maker(gp_Pln(gp::XOY()), outerWire, false);
        if (!maker.IsDone()) return TopoDS_Face();
        for (const PlaneLoop& hole : holes) {
            const TopoDS_Wire wire = wireOf(hole);
            if (wire.IsNull()) return TopoDS_Face();
            maker.Add(wire);
        }
        if (!maker.IsDone()) return TopoDS_Face();
        return maker.Face();
    } catch (const Standard_Failure&) {
        return TopoDS_Face();
    }
}

}  // namespace cadhost
