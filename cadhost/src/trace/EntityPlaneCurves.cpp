// Reads an entity's curves as segments, arcs and circles through Open CASCADE's edges of it,
// each end at the vertex the entity's neighbouring curves share.
#include "trace/EntityPlaneCurves.h"

#include <algorithm>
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

}  // namespace

bool entityPlaneCurves(const AcDbEntity& entity, std::vector<PlaneCurve>& curves) {
    if (entity.isKindOf(AcDbHatch::desc())) return true;
    if (AcDbXline::cast(&entity) || AcDbRay::cast(&entity)) return false;
    for (const TopoDS_Edge& edge : entityEdges(entity, 0.0)) {
        const BRepAdaptor_Curve curve(edge);
        TopoDS_Vertex first, last;
        TopExp::Vertices(edge, first, last, true);
        if (first.IsNull() || last.IsNull()) return false;
        const gp_Pnt a = pointOf(first), b = pointOf(last);
        PlaneCurve piece;
        if (curve.GetType() == GeomAbs_Line) {
            if (!level(a, b, a.Distance(b))) continue;
            piece.kind = PlaneCurve::Kind::Segment;
            piece.start = planar(a);
            piece.end = planar(b);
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
                piece.start = planar(a);
                piece.end = planar(b);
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
