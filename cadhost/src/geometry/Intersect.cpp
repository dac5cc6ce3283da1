// Curve-against-curve intersections on XY through Open CASCADE's 2-D intersector.
#include "geometry/Intersect.h"

#include <algorithm>
#include <vector>

#include <Bnd_Box2d.hxx>
#include <Geom2dAPI_InterCurveCurve.hxx>
#include <Geom2dInt_GInter.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom_Curve.hxx>
#include <IntRes2d_IntersectionPoint.hxx>
#include <IntRes2d_IntersectionSegment.hxx>
#include <Standard_Failure.hxx>

#include "geometry/EdgeCurves.h"
#include "geometry/EntityEdges.h"
#include "os/FaultInjection.h"

namespace cadhost {

namespace {

struct Hit {
    double param;  // on a's edge
    gp_Pnt2d point;
};

bool isUnbounded(const AcDbEntity& e) {
    return AcDbXline::cast(&e) || AcDbRay::cast(&e);
}

AcGePoint3d basePointOf(const AcDbEntity& e) {
    if (const AcDbXline* x = AcDbXline::cast(&e)) return x->basePoint();
    if (const AcDbRay* r = AcDbRay::cast(&e)) return r->basePoint();
    return AcGePoint3d();
}

// How far construction lines must reach to pass every point where they could meet the other
// entity: beyond the box of the bounded curves seen from each base point, generously, and in
// proportion to the curves, whatever their size.
double reachFor(const AcDbEntity& a, const AcDbEntity& b) {
    if (!isUnbounded(a) && !isUnbounded(b)) return 0.0;
    Bnd_Box2d box;
    for (const AcDbEntity* e : {&a, &b})
        if (!isUnbounded(*e)) box.Add(edgesBox2d(entityEdges(*e, 0.0)));
    std::vector<AcGePoint3d> bases;
    for (const AcDbEntity* e : {&a, &b})
        if (isUnbounded(*e)) bases.push_back(basePointOf(*e));
    double reach = 0.0;
    if (!box.IsVoid()) {
        double x0, y0, x1, y1;
        box.Get(x0, y0, x1, y1);
        const double diag = std::hypot(x1 - x0, y1 - y0);
        for (const AcGePoint3d& p : bases)
            for (double x : {x0, x1})
                for (double y : {y0, y1})
                    reach = std::max(reach, std::hypot(x - p.x, y - p.y) + 2.0 * diag);
        reach *= 2.0;
        if (!(reach > 0.0)) reach = 1.0;  // a curve shrunk to the base point
    } else if (bases.size() == 2) {
        // Two construction lines: far enough for all but nearly parallel pairs.
        reach = 1e6 * (std::hypot(bases[0].x - bases[1].x, bases[0].y - bases[1].y) + 1.0);
    }
    return reach;
}

// The size the intersections' tolerance is taken from: the curves' extent, so that it is the
// same fraction of any drawing, however small.
double sizeOf(const std::vector<TopoDS_Edge>& a, const std::vector<TopoDS_Edge>& b) {
    Bnd_Box2d box = edgesBox2d(a);
    box.Add(edgesBox2d(b));
    if (box.IsVoid()) return 1.0;
    double x0, y0, x1, y1;
    box.Get(x0, y0, x1, y1);
    const double size = std::hypot(x1 - x0, y1 - y0);
    return size > 0.0 ? size : 1.0;
}

}  // namespace

Acad::ErrorStatus intersectEntities(const AcDbEntity& a, const AcDbEntity& b,
                                    AcGePoint3dArray& points) {
    try {
        const double reach = reachFor(a, b);
        const std::vector<TopoDS_Edge> edgesA = entityEdges(a, reach);
        const std::vector<TopoDS_Edge> edgesB = entityEdges(b, reach);
        const double size = sizeOf(edgesA, edgesB);
        const double tol = 1e-9 * size;
        std::vector<Handle(Geom2d_TrimmedCurve)> curvesB;
        for (const TopoDS_Edge& e : edgesB) curvesB.push_back(edgeCurve2d(e));

        std::vector<AcGePoint3d> found;
        for (const TopoDS_Edge& edge : edgesA) {
            Handle(Geom2d_TrimmedCurve) ca = edgeCurve2d(edge);
            if (ca.IsNull()) continue;
            double first = 0.0, last = 0.0;
            const Handle(Geom_Curve) curve3d = edgeCurve3d(edge, first, last);
            const double z = curve3d.IsNull() ? 0.0 : curve3d->Value(first).Z();
            std::vector<Hit> hits;
            for (const Handle(Geom2d_TrimmedCurve) & cb : curvesB) {
                if (cb.IsNull()) continue;
                Geom2dAPI_InterCurveCurve inter(ca, cb, tol);
                const Geom2dInt_GInter& raw = inter.Intersector();
                if (!raw.IsDone()) return Acad::eGeneralModelingFailure;
                for (int i = 1; i <= raw.NbPoints(); ++i) {
                    const IntRes2d_IntersectionPoint& p = raw.Point(i);
                    hits.push_back({p.ParamOnFirst(), p.Value()});
                }
                for (int i = 1; i <= raw.NbSegments(); ++i) {
                    const IntRes2d_IntersectionSegment& s = raw.Segment(i);
                    if (s.HasFirstPoint())
                        hits.push_back({s.FirstPoint().ParamOnFirst(), s.FirstPoint().Value()});
                    if (s.HasLastPoint())
                        hits.push_back({s.LastPoint().ParamOnFirst(), s.LastPoint().Value()});
                }
            }
            std::stable_sort(hits.begin(), hits.end(),
                             [](const Hit& l, const Hit& r) { return l.param < r.param; });
            for (const Hit& h : hits) {
                const AcGePoint3d p(h.point.X(), h.point.Y(), z);
                // Copies of one point (a shared vertex) go next to each other, so that a
                // caller merging neighbours sees them as one.
                auto same = std::find_if(found.rbegin(), found.rend(), [&](const AcGePoint3d& q) {
                    return std::hypot(q.x - p.x, q.y - p.y) <= 1e3 * tol;
                });
                if (same == found.rend())
                    found.push_back(p);
                else
                    found.insert(same.base(), p);
            }
        }
        for (const AcGePoint3d& p : found) points.append(p);
        return Acad::eOk;
    } catch (const Standard_Failure&) {
        return Acad::eGeneralModelingFailure;
    }
}

Acad::ErrorStatus intersectWithChecked(const AcDbEntity& self, const AcDbEntity* other,
                                       AcDb::Intersect type, const AcGePlane& plane,
                                       AcGePoint3dArray& points) {
    self.assertReadEnabled();
    if (injectFault(FaultKind::Intersect)) return Acad::eGeneralModelingFailure;
    if (!other) return Acad::eNullEntityPointer;
    if (type != AcDb::kOnBothOperands) return Acad::eNotApplicable;
    const AcGeVector3d n = plane.normal().normal();
    if (std::abs(std::abs(n.z) - 1.0) > 1e-9) return Acad::eNotApplicable;
    return intersectEntities(self, *other, points);
}

}  // namespace cadhost
