// PEDIT turning a spline into a polyline as the module asks for it (entity name, then three
// empty replies): the polyline replaces the spline and keeps its area within the stated
// tolerance; lines and arcs are turned too.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS_Face.hxx>

#include "cadhost/commands/CommandDrawing.h"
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
    // (10^(3-p) of the extents' diagonal) of the curve, so the area moves by at most that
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
    {"CircleAtDefaultPrecision", 10, 10, L"", 1e-7 * 2 * std::sqrt(200.0)},
    {"EllipseAtDefaultPrecision", 10, 5, L"", 1e-7 * 2 * std::sqrt(125.0)},
    {"EllipseAtPrecision4", 10, 5, L"4", 1e-1 * 2 * std::sqrt(125.0)},
    {"LargeFlatEllipse", 1000, 50, L"", 1e-7 * 2 * std::sqrt(1000.0 * 1000 + 50 * 50)},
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
    // 4 times 21; the polyline stays within 1e-7 of the diagonal of it.
    const double distance = 1e-7 * 2 * std::sqrt(2.0) * 10.5;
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
    const double distance = 1e-7 * 2 * std::sqrt(2.0) * 10.5;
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
