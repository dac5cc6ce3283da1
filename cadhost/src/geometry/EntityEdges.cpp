// Edges of every host entity class, and host curve entities made back from edges.
#include "geometry/EntityEdges.h"

#include <cmath>

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Circ.hxx>
#include <gp_Elips.hxx>

#include "geometry/CurveBuild.h"
#include "geometry/EdgeCurves.h"
#include "geometry/OccConvert.h"
#include "geometry/Pi.h"
#include "geometry/PolylineSegments.h"
#include "geometry/ShapeTools.h"
#include "geometry/Tolerances.h"

namespace cadhost {

namespace {

// The end angle of a counter-clockwise sweep from start, in (start, start + 2 pi]; false for
// angles that are not finite. Computed with fmod so that huge angles cost nothing.
bool sweepEnd(double start, double end, double& sweptEnd) {
    // An infinite or NaN angle must stop here: fmod would make the sweep NaN, the test for a sweep
    // at or below zero would not catch it, and NaN would reach the edge maker.
    if (!std::isfinite(start) || !std::isfinite(end)) return false;
    // fmod keeps the sign of the difference, so a sweep through zero comes out negative and gets
    // one turn added. From 5.5 to 0.5 the difference is -5.0, the sweep 1.283 and the end 6.783.
    // Equal angles leave 0, which becomes a whole turn.
    double sweep = std::fmod(end - start, kTwoPi);
    if (sweep <= 0.0) sweep += kTwoPi;
    sweptEnd = start + sweep;
    return true;
}

void addEdge(std::vector<TopoDS_Edge>& edges, BRepBuilderAPI_MakeEdge& maker) {
    // Asking a failed maker for its edge throws, and in entityEdges that would discard the
    // entity's other edges too. A failure here just adds nothing.
    if (maker.IsDone()) edges.push_back(maker.Edge());
}

void lineEdges(const AcGePoint3d& a, const AcGePoint3d& b, std::vector<TopoDS_Edge>& edges) {
    const TopoDS_Edge edge = straightEdge(toPnt(a), toPnt(b));
    if (!edge.IsNull()) edges.push_back(edge);
}

void circleEdges(const AcDbCircle& c, std::vector<TopoDS_Edge>& edges) {
    // Written as a negated comparison so that a NaN radius is turned away along with zero and
    // negative ones.
    if (!(c.radius() > 0.0)) return;
    BRepBuilderAPI_MakeEdge maker(gp_Circ(planeFrame(c.center(), c.normal()), c.radius()));
    addEdge(edges, maker);
}

void arcEdges(const AcDbArc& a, std::vector<TopoDS_Edge>& edges) {
    if (!(a.radius() > 0.0)) return;
    const double start = a.startAngle();
    double end = 0.0;
    // The maker gets an end above the start, as the stored end angle may be the smaller of the
    // two. Equal angles give a whole circle.
    if (!sweepEnd(start, a.endAngle(), end)) return;
    BRepBuilderAPI_MakeEdge maker(gp_Circ(planeFrame(a.center(), a.normal()), a.radius()), start,
                                  end);
    addEdge(edges, maker);
}

void ellipseEdges(const AcDbEllipse& e, std::vector<TopoDS_Edge>& edges) {
    const double major = e.majorAxis().length();
    const double minor = major * e.radiusRatio();
    // A ratio above 1 by no more than rounding is let through and clamped to a circle below,
    // because gp_Elips refuses a minor radius larger than the major one.
    if (!(major > 0.0) || !(minor > 0.0) || minor > major * (1.0 + kRelativeRounding)) return;
    // The frame's X axis is the major axis, so the curve's parameter is counted from there, like
    // the entity's own angles, and start and end need no conversion.
    const AcGeVector3d n = e.normal().normal(), x = e.majorAxis().normal();
    const gp_Elips elips(gp_Ax2(toPnt(e.center()), gp_Dir(n.x, n.y, n.z), gp_Dir(x.x, x.y, x.z)),
                         major, std::min(minor, major));
    double start = e.startAngle(), end = e.endAngle();
    if (!std::isfinite(start) || !std::isfinite(end)) return;
    // Whole ellipses must be picked out before sweepEnd. A span of 2 pi plus a rounding error of
    // 1e-12 would be reduced there to a sliver of 1e-12 instead of a full turn.
    if (end - start >= kTwoPi - kStoredFullTurn || std::abs(end - start) < kEqualAngles) {
        BRepBuilderAPI_MakeEdge maker(elips);
        addEdge(edges, maker);
        return;
    }
    if (!sweepEnd(start, end, end)) return;
    BRepBuilderAPI_MakeEdge maker(elips, start, end);
    addEdge(edges, maker);
}

void splineEdges(const AcDbSpline& s, std::vector<TopoDS_Edge>& edges) {
    int degree = 0;
    bool rational = false, closed = false, periodic = false;
    AcGePoint3dArray points;
    AcGeDoubleArray knots, weights;
    double pointTol = 0.0, knotTol = 0.0;
    if (s.getNurbsData(degree, rational, closed, periodic, points, knots, weights, pointTol,
                       knotTol) != Acad::eOk)
        return;
    Handle(Geom_BSplineCurve) curve = nurbsCurve(degree, rational, points, knots, weights, knotTol);
    if (curve.IsNull()) return;
    BRepBuilderAPI_MakeEdge maker(curve);
    addEdge(edges, maker);
}

void polylineEdges(const AcDbPolyline& p, std::vector<TopoDS_Edge>& edges) {
    forEachPolylineSegment(p, [&](const AcGePoint2d& a, const AcGePoint2d& b, double bulge) {
        // Bulge segments are planar, so the polyline's elevation supplies their height. A segment
        // that gives a null edge is left out and the walk goes on to the next one.
        const TopoDS_Edge edge = bulgeSegmentEdge(a, b, bulge, p.elevation());
        if (!edge.IsNull()) edges.push_back(edge);
        return true;
    });
}

void shapeEdges(const Shape2d& shape, std::vector<TopoDS_Edge>& edges) {
    // The loops are joined end to end in one list, so callers can't tell from it where one loop
    // stops and the next begins.
    for (const ShapeLoop& loop : shapeLoops(shape))
        edges.insert(edges.end(), loop.edges.begin(), loop.edges.end());
}

// A circle, or an arc counter-clockwise about +Z over the same points as the circle's span
// from first to last (the ends swap when the circle's axis points down).
AcDbCurve* arcFromCircle(const gp_Circ& circ, double first, double last) {
    const gp_Pnt c = circ.Location();
    const bool up = circ.Axis().Direction().Z() >= 0.0;
    const bool full = last - first >= kTwoPi - kComputedFullTurn;
    if (full) {
        return new AcDbCircle(fromPnt(c), AcGeVector3d(0.0, 0.0, 1.0), circ.Radius());
    }
    Handle(Geom_Circle) g = new Geom_Circle(circ);
    // The parameters count from the circle's own X axis, which may point anywhere, while the arc
    // needs angles from the world's X. So the angles are measured from the end points. For a
    // circle facing down with its X along +X, parameters 0 to pi/2 end at angles 0 and -pi/2;
    // swapped, the arc runs from -pi/2 to 0 over the same quarter.
    const gp_Pnt p = g->Value(first), q = g->Value(last);
    const double ap = std::atan2(p.Y() - c.Y(), p.X() - c.X());
    const double aq = std::atan2(q.Y() - c.Y(), q.X() - c.X());
    return up ? new AcDbArc(fromPnt(c), circ.Radius(), ap, aq)
              : new AcDbArc(fromPnt(c), circ.Radius(), aq, ap);
}

AcDbCurve* ellipseFromCurve(const gp_Elips& el, double first, double last) {
    const gp_Dir n = el.Axis().Direction();
    const gp_Dir x = el.XAxis().Direction();
    const AcGeVector3d major = fromDir(x) * el.MajorRadius();
    const double ratio = el.MinorRadius() / el.MajorRadius();
    const bool full = last - first >= kTwoPi - kComputedFullTurn;
    if (n.Z() >= 0.0) {
        if (full) return new AcDbEllipse(fromPnt(el.Location()), fromDir(n), major, ratio);
        return new AcDbEllipse(fromPnt(el.Location()), fromDir(n), major, ratio, first, last);
    }
    // Seen from +Z the curve runs clockwise: the same points are center + cos(-t) major +
    // sin(-t) (-minor), counter-clockwise about the flipped normal for t' = -t.
    const AcGeVector3d up = -fromDir(n);
    if (full) return new AcDbEllipse(fromPnt(el.Location()), up, major, ratio);
    // Negating the parameters also reverses their order, so last comes first: a span from 0 to
    // pi/2 becomes -pi/2 to 0.
    return new AcDbEllipse(fromPnt(el.Location()), up, major, ratio, -last, -first);
}

AcDbCurve* splineFromCurve(Handle(Geom_BSplineCurve) curve, double first, double last) {
    // The calls below change the curve in place. Working on a copy keeps the geometry behind the
    // caller's handle, which the edge may share, as it was.
    curve = Handle(Geom_BSplineCurve)::DownCast(curve->Copy());
    // A periodic curve stores fewer poles than its flat knot list calls for. The spline below is
    // declared non-periodic, so the curve has to be opened first.
    if (curve->IsPeriodic()) curve->SetNotPeriodic();
    // The curve is cut only when the edge uses less than all of it. The tolerance grows with the
    // span, so rounding in the edge's range doesn't trigger a needless cut.
    const double tol = kRelativeRounding * std::max(1.0, std::abs(last - first));
    if (first > curve->FirstParameter() + tol || last < curve->LastParameter() - tol)
        curve->Segment(first, last);
    AcGePoint3dArray points;
    AcGeDoubleArray knots, weights;
    for (int i = 1; i <= curve->NbPoles(); ++i) {
        points.append(fromPnt(curve->Pole(i)));
        if (curve->IsRational()) weights.append(curve->Weight(i));
    }
    // The kernel stores distinct knots with multiplicities, the entity a flat list. A cubic with 4
    // poles and knots 0 and 1, each of multiplicity 4, gives 0 0 0 0 1 1 1 1: 8 knots, the poles
    // plus the degree plus 1.
    for (int i = 1; i <= curve->NbKnots(); ++i)
        for (int m = 0; m < curve->Multiplicity(i); ++m) knots.append(curve->Knot(i));
    // Tested after the cut, so an open piece of a closed curve isn't marked closed.
    const bool closed = curve->StartPoint().Distance(curve->EndPoint()) <= kKernelPrecision;
    return new AcDbSpline(curve->Degree(), curve->IsRational(), closed, false, points, knots,
                          weights);
}

}  // namespace

std::vector<TopoDS_Edge> entityEdges(const AcDbEntity& entity, double unboundedReach) {
    std::vector<TopoDS_Edge> edges;
    // The casts are tried in turn and the first match fills the list; an entity that matches none
    // leaves it empty. The try covers them all, so a kernel exception in any builder ends in an
    // empty list, not a partial one.
    try {
        if (const AcDbLine* line = AcDbLine::cast(&entity)) {
            lineEdges(line->startPoint(), line->endPoint(), edges);
        } else if (const AcDbXline* xline = AcDbXline::cast(&entity)) {
            // The direction is brought to unit length before scaling, so the reach is a true
            // distance. A reach of 1000 gives an edge 2000 long with the base point in its middle.
            const AcGeVector3d d = xline->unitDir().normal() * unboundedReach;
            lineEdges(xline->basePoint() - d, xline->basePoint() + d, edges);
        } else if (const AcDbRay* ray = AcDbRay::cast(&entity)) {
            const AcGeVector3d d = ray->unitDir().normal() * unboundedReach;
            lineEdges(ray->basePoint(), ray->basePoint() + d, edges);
        } else if (const AcDbCircle* circle = AcDbCircle::cast(&entity)) {
            circleEdges(*circle, edges);
        } else if (const AcDbArc* arc = AcDbArc::cast(&entity)) {
            arcEdges(*arc, edges);
        } else if (const AcDbEllipse* ellipse = AcDbEllipse::cast(&entity)) {
            ellipseEdges(*ellipse, edges);
        } else if (const AcDbSpline* spline = AcDbSpline::cast(&entity)) {
            splineEdges(*spline, edges);
        } else if (const AcDbPolyline* polyline = AcDbPolyline::cast(&entity)) {
            polylineEdges(*polyline, edges);
        } else if (const AcDbRegion* region = AcDbRegion::cast(&entity)) {
            shapeEdges(region->shape(), edges);
        } else if (const AcDbHatch* hatch = AcDbHatch::cast(&entity)) {
            shapeEdges(hatch->shape(), edges);
        }
    } catch (const Standard_Failure&) {
        // Degenerate data (a zero-length axis, a bad knot vector) makes no edges.
        edges.clear();
    }
    return edges;
}

AcDbCurve* curveFromEdge(const TopoDS_Edge& edge) {
    double first = 0.0, last = 0.0;
    Handle(Geom_Curve) curve = edgeCurve3d(edge, first, last);
    if (curve.IsNull()) return nullptr;
    while (auto trimmed = Handle(Geom_TrimmedCurve)::DownCast(curve)) curve = trimmed->BasisCurve();
    try {
        if (Handle(Geom_Line)::DownCast(curve)) {
            // The underlying line is infinite, so the ends come from the edge.
            return new AcDbLine(fromPnt(edgeStartPoint(edge)), fromPnt(edgeEndPoint(edge)));
        }
        if (auto circle = Handle(Geom_Circle)::DownCast(curve))
            return arcFromCircle(circle->Circ(), first, last);
        if (auto ellipse = Handle(Geom_Ellipse)::DownCast(curve))
            return ellipseFromCurve(ellipse->Elips(), first, last);
        Handle(Geom_BSplineCurve) spline = Handle(Geom_BSplineCurve)::DownCast(curve);
        // Any other kind of curve, such as a Bezier, has no host entity of its own and is turned
        // into a B-spline first.
        if (spline.IsNull()) spline = GeomConvert::CurveToBSplineCurve(curve);
        if (spline.IsNull()) return nullptr;
        return splineFromCurve(spline, first, last);
    } catch (const Standard_Failure&) {
        // A curve the kernel can't convert or cut gives null, the same answer as an edge without a
        // curve, so callers have one failure to check.
        return nullptr;
    }
}

}  // namespace cadhost
