// Curves of edges in world coordinates, their projection on XY, distances and boxes there.
#include "geometry/EdgeCurves.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BndLib_Add2dCurve.hxx>
#include <Bnd_Box.hxx>
#include <Geom2dAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI.hxx>
#include <Geom_Curve.hxx>
#include <Standard_Failure.hxx>
#include <gp_Ax3.hxx>
#include <gp_Pln.hxx>

namespace cadhost {

Handle(Geom_Curve) edgeCurve3d(const TopoDS_Edge& edge, double& first, double& last) {
    BRepAdaptor_Curve adaptor(edge);
    if (adaptor.IsCurveOnSurface()) return nullptr;
    Handle(Geom_Curve) curve = adaptor.Curve().Curve();
    if (curve.IsNull()) return nullptr;
    first = adaptor.FirstParameter();
    last = adaptor.LastParameter();
    const gp_Trsf& trsf = adaptor.Trsf();
    if (trsf.Form() == gp_Identity) return curve;
    // The range is the stored curve's; a scaled copy may run on other parameters.
    first = curve->TransformedParameter(first, trsf);
    last = curve->TransformedParameter(last, trsf);
    if (first > last) std::swap(first, last);
    return Handle(Geom_Curve)::DownCast(curve->Transformed(trsf));
}

gp_Pnt edgeStartPoint(const TopoDS_Edge& edge) {
    BRepAdaptor_Curve c(edge);
    return c.Value(edge.Orientation() == TopAbs_REVERSED ? c.LastParameter() : c.FirstParameter());
}

gp_Pnt edgeEndPoint(const TopoDS_Edge& edge) {
    BRepAdaptor_Curve c(edge);
    return c.Value(edge.Orientation() == TopAbs_REVERSED ? c.FirstParameter() : c.LastParameter());
}

Handle(Geom2d_TrimmedCurve) edgeCurve2d(const TopoDS_Edge& edge) {
    double first = 0.0, last = 0.0;
    Handle(Geom_Curve) curve = edgeCurve3d(edge, first, last);
    if (curve.IsNull() || !(last > first)) return nullptr;
    try {
        const double z = curve->Value(first).Z();
        const gp_Pln plane(
            gp_Ax3(gp_Pnt(0.0, 0.0, z), gp_Dir(0.0, 0.0, 1.0), gp_Dir(1.0, 0.0, 0.0)));
        Handle(Geom2d_Curve) flat = GeomAPI::To2d(curve, plane);
        if (flat.IsNull()) return nullptr;
        Handle(Geom2d_TrimmedCurve) trimmed = new Geom2d_TrimmedCurve(flat, first, last);
        if (edge.Orientation() == TopAbs_REVERSED) trimmed->Reverse();
        return trimmed;
    } catch (const Standard_Failure&) {
        return nullptr;
    }
}

namespace {

// Distance on XY from the point to an edge that has no curve on XY (a circle seen edge-on):
// the distance in space from the edge to the vertical segment through the point that spans
// the edge's heights.
double distanceToUpright(const TopoDS_Edge& edge, const gp_Pnt2d& point) {
    Bnd_Box box;
    BRepBndLib::Add(edge, box);
    if (box.IsVoid()) return Precision::Infinite();
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    const TopoDS_Edge upright = BRepBuilderAPI_MakeEdge(gp_Pnt(point.X(), point.Y(), z0 - 1.0),
                                                        gp_Pnt(point.X(), point.Y(), z1 + 1.0));
    BRepExtrema_DistShapeShape distance(edge, upright);
    return distance.IsDone() ? distance.Value() : Precision::Infinite();
}

}  // namespace

double distanceToEdge2d(const TopoDS_Edge& edge, const gp_Pnt2d& point) {
    Handle(Geom2d_TrimmedCurve) c = edgeCurve2d(edge);
    if (c.IsNull()) return distanceToUpright(edge, point);
    double best = std::min(point.Distance(c->StartPoint()), point.Distance(c->EndPoint()));
    Geom2dAPI_ProjectPointOnCurve projection(point, c, c->FirstParameter(), c->LastParameter());
    if (projection.NbPoints() > 0) best = std::min(best, projection.LowerDistance());
    return best;
}

Bnd_Box2d edgesBox2d(const std::vector<TopoDS_Edge>& edges) {
    Bnd_Box2d box;
    for (const TopoDS_Edge& e : edges) {
        Handle(Geom2d_TrimmedCurve) c = edgeCurve2d(e);
        if (!c.IsNull()) {
            BndLib_Add2dCurve::AddOptimal(c, c->FirstParameter(), c->LastParameter(), 0.0, box);
            continue;
        }
        // An edge with no curve on XY (seen edge-on): the plan of its box in space.
        Bnd_Box space;
        BRepBndLib::AddOptimal(e, space, false);
        if (space.IsVoid()) continue;
        double x0, y0, z0, x1, y1, z1;
        space.Get(x0, y0, z0, x1, y1, z1);
        box.Update(x0, y0, x1, y1);
    }
    return box;
}

}  // namespace cadhost
