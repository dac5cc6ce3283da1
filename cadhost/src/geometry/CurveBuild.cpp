// NURBS curves from knot vectors, polyline segments from bulges, and the arbitrary-axis frame.
#include "geometry/CurveBuild.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <Geom_Line.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <vector>

#include "geometry/OccConvert.h"
#include "geometry/RoundingEqual.h"
#include "geometry/Tolerances.h"

namespace cadhost {

// Turns plain drawing data into Open CASCADE curves, edges and frames, each function working from
// its arguments alone. Data that make no curve come back as a null handle or null edge, and kernel
// failures raised while a spline or an arc is built are caught and end the same way, so callers
// must test the result. Nearly straight bulge segments are passed on to the straight edge builder.
// Both point conversions take their axes from the same plane frame, which makes them inverses for
// one normal.
Handle(Geom_BSplineCurve)
    nurbsCurve(int degree, bool rational, const AcGePoint3dArray& controlPoints,
               const AcGeDoubleArray& knots, const AcGeDoubleArray& weights, double knotTol) {
    const int n = controlPoints.length();
    if (degree < 1 || n < degree + 1 || knots.length() != n + degree + 1) return nullptr;
    if (rational && weights.length() != n) return nullptr;
    const double span = knots[knots.length() - 1] - knots[0];
    // Written as a negation so that a NaN span is turned away along with a zero or negative one.
    if (!(span > 0.0)) return nullptr;
    const double tol = knotTol > 0.0 ? knotTol : kRelativeRounding * span;
    std::vector<double> unique;
    std::vector<int> mults;
    for (int i = 0; i < knots.length(); ++i) {
        if (i > 0 && knots[i] < knots[i - 1] - tol) return nullptr;  // not ascending
        // Knots are compared with the first of their group, so a run of small steps cannot drift
        // past tol. For degree 3 and 4 points, 0 0 0 0 1 1 1 1 becomes the knots 0 and 1, each
        // with multiplicity 4.
        if (!unique.empty() && knots[i] - unique.back() <= tol) {
            ++mults.back();
        } else {
            unique.push_back(knots[i]);
            mults.push_back(1);
        }
    }
    TColgp_Array1OfPnt poles(1, n);
    for (int i = 0; i < n; ++i) poles.SetValue(i + 1, toPnt(controlPoints[i]));
    TColStd_Array1OfReal knotArray(1, static_cast<int>(unique.size()));
    TColStd_Array1OfInteger multArray(1, static_cast<int>(unique.size()));
    for (size_t i = 0; i < unique.size(); ++i) {
        knotArray.SetValue(static_cast<int>(i) + 1, unique[i]);
        multArray.SetValue(static_cast<int>(i) + 1, std::min(mults[i], degree + 1));
    }
    // Multiplicities above degree + 1 at the ends are clamped; inside they make no curve.
    int total = 0;
    for (int i = multArray.Lower(); i <= multArray.Upper(); ++i) total += multArray(i);
    // Before the cap the counts add up to exactly this number, so a smaller total means some knot
    // repeated more than degree + 1 times.
    if (total != n + degree + 1) return nullptr;
    try {
        if (rational) {
            TColStd_Array1OfReal w(1, n);
            for (int i = 0; i < n; ++i) {
                if (!(weights[i] > 0.0)) return nullptr;
                w.SetValue(i + 1, weights[i]);
            }
            return new Geom_BSplineCurve(poles, w, knotArray, multArray, degree);
        }
        return new Geom_BSplineCurve(poles, knotArray, multArray, degree);
    } catch (const Standard_Failure&) {
        return nullptr;
    }
}

TopoDS_Edge straightEdge(const gp_Pnt& a, const gp_Pnt& b) {
    // Must come first: gp_Dir raises an exception for a vector of no length.
    if (equalWithinRounding(a, b)) return TopoDS_Edge();
    const double length = a.Distance(b);
    // The direction has unit length, so the line's parameter is the distance from a, and b lies at
    // length.
    BRepBuilderAPI_MakeEdge line(new Geom_Line(a, gp_Dir(gp_Vec(a, b))), 0.0, length);
    return line.IsDone() ? line.Edge() : TopoDS_Edge();
}

TopoDS_Edge bulgeSegmentEdge(const AcGePoint2d& p1, const AcGePoint2d& p2, double bulge, double z) {
    const gp_Pnt a(p1.x, p1.y, z), b(p2.x, p2.y, z);
    if (equalWithinRounding(a, b)) return TopoDS_Edge();
    const double chord = p1.distanceTo(p2);
    if (std::abs(bulge) < kStraightBulge) return straightEdge(a, b);
    // The arc's midpoint lies off the chord's midpoint, to the right of the direction of travel
    // for a positive bulge, by the sagitta bulge * chord / 2.
    const double dx = (p2.x - p1.x) / chord, dy = (p2.y - p1.y) / chord;
    const double sagitta = bulge * chord / 2.0;
    // From (0,0) to (2,0) with bulge 1 the sagitta is 1 and mid is (1,-1), a counter-clockwise
    // half circle; a negative bulge puts mid on the other side.
    const gp_Pnt mid((p1.x + p2.x) / 2.0 + dy * sagitta, (p1.y + p2.y) / 2.0 - dx * sagitta, z);
    try {
        GC_MakeArcOfCircle arc(a, mid, b);
        if (!arc.IsDone()) return TopoDS_Edge();
        BRepBuilderAPI_MakeEdge edge(arc.Value());
        return edge.IsDone() ? edge.Edge() : TopoDS_Edge();
    } catch (const Standard_Failure&) {
        return TopoDS_Edge();
    }
}

gp_Ax2 planeFrame(const AcGePoint3d& origin, const AcGeVector3d& normal) {
    AcGeVector3d n = normal.normal();
    // A normal without length falls back to world Z.
    if (n.length() == 0.0) n = AcGeVector3d(0.0, 0.0, 1.0);
    const double limit = 1.0 / 64.0;
    // Near world Z the cross product with Z would almost vanish, so Y is used instead. Normal
    // (0,0,1) gives X axis (1,0,0); normal (1,0,0) gives (0,1,0).
    const AcGeVector3d ax = (std::abs(n.x) < limit && std::abs(n.y) < limit)
                                ? AcGeVector3d(0.0, 1.0, 0.0).crossProduct(n)
                                : AcGeVector3d(0.0, 0.0, 1.0).crossProduct(n);
    return gp_Ax2(toPnt(origin), gp_Dir(n.x, n.y, n.z), gp_Dir(ax.x, ax.y, ax.z));
}

AcGePoint3d planeToWorld(const AcGePoint3d& p, const AcGeVector3d& normal) {
    const gp_Ax2 frame = planeFrame(AcGePoint3d::kOrigin, normal);
    // With normal (0,0,-1) the axes are -X, Y and -Z, so (1,2,3) becomes (-1,2,-3).
    const gp_XYZ world = frame.XDirection().XYZ() * p.x + frame.YDirection().XYZ() * p.y +
                         frame.Direction().XYZ() * p.z;
    return AcGePoint3d(world.X(), world.Y(), world.Z());
}

AcGePoint3d worldToPlane(const AcGePoint3d& p, const AcGeVector3d& normal) {
    const gp_Ax2 frame = planeFrame(AcGePoint3d::kOrigin, normal);
    const gp_XYZ w(p.x, p.y, p.z);
    // The axes are perpendicular unit vectors, so dot products alone undo planeToWorld.
    return AcGePoint3d(w.Dot(frame.XDirection().XYZ()), w.Dot(frame.YDirection().XYZ()),
                       w.Dot(frame.Direction().XYZ()));
}

}  // namespace cadhost
