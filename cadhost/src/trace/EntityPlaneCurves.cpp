// Reads an entity's curves as segments, arcs and circles through Open CASCADE's edges of it,
// each end where its curve ends, or at the vertex the entity's neighbouring curves share where
// they end apart.
#include "trace/EntityPlaneCurves.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <BRepAdaptor_Curve.hxx>
#include <BRep_TVertex.hxx>
#include <TopExp.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Circ.hxx>

#include "geometry/EntityEdges.h"

namespace cadhost {
namespace {

// A curve whose height varies by more than this fraction of its extent on XY is tilted.
constexpr double kTilt = 1e-7;

PlanePoint planar(const gp_Pnt& p) {
    return {p.X(), p.Y()};
}

// Where the vertex stands in the world (entity edges carry no location of their own).
gp_Pnt pointOf(const TopoDS_Vertex& vertex) {
    gp_Pnt p = Handle(BRep_TVertex)::DownCast(vertex.TShape())->Pnt();
    if (!vertex.Location().IsIdentity()) p.Transform(vertex.Location().Transformation());
    return p;
}

bool level(const gp_Pnt& a, const gp_Pnt& b, double extent) {
    return std::fabs(a.Z() - b.Z()) <= kTilt * extent;
}

// Where two curves' ends are one point written twice: a few last digits apart, as the end
// weld takes them.
constexpr double kSameEndDigits = 16.0;

bool sameEnd(const gp_Pnt& a, const gp_Pnt& b) {
    const double magnitude =
        std::max({std::fabs(a.X()), std::fabs(a.Y()), std::fabs(b.X()), std::fabs(b.Y()), DBL_MIN});
    return a.Distance(b) <= kSameEndDigits * std::ldexp(1.0, std::ilogb(magnitude) - 52);
}

// One end of an edge: the vertex it is given and the point where its curve ends.
struct EdgeEnd {
    const void* vertex;
    gp_Pnt curve;
    gp_Pnt given;
};

// Where a curve ends: its own end where another curve at the same vertex ends there too, so
// that edges shorter than the kernel's confusion distance keep their length; the vertex's
// point where no other does (the kernel joined curves that end apart within its tolerance).
PlanePoint endOf(const EdgeEnd& end, size_t self, const std::vector<EdgeEnd>& ends) {
    for (size_t i = 0; i < ends.size(); ++i)
        if (i != self && ends[i].vertex == end.vertex && sameEnd(ends[i].curve, end.curve))
            return planar(end.curve);
    return planar(end.given);
}

}  // namespace

bool entityPlaneCurves(const AcDbEntity& entity, std::vector<PlaneCurve>& curves) {
    if (entity.isKindOf(AcDbHatch::desc())) return true;
    if (AcDbXline::cast(&entity) || AcDbRay::cast(&entity)) return false;
    const std::vector<TopoDS_Edge> edges = entityEdges(entity, 0.0);
    // Each edge's start and end, as given by its vertices and as its curve runs.
    std::vector<EdgeEnd> ends;
    for (const TopoDS_Edge& edge : edges) {
        const BRepAdaptor_Curve curve(edge);
        TopoDS_Vertex first, last;
        TopExp::Vertices(edge, first, last, true);
        if (first.IsNull() || last.IsNull()) return false;
        const bool reversed = edge.Orientation() == TopAbs_REVERSED;
        const double f = curve.FirstParameter(), l = curve.LastParameter();
        ends.push_back({&*first.TShape(), curve.Value(reversed ? l : f), pointOf(first)});
        ends.push_back({&*last.TShape(), curve.Value(reversed ? f : l), pointOf(last)});
    }
    for (size_t k = 0; k < edges.size(); ++k) {
        const TopoDS_Edge& edge = edges[k];
        const BRepAdaptor_Curve curve(edge);
        TopoDS_Vertex first, last;
        TopExp::Vertices(edge, first, last, true);
        const gp_Pnt a = ends[2 * k].given, b = ends[2 * k + 1].given;
        PlaneCurve piece;
        if (curve.GetType() == GeomAbs_Line) {
            if (!level(a, b, a.Distance(b))) continue;
            piece.kind = PlaneCurve::Kind::Segment;
            piece.start = endOf(ends[2 * k], 2 * k, ends);
            piece.end = endOf(ends[2 * k + 1], 2 * k + 1, ends);
        } else if (curve.GetType() == GeomAbs_Circle) {
            const gp_Circ circle = curve.Circle();
            const gp_Dir axis = circle.Axis().Direction();
            const double r = circle.Radius();
            // Off a plane parallel to XY it projects to an ellipse, and it is tilted.
            if (std::fabs(axis.Z()) < 1.0 - kTilt) continue;
            // A circular edge from one vertex back to it goes all the way round.
            if (first.IsSame(last)) {
                piece.kind = PlaneCurve::Kind::Circle;
                piece.centre = planar(circle.Location());
                piece.radius = r;
            } else {
                piece.kind = PlaneCurve::Kind::Arc;
                piece.start = endOf(ends[2 * k], 2 * k, ends);
                piece.end = endOf(ends[2 * k + 1], 2 * k + 1, ends);
                piece.middle =
                    planar(curve.Value(0.5 * (curve.FirstParameter() + curve.LastParameter())));
            }
        } else {
            return false;
        }
        curves.push_back(piece);
    }
    return true;
}

}  // namespace cadhost
