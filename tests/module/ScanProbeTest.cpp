// The scan-line probing's point handling: thinning of the cut points, the crossing-parity
// inside test, and the covered test of an empty set.
#include <gtest/gtest.h>

#include <vector>

#include "ModuleSession.h"
#include "divide/PointSort.h"
#include "divide/RegionInfo.h"
#include "host/EntityHelpers.h"
#include "os/HostCalls.h"

namespace {

using moduletest::Session;

// probeSpans thins in place before it looks at spans; without a region no span is inside, so
// the thinning shows alone.
struct ThinCase {
    const char* name;
    std::vector<double> ys;  // sorted cut points on the scan line x = 0
    int left;                // points left after the thinning
    double size = 1e4;       // of the region: what rounding leaves scales with it
};

// Shows the case by its name in test listings.
void PrintTo(const ThinCase& c, std::ostream* os) {
    *os << c.name;
}

class ProbeSpansThinningTest : public ::testing::TestWithParam<ThinCase> {};

TEST_P(ProbeSpansThinningTest, MergesNeighboursWithinTolerance) {
    Session session;
    CRegionInfo info;
    info.extentsMax = AcGePoint2d(GetParam().size, GetParam().size);
    info.probeStep = 0.5;
    AcGePoint3dArray points(0, 8);
    for (double y : GetParam().ys) points.append(AcGePoint3d(0.0, y, 0.0));
    ads_name left = {0, 0}, right = {0, 0};
    ASSERT_EQ(acedSSAdd(nullptr, nullptr, left), RTNORM);
    ASSERT_EQ(acedSSAdd(nullptr, nullptr, right), RTNORM);
    cadhost::resetHostCallCounts();
    EXPECT_TRUE(info.probeSpans(nullptr, 0.0, points, left, right));
    EXPECT_EQ(points.length(), GetParam().left);
    EXPECT_EQ(cadhost::hostCallCount("acedCmd"), 0);
    acedSSFree(left);
    acedSSFree(right);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeSpansThinningTest,
    ::testing::Values(
        // A vertex reported once for each of its edges, or a few units in the last place
        // apart: one point.
        ThinCase{"ReportedTwiceMerged", {0.0, 0.0}, 1},
        ThinCase{"UnitsInTheLastPlaceApartMerged", {1000.0, 1000.0 + 0x1p-40}, 1},
        // Two crossings a nanometre apart are two crossings, however large the region.
        ThinCase{"NanometreApartKept", {1000.0, 1000.000000001}, 2},
        ThinCase{"SmallRegionKeepsItsFeatures", {0.0, 1e-13}, 2, 1.0},
        // The point that moves down is not compared again: three copies leave two.
        ThinCase{"ThreeCopiesLeaveTwo", {5.0, 5.0, 5.0}, 2},
        ThinCase{"FourCopiesLeaveTwo", {5.0, 5.0, 5.0, 5.0}, 2},
        ThinCase{"SeparatePairsEachMerged", {0.0, 0.0, 1.0, 1.0}, 2},
        ThinCase{"FarApartKept", {0.0, 1.0, 2.0}, 3}, ThinCase{"Single", {3.0}, 1},
        ThinCase{"None", {}, 0}),
    [](const ::testing::TestParamInfo<ThinCase>& info) { return std::string(info.param.name); });

// probeSpans on real regions cut by a real scan line, as a trial of the search makes it: the
// areas traced beside the spans, summed per side, against the areas worked by hand.
struct SpanCase {
    const char* name;
    std::vector<AcGePoint2d> corners;  // the region, a polygon
    double x;                          // the scan line
    double left, right;                // the region's area left and right of it
};

// Shows the case by its name in test listings.
void PrintTo(const SpanCase& c, std::ostream* os) {
    *os << c.name;
}

double SumAndFree(ads_name set) {
    Adesk::Int32 count = 0;
    acedSSLength(set, &count);
    double sum = 0.0;
    for (Adesk::Int32 i = 0; i < count; ++i) {
        ads_name member;
        if (acedSSName(set, i, member) == RTNORM) sum += GetEntityArea(member);
    }
    acedSSFree(set);
    return sum;
}

class ProbeSpansTest : public ::testing::TestWithParam<SpanCase> {};

TEST_P(ProbeSpansTest, TracesEveryInsideSpanOnBothSides) {
    const SpanCase& c = GetParam();
    Session session;
    const AcDbObjectId regionId = session.addPolygonRegion(c.corners);
    CRegionInfo info;
    ASSERT_TRUE(info.loadFromId(regionId));
    info.probeStep = 0.5;  // three pixels of the host's first view

    AcDbEntity* region = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(region, regionId, AcDb::kForRead), Acad::eOk);
    AcDbLine* scanLine = new AcDbLine(AcGePoint3d(c.x, info.extentsMax.y + 0.5, 0.0),
                                      AcGePoint3d(c.x, info.extentsMin.y - 0.5, 0.0));
    AcGePoint3dArray cuts(0, 8);
    ASSERT_EQ(
        region->intersectWith(scanLine, AcDb::kOnBothOperands, AcGePlane::kXYPlane, cuts, 0, 0),
        Acad::eOk);
    SortPointsByY(cuts);
    AcDbObjectId scanLineId;
    ASSERT_EQ(AppendToModelSpace(scanLineId, scanLine, L"0"), Acad::eOk);
    info.setTraceScanLine(scanLineId);
    ads_name left = {0, 0}, right = {0, 0};
    ASSERT_EQ(acedSSAdd(nullptr, nullptr, left), RTNORM);
    ASSERT_EQ(acedSSAdd(nullptr, nullptr, right), RTNORM);
    EXPECT_TRUE(info.probeSpans(region, c.x, cuts, left, right));
    region->close();
    // Straight edges: exact up to rounding.
    EXPECT_NEAR(SumAndFree(left), c.left, 1e-9);
    EXPECT_NEAR(SumAndFree(right), c.right, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeSpansTest,
    ::testing::Values(
        // A bar exactly two probe steps high: its one span is probed on both sides.
        SpanCase{"SpanOfExactlyTwoSteps", {{0, 0}, {10, 0}, {10, 1}, {0, 1}}, 4.0, 4.0, 6.0},
        // Shorter spans are probed too, and their probes stay inside the bar.
        SpanCase{"SpanShorterThanOneStep", {{0, 0}, {10, 0}, {10, 0.3}, {0, 0.3}}, 4.0, 1.2, 1.8},
        // The line passes 0.1 beside a corner: the probe stops half-way to the edge.
        SpanCase{"CornerCloserThanAStep", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 9.9, 99.0, 1.0},
        // The line passes through the diamond's top and bottom vertices, each reported by
        // both its edges: one span.
        SpanCase{"ThroughVertices", {{0, 5}, {5, 0}, {10, 5}, {5, 10}}, 5.0, 25.0, 25.0},
        // A notch whose vertex touches the line from above: the touch is no crossing.
        SpanCase{"TouchingVertex", {{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 10}}, 5.0, 37.5, 37.5},
        // The line runs along the step's vertical edge: that span has the region on its left
        // only and is reached from the span below it.
        SpanCase{"AlongAVerticalEdge",
                 {{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}},
                 5.0,
                 50.0,
                 25.0}),
    [](const ::testing::TestParamInfo<SpanCase>& info) { return std::string(info.param.name); });

// isInside by parity along a ray to the right that ends one probe step past the extents.
struct InsideCase {
    const char* name;
    AcGePoint3d point;
    bool inside;
};

// Shows the case by its name in test listings.
void PrintTo(const InsideCase& c, std::ostream* os) {
    *os << c.name;
}

class IsInsideTest : public ::testing::TestWithParam<InsideCase> {};

// A 10 x 10 square with a 4 x 4 square hole at (5..9, 3..7), and a sliver 0.0001 wide at
// x = -2 .. -1.9999 standing apart.
TEST_P(IsInsideTest, CountsCrossingsOfTheRay) {
    Session session;
    const AcDbObjectId square = session.addPolygonRegion({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const AcDbObjectId hole = session.addPolygonRegion({{5, 3}, {9, 3}, {9, 7}, {5, 7}});
    session.subtract(square, hole);

    CRegionInfo info;
    info.extentsMax = AcGePoint2d(10.0, 10.0);
    info.probeStep = 0.5;
    AcDbEntity* region = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(region, square, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(info.isInside(region, GetParam().point), GetParam().inside);
    region->close();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IsInsideTest,
    ::testing::Values(InsideCase{"InsideSolidPart", {2, 5, 0}, true},
                      // The ray crosses the hole's two sides and the outer right side: odd.
                      InsideCase{"LeftOfHoleStillInside", {4, 5, 0}, true},
                      // Inside the hole: crosses the hole's right side and the outer side.
                      InsideCase{"InsideHole", {7, 5, 0}, false},
                      InsideCase{"RightOfHole", {9.5, 5, 0}, true},
                      InsideCase{"LeftOfRegion", {-1, 5, 0}, false},
                      InsideCase{"AboveRegion", {5, 11, 0}, false}),
    [](const ::testing::TestParamInfo<InsideCase>& info) { return std::string(info.param.name); });

TEST(IsInside, NoEntityIsOutside) {
    Session session;
    CRegionInfo info;
    info.probeStep = 0.5;
    EXPECT_FALSE(info.isInside(nullptr, AcGePoint3d(0, 0, 0)));
}

// A point beside the tip of a tall thin triangle: near the tip its two sides cross the
// horizontal ray a hair apart, two crossings however close, or too close to tell (a few units
// in the last place), when a slanted ray decides. The point is outside however thin the tip is.
struct TipCase {
    const char* name;
    double width;  // of the triangle at the ray's height
};

// Shows the case by its name in test listings.
void PrintTo(const TipCase& c, std::ostream* os) {
    *os << c.name;
}

class IsInsideTipTest : public ::testing::TestWithParam<TipCase> {};

TEST_P(IsInsideTipTest, PointBesideAThinTipIsOutside) {
    Session session;
    // Base 2 wide at y = 0, apex (1, 10): 2 (1 - y / 10) wide at height y.
    const AcDbObjectId triangle = session.addPolygonRegion({{0, 0}, {2, 0}, {1, 10}});
    CRegionInfo info;
    info.extentsMax = AcGePoint2d(2.0, 10.0);
    info.probeStep = 0.5;
    AcDbEntity* region = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(region, triangle, AcDb::kForRead), Acad::eOk);
    const double y = 10.0 * (1.0 - GetParam().width / 2.0);
    EXPECT_EQ(info.classifyPoint(region, AcGePoint3d(-1.0, y, 0.0)), PointPlace::Outside);
    EXPECT_EQ(info.classifyPoint(region, AcGePoint3d(1.0, 5.0, 0.0)), PointPlace::Inside);
    region->close();
}

INSTANTIATE_TEST_SUITE_P(Cases, IsInsideTipTest,
                         ::testing::Values(TipCase{"MicronWide", 1e-6},
                                           TipCase{"FiftyNanometresWide", 5e-8},
                                           TipCase{"UnitsInTheLastPlaceWide", 0x1p-50}),
                         [](const ::testing::TestParamInfo<TipCase>& info) {
                             return std::string(info.param.name);
                         });

// A line that touches a curve meets it once: an odd count that no parity can be read from.
// The horizontal line through a point level with the top of a circle r = 2 touches it there;
// another direction tells that the point left of it is outside.
TEST(ClassifyPoint, OddCrossingsAreNotCounted) {
    Session session;
    AcDbCircle* circle = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2.0);
    const AcDbObjectId disc = session.addRegion({circle});
    CRegionInfo info;
    ASSERT_TRUE(info.loadFromId(disc));
    AcDbEntity* region = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(region, disc, AcDb::kForRead), Acad::eOk);
    AcGePoint3dArray touch(0, 8);
    AcDbLine level(AcGePoint3d(-5, 2, 0), AcGePoint3d(5, 2, 0));
    ASSERT_EQ(
        region->intersectWith(&level, AcDb::kOnBothOperands, AcGePlane::kXYPlane, touch, 0, 0),
        Acad::eOk);
    EXPECT_EQ(touch.length(), 1) << "the host reports a touch once";
    EXPECT_EQ(info.classifyPoint(region, AcGePoint3d(-4, 2, 0)), PointPlace::Outside);
    EXPECT_EQ(info.classifyPoint(region, AcGePoint3d(0, 1.5, 0)), PointPlace::Inside);
    region->close();
}

TEST(IsCovered, EmptySetIsNotCoveredAndRunsNoCommand) {
    for (bool hasEllipse : {false, true}) {
        Session session;
        CRegionInfo info;
        info.hasEllipse = hasEllipse;
        info.probeStep = 0.5;
        ads_name set = {0, 0};
        ASSERT_EQ(acedSSAdd(nullptr, nullptr, set), RTNORM);
        cadhost::resetHostCallCounts();
        EXPECT_FALSE(info.isCovered(set, AcGePoint3d(1, 1, 0))) << "hasEllipse " << hasEllipse;
        EXPECT_EQ(cadhost::hostCallCount("acedCmd"), 0) << "hasEllipse " << hasEllipse;
        EXPECT_EQ(cadhost::hostCallCount("acedCommand"), 0) << "hasEllipse " << hasEllipse;
        acedSSFree(set);
    }
}

}  // namespace
