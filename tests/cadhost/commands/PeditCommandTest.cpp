// PEDIT turning a spline into a polyline as the module asks for it (entity name, then three
// empty replies): the polyline replaces the spline and keeps its area within the stated
// tolerance; lines and arcs are turned too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_Curve.hxx>
#include <TopoDS_Face.hxx>

#include "cadhost/commands/CommandDrawing.h"
#include "geometry/EdgeCurves.h"
#include "geometry/EntityEdges.h"

namespace {

using commandtest::className;
using commandtest::CommandDrawing;
using commandtest::kPi;
using commandtest::Reading;

// A quadratic rational B-spline that is exactly the ellipse x²/a² + y²/b² = 1 (a circle when
// a = b): nine control points on the bounding box, corner weights sqrt(1/2).
AcDbSpline* rationalEllipse(double a, double b) {
    const double w = std::sqrt(0.5);
    const double corners[9][3] = {{a, 0, 1},   {a, b, w},  {0, b, 1},  {-a, b, w}, {-a, 0, 1},
                                  {-a, -b, w}, {0, -b, 1}, {a, -b, w}, {a, 0, 1}};
    AcGePoint3dArray points;
    AcGeDoubleArray weights, knots;
    for (const auto& c : corners) {
        points.append(AcGePoint3d(c[0], c[1], 0));
        weights.append(c[2]);
    }
    for (double k : {0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4}) knots.append(k);
    return new AcDbSpline(2, true, false, false, points, knots, weights);
}

// The distance from a point near the ellipse to it, to first order: |F| / |grad F| for
// F = x²/a² + y²/b² - 1.
double distanceToEllipse(double x, double y, double a, double b) {
    const double f = x * x / (a * a) + y * y / (b * b) - 1.0;
    return std::fabs(f) / std::hypot(2 * x / (a * a), 2 * y / (b * b));
}

struct SplineCase {
    const char* name;
    double a, b;
    const wchar_t* precision;  // the reply to the precision prompt; empty for the default
    // The largest allowed area error: the polyline stays within the precision's distance
    // (10^-p of the extents' diagonal) of the curve, so the area moves by at most that
    // distance times the perimeter (below 2 pi a).
    double distance;
};

void PrintTo(const SplineCase& c, std::ostream* os) {
    *os << c.name;
}

class SplineToPolyline : public testing::TestWithParam<SplineCase> {};

TEST_P(SplineToPolyline, ModuleCallReplacesTheSplineByAnAreaTrueClosedPolyline) {
    const SplineCase& c = GetParam();
    CommandDrawing d;
    const AcDbObjectId spline = d.add(rationalEllipse(c.a, c.b));
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, spline), Acad::eOk);
    ASSERT_EQ(
        acedCommand(RTSTR, L".PEDIT", RTENAME, name, RTSTR, L"", RTSTR, c.precision, RTSTR, L"", 0),
        RTNORM)
        << d.transcript();
    const std::vector<AcDbObjectId> left = d.entities();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(spline.isErased());
    Reading<AcDbPolyline> polyline(left[0]);
    ASSERT_TRUE(polyline) << className(left[0]);
    EXPECT_TRUE(polyline->isClosed());
    double area = 0.0;
    ASSERT_EQ(polyline->getArea(area), Acad::eOk);
    const double exact = kPi * c.a * c.b;
    EXPECT_NEAR(area, exact, c.distance * 2 * kPi * c.a);
    // Every vertex lies on the ellipse, and every segment's middle within the distance.
    const unsigned int count = polyline->numVerts();
    for (unsigned int i = 0; i < count; ++i) {
        AcGePoint2d p, q;
        double bulge = 0.0;
        polyline->getPointAt(i, p);
        polyline->getPointAt((i + 1) % count, q);
        polyline->getBulgeAt(i, bulge);
        EXPECT_NEAR(std::hypot(p.x / c.a, p.y / c.b), 1.0, 1e-12) << "vertex " << i;
        // The arc's middle: the chord's middle moved right of the chord by the sagitta.
        const double dx = q.x - p.x, dy = q.y - p.y;
        const double sagitta = bulge / 2.0;
        const double mx = (p.x + q.x) / 2 + dy * sagitta, my = (p.y + q.y) / 2 - dx * sagitta;
        EXPECT_LE(distanceToEllipse(mx, my, c.a, c.b), c.distance) << "segment " << i;
    }
}

// The extents' diagonal is 2 sqrt(a² + b²).
const SplineCase kSplines[] = {
    // Arcs fit a circle exactly: only rounding is left.
    {"CircleAtDefaultPrecision", 10, 10, L"", 1e-10 * 2 * std::sqrt(200.0)},
    {"EllipseAtDefaultPrecision", 10, 5, L"", 1e-10 * 2 * std::sqrt(125.0)},
    {"EllipseAtPrecision4", 10, 5, L"4", 1e-4 * 2 * std::sqrt(125.0)},
    {"LargeFlatEllipse", 1000, 50, L"", 1e-10 * 2 * std::sqrt(1000.0 * 1000 + 50 * 50)},
};

INSTANTIATE_TEST_SUITE_P(Commands, SplineToPolyline, testing::ValuesIn(kSplines),
                         [](const testing::TestParamInfo<SplineCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(PeditCommand, HostAsksBeforeTurningASpline) {
    CommandDrawing d;
    d.add(rationalEllipse(3, 2));
    ASSERT_TRUE(d.run(L"PEDIT\n3,0\n\n\n\n")) << d.transcript();
    EXPECT_TRUE(d.said(L"Object selected is not a polyline")) << d.transcript();
    EXPECT_TRUE(d.said(L"Do you want to turn it into one? <Y>")) << d.transcript();
    EXPECT_TRUE(d.said(L"Specify a precision <10>:")) << d.transcript();
    EXPECT_EQ(className(d.entities().at(0)), L"AcDbPolyline");
}

TEST(PeditCommand, NoKeepsTheSpline) {
    CommandDrawing d;
    const AcDbObjectId spline = d.add(rationalEllipse(3, 2));
    d.run(L"PEDIT\n3,0\nN\n");
    EXPECT_EQ(d.entities(), std::vector<AcDbObjectId>{spline});
}

// A quarter circle arc of radius 2 becomes a two-vertex polyline with bulge tan(pi/8).
TEST(PeditCommand, ArcBecomesAPolylineWithItsBulge) {
    CommandDrawing d;
    ASSERT_TRUE(d.run(L"ARC\nC\n0,0\n2,0\n0,2\nPEDIT\n2,0\n\n\n")) << d.transcript();
    Reading<AcDbPolyline> polyline(d.entities().at(0));
    ASSERT_TRUE(polyline);
    ASSERT_EQ(polyline->numVerts(), 2u);
    double bulge = 0.0;
    polyline->getBulgeAt(0, bulge);
    EXPECT_NEAR(bulge, std::tan(kPi / 8), 1e-12);
}

TEST(PeditCommand, CloseAndReverseKeepTheArea) {
    CommandDrawing d;
    // A 10-square whose right side is a half circle bulging out, drawn without its left
    // side, then closed and reversed: area 100 + 25 pi / 2.
    ASSERT_TRUE(d.run(L"PLINE\n0,0\n10,0\nA\nS\n15,5\n10,10\nL\n0,10\n\nPEDIT\n5,0\nC\nR\n\n"))
        << d.transcript();
    Reading<AcDbPolyline> polyline(d.entities().at(0));
    ASSERT_TRUE(polyline);
    EXPECT_TRUE(polyline->isClosed());
    double area = 0.0;
    ASSERT_EQ(polyline->getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 100 + 12.5 * kPi, 1e-9);
    AcGePoint2d first;
    polyline->getPointAt(0, first);
    EXPECT_NEAR(first.y, 10.0, 1e-12);  // reversed: the old last vertex comes first
    double bulge = 0.0;
    polyline->getBulgeAt(1, bulge);  // (10,10) back over the half circle to (10,0)
    EXPECT_NEAR(bulge, -1.0, 1e-12);
}

}  // namespace

namespace {

// The exact area inside a closed spline: Open CASCADE's surface integral over the face that
// the spline's own edge bounds, to a relative precision of 1e-12.
double kernelArea(const AcDbSpline& spline) {
    const std::vector<TopoDS_Edge> edges = cadhost::entityEdges(spline, 0.0);
    if (edges.size() != 1) return -1.0;
    BRepBuilderAPI_MakeWire wire(edges[0]);
    if (!wire.IsDone()) return -1.0;
    BRepBuilderAPI_MakeFace face(wire.Wire(), true);
    if (!face.IsDone()) return -1.0;
    GProp_GProps properties;
    BRepGProp::SurfaceProperties(face.Face(), properties, 1e-12);
    return std::fabs(properties.Mass());
}

// A closed fit-point spline through eight points near a circle of radius 10, turned by the
// host's SPLINE and PEDIT commands; its polyline's area against the kernel's exact one.
TEST(PeditCommand, FitPointSplineKeepsTheKernelsArea) {
    CommandDrawing d;
    ASSERT_TRUE(d.run(L"SPLINE\n10,0\n7,7\n0,10\n-7,7\n-10,0\n-7,-7\n0,-10\n7,-7\nC\n\n"))
        << d.transcript();
    const AcDbObjectId splineId = d.entities().at(0);
    double exact = -1.0;
    {
        Reading<AcDbSpline> spline(splineId);
        ASSERT_TRUE(spline);
        exact = kernelArea(*spline);
    }
    ASSERT_GT(exact, 0.9 * kPi * 100);  // a round shape of radius about 10
    ASSERT_TRUE(d.run(L"PEDIT\n-10,0\n\n\n\n")) << d.transcript();
    Reading<AcDbPolyline> polyline(d.entities().at(0));
    ASSERT_TRUE(polyline);
    double area = 0.0;
    ASSERT_EQ(polyline->getArea(area), Acad::eOk);
    // The curve stays inside a 21-wide square: diagonal under 2 sqrt(2) 10.5, perimeter under
    // 4 times 21; the polyline stays within 1e-10 of the diagonal of it.
    const double distance = 1e-10 * 2 * std::sqrt(2.0) * 10.5;
    EXPECT_NEAR(area, exact, distance * 4 * 21);
}

// Two routes to the area of one closed fit-point spline: the region made from a copy of it,
// and the polyline PEDIT makes of it; the same bound as above.
TEST(PeditCommand, PolylineAreaAgreesWithTheRegionOfTheSameSpline) {
    CommandDrawing d;
    ASSERT_TRUE(
        d.run(L"SPLINE\n10,0\n7,7\n0,10\n-7,7\n-10,0\n-7,-7\n0,-10\n7,-7\nC\n\n"
              L"COPY\nL\n\n0,0\n20,0\n\nREGION\nL\n\nPEDIT\n-10,0\n\n\n\n"))
        << d.transcript();
    const std::vector<AcDbObjectId> left = d.entities();
    ASSERT_EQ(left.size(), 2u);
    double regionArea = 0.0, polylineArea = 0.0;
    {
        Reading<AcDbRegion> region(left[0]);
        ASSERT_TRUE(region);
        ASSERT_EQ(region->getArea(regionArea), Acad::eOk);
    }
    Reading<AcDbPolyline> polyline(left[1]);
    ASSERT_TRUE(polyline);
    ASSERT_EQ(polyline->getArea(polylineArea), Acad::eOk);
    const double distance = 1e-10 * 2 * std::sqrt(2.0) * 10.5;
    EXPECT_NEAR(polylineArea, regionArea, distance * 4 * 21);
}

// An open spline becomes an open polyline from the spline's start to its end.
TEST(PeditCommand, OpenSplineBecomesAnOpenPolylineWithTheSameEnds) {
    CommandDrawing d;
    ASSERT_TRUE(d.run(L"SPLINE\n0,0\n5,5\n10,0\n\n\n\nPEDIT\n0,0\n\n\n\n")) << d.transcript();
    Reading<AcDbPolyline> polyline(d.entities().at(0));
    ASSERT_TRUE(polyline);
    EXPECT_FALSE(polyline->isClosed());
    ASSERT_GE(polyline->numVerts(), 2u);
    AcGePoint2d first, last;
    polyline->getPointAt(0, first);
    polyline->getPointAt(polyline->numVerts() - 1, last);
    EXPECT_NEAR(first.distanceTo(AcGePoint2d(0, 0)), 0.0, 1e-9);
    EXPECT_NEAR(last.distanceTo(AcGePoint2d(10, 0)), 0.0, 1e-9);
}

}  // namespace

namespace {

// One polyline segment, from its vertex and bulge to the next vertex.
struct Segment {
    AcGePoint2d from, to;
    double bulge;
};

std::vector<Segment> segmentsOf(const AcDbPolyline& polyline) {
    std::vector<Segment> segments;
    const unsigned int count = polyline.numVerts();
    const unsigned int last = polyline.isClosed() ? count : count - 1;
    for (unsigned int i = 0; i < last; ++i) {
        Segment s;
        polyline.getPointAt(i, s.from);
        polyline.getPointAt((i + 1) % count, s.to);
        polyline.getBulgeAt(i, s.bulge);
        segments.push_back(s);
    }
    return segments;
}

// The point at the fraction f of the segment's sweep: in the chord's frame, x = r sin(phi)
// along the chord from its middle and the sagitta's share across it, written with products of
// sines so that it does not cancel for small bulges.
AcGePoint2d pointOnSegment(const Segment& s, double f) {
    const double theta = 4.0 * std::atan(s.bulge);
    const double dx = s.to.x - s.from.x, dy = s.to.y - s.from.y;
    const double c = std::hypot(dx, dy);
    double x = (f - 0.5) * c, y = 0.0;
    if (theta != 0.0) {
        const double phi = (f - 0.5) * theta, half = theta / 2.0;
        x = c * std::sin(phi) / (2.0 * std::sin(half));
        y = -c * std::sin((half + phi) / 2.0) * std::sin((half - phi) / 2.0) / std::sin(half);
    }
    // x along the chord, y to its left.
    return {(s.from.x + s.to.x) / 2.0 + (x * dx - y * dy) / c,
            (s.from.y + s.to.y) / 2.0 + (x * dy + y * dx) / c};
}

// The distance from q to the segment, in long double: the circle's centre and radius from the
// bulge, the radial distance where q lies in the arc's sector, else the nearer end.
long double distanceToSegment(const Segment& s, const AcGePoint2d& q) {
    using L = long double;
    const L ax = s.from.x, ay = s.from.y, bx = s.to.x, by = s.to.y, qx = q.x, qy = q.y;
    const L ends = std::min(std::hypot(qx - ax, qy - ay), std::hypot(qx - bx, qy - by));
    const L cx = bx - ax, cy = by - ay, c = std::hypot(cx, cy);
    if (s.bulge == 0.0) {
        const L t = ((qx - ax) * cx + (qy - ay) * cy) / (c * c);
        if (t < 0 || t > 1) return ends;
        return std::fabs((qx - ax) * cy - (qy - ay) * cx) / c;
    }
    const L theta = 4 * std::atan(static_cast<L>(s.bulge));
    const L offset = c / 2 / std::tan(theta / 2);  // the centre left of the chord's middle
    const L ox = (ax + bx) / 2 - cy / c * offset, oy = (ay + by) / 2 + cx / c * offset;
    const L radius = std::hypot(ax - ox, ay - oy);
    const L ux = ax - ox, uy = ay - oy, vx = bx - ox, vy = by - oy, wx = qx - ox, wy = qy - oy;
    const L sign = theta > 0 ? 1 : -1;
    const bool inSector = sign * (ux * wy - uy * wx) >= 0 && sign * (wx * vy - wy * vx) >= 0;
    if (!inSector) return ends;
    return std::fabs(std::hypot(wx, wy) - radius);
}

struct Fit {
    double deviation;  // the largest distance between the spline and the polyline
    double size;       // the diagonal of the box of the spline's samples
    unsigned int vertices;
};

// Measures the polyline against the spline both ways: dense samples of the spline's own curve
// against the nearest segment, and points along every segment projected onto the curve by the
// kernel.
Fit measureFit(const AcDbSpline& spline, const AcDbPolyline& polyline) {
    const std::vector<Segment> segments = segmentsOf(polyline);
    std::vector<TopoDS_Edge> edges = cadhost::entityEdges(spline, 0.0);
    Fit fit{0.0, 0.0, polyline.numVerts()};
    if (edges.size() != 1 || segments.empty()) return {HUGE_VAL, 0.0, fit.vertices};
    double first = 0.0, last = 0.0;
    const Handle(Geom_Curve) curve = cadhost::edgeCurve3d(edges[0], first, last);
    if (curve.IsNull()) return {HUGE_VAL, 0.0, fit.vertices};

    // Each segment's box, to pass over those far from a sample.
    struct Box {
        double x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    for (const Segment& s : segments) {
        const double sagitta = std::fabs(s.bulge) * s.from.distanceTo(s.to);
        boxes.push_back({std::min(s.from.x, s.to.x) - sagitta, std::min(s.from.y, s.to.y) - sagitta,
                         std::max(s.from.x, s.to.x) + sagitta,
                         std::max(s.from.y, s.to.y) + sagitta});
    }
    const int samples = std::max(20000, 64 * static_cast<int>(segments.size()));
    std::vector<AcGePoint2d> points;
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (int k = 0; k <= samples; ++k) {
        const gp_Pnt p = curve->Value(first + (last - first) * k / samples);
        points.emplace_back(p.X(), p.Y());
        x0 = std::min(x0, p.X()), y0 = std::min(y0, p.Y());
        x1 = std::max(x1, p.X()), y1 = std::max(y1, p.Y());
    }
    fit.size = std::hypot(x1 - x0, y1 - y0);
    // The samples run along the segments: the nearest is looked for beside the last one's,
    // and among all where none there is within the bound.
    const size_t n = segments.size();
    size_t at = 0;
    for (const AcGePoint2d& q : points) {
        long double nearest = HUGE_VALL;
        for (size_t d = 0; d <= 8; ++d) {
            for (const size_t i : {(at + d) % n, (at + n - d % n) % n}) {
                const long double distance = distanceToSegment(segments[i], q);
                if (distance < nearest) nearest = distance, at = i;
            }
        }
        if (nearest > 1e-10 * fit.size) {
            for (size_t i = 0; i < n; ++i) {
                const Box& b = boxes[i];
                const double gap = std::max({b.x0 - q.x, q.x - b.x1, b.y0 - q.y, q.y - b.y1, 0.0});
                if (gap >= nearest) continue;
                const long double distance = distanceToSegment(segments[i], q);
                if (distance < nearest) nearest = distance, at = i;
            }
        }
        fit.deviation = std::max(fit.deviation, static_cast<double>(nearest));
    }

    GeomAPI_ProjectPointOnCurve projection;
    projection.Init(curve, first, last);
    for (const Segment& s : segments) {
        for (int k = 1; k < 8; ++k) {
            const AcGePoint2d q = pointOnSegment(s, k / 8.0);
            projection.Perform(gp_Pnt(q.x, q.y, 0.0));
            if (projection.NbPoints() == 0) return {HUGE_VAL, fit.size, fit.vertices};
            fit.deviation = std::max(fit.deviation, projection.LowerDistance());
        }
    }
    return fit;
}

// A spline drawn by the SPLINE command through the points, scaled and moved, open or closed.
struct FitCase {
    const char* name;
    std::vector<AcGePoint2d> points;
    bool closed;
    double scale;
    AcGeVector2d offset;
    // The most vertices the polyline may take: arcs follow a spline with few, where straight
    // segments at this distance would need thousands.
    unsigned int mostVertices;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

std::wstring splineScript(const FitCase& c) {
    std::wstring script = L"SPLINE\n";
    for (const AcGePoint2d& p : c.points) {
        wchar_t line[96];
        std::swprintf(line, 96, L"%.17g,%.17g\n", p.x * c.scale + c.offset.x,
                      p.y * c.scale + c.offset.y);
        script += line;
    }
    return script + (c.closed ? L"C\n\n" : L"\n\n\n");
}

class SplineFit : public testing::TestWithParam<FitCase> {};

// The polyline PEDIT makes at the default precision stays within 1e-10 of the spline's size
// of it, both ways.
TEST_P(SplineFit, PolylineFollowsTheSplineWithinATenBillionthOfItsSize) {
    const FitCase& c = GetParam();
    CommandDrawing d;
    ASSERT_TRUE(d.run(splineScript(c))) << d.transcript();
    const AcDbObjectId splineId = d.entities().at(0);
    std::unique_ptr<AcDbSpline> spline;
    {
        Reading<AcDbSpline> drawn(splineId);
        ASSERT_TRUE(drawn);
        spline.reset(AcDbSpline::cast(drawn->clone()));
    }
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, splineId), Acad::eOk);
    ASSERT_EQ(acedCommand(RTSTR, L".PEDIT", RTENAME, name, RTSTR, L"", RTSTR, L"", RTSTR, L"", 0),
              RTNORM)
        << d.transcript();
    Reading<AcDbPolyline> polyline(d.entities().at(0));
    ASSERT_TRUE(polyline) << className(d.entities().at(0));
    EXPECT_EQ(polyline->isClosed(), c.closed);
    const Fit fit = measureFit(*spline, *polyline);
    EXPECT_LE(fit.deviation, 1e-10 * fit.size) << fit.deviation / fit.size << " of the size";
    EXPECT_LE(fit.vertices, c.mostVertices);
}

const std::vector<AcGePoint2d> kArch = {{0, 0}, {2.5, 3}, {5, 4}, {7.5, 3}, {10, 0}};
const std::vector<AcGePoint2d> kBlob = {{10, 0},  {7, 8},   {0, 11}, {-8, 6},
                                        {-10, 0}, {-6, -7}, {0, -9}, {8, -5}};
// A hairpin: two long legs 0.4 apart joined by a turn of radius about 0.2.
const std::vector<AcGePoint2d> kHairpin = {{0, 0},    {10, 0},   {20, 0}, {20.2, 0.2},
                                           {20, 0.4}, {10, 0.4}, {0, 0.4}};

const FitCase kFitCases[] = {
    {"OpenArch", kArch, false, 1, {0, 0}, 2000},
    {"ClosedBlob", kBlob, true, 1, {0, 0}, 3000},
    {"TightHairpin", kHairpin, false, 1, {0, 0}, 4000},
    {"BlobFarFromTheOrigin", kBlob, true, 1, {40000, -30000}, 3000},
    {"BlobScaledDown1e3", kBlob, true, 1e-3, {0, 0}, 3000},
    {"ArchScaledUp1e3", kArch, false, 1e3, {0, 0}, 2000},
};

INSTANTIATE_TEST_SUITE_P(Commands, SplineFit, testing::ValuesIn(kFitCases),
                         [](const testing::TestParamInfo<FitCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
