// The scan-line probing's point handling: thinning of the cut points, the crossing-parity
// inside test, and the covered test of an empty set.
#include <gtest/gtest.h>

#include <vector>

#include "ModuleSession.h"
#include "divide/RegionInfo.h"
#include "editor/HostCalls.h"

namespace {

using moduletest::Session;

// probeSpans thins in place before it looks at spans; with spans shorter than two probe steps
// nothing is probed, so the thinning shows alone.
struct ThinCase {
    const char* name;
    std::vector<double> ys;  // sorted cut points on the scan line x = 0
    int left;                // points left after the thinning
};

// Shows the case by its name in test listings.
void PrintTo(const ThinCase& c, std::ostream* os) {
    *os << c.name;
}

class ProbeSpansThinningTest : public ::testing::TestWithParam<ThinCase> {};

TEST_P(ProbeSpansThinningTest, MergesNeighboursWithinTolerance) {
    Session session;
    CRegionInfo info;
    info.probeStep = 10.0;  // every span here is shorter: nothing is probed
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
        // 0.0001 - 0 is exactly the tolerance: merged (at most the tolerance).
        ThinCase{"ExactlyToleranceApartMerged", {0.0, 0.0001}, 1},
        ThinCase{"JustOverToleranceKept", {0.0, 0.00011}, 2},
        // The point that moves down is not compared again: three close points leave two.
        ThinCase{"ThreeWithinToleranceLeaveTwo", {0.0, 0.00004, 0.00008}, 2},
        ThinCase{"FourWithinToleranceLeaveTwo", {0.0, 0.00002, 0.00004, 0.00006}, 2},
        ThinCase{"SeparatePairsEachMerged", {0.0, 0.00005, 1.0, 1.00005}, 2},
        ThinCase{"FarApartKept", {0.0, 1.0, 2.0}, 3}, ThinCase{"Single", {3.0}, 1},
        ThinCase{"None", {}, 0}),
    [](const ::testing::TestParamInfo<ThinCase>& info) { return std::string(info.param.name); });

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

// Crossings of the ray closer than 0.0001 are one crossing: a sliver region narrower than
// that counts as crossed once, so a point left of it is taken to be inside.
struct SliverCase {
    const char* name;
    double width;
    bool inside;
};

// Shows the case by its name in test listings.
void PrintTo(const SliverCase& c, std::ostream* os) {
    *os << c.name;
}

class IsInsideSliverTest : public ::testing::TestWithParam<SliverCase> {};

TEST_P(IsInsideSliverTest, MergesCrossingsCloserThanTolerance) {
    Session session;
    const double w = GetParam().width;
    const AcDbObjectId sliver = session.addPolygonRegion({{0, 0}, {w, 0}, {w, 10}, {0, 10}});
    CRegionInfo info;
    info.extentsMax = AcGePoint2d(w, 10.0);
    info.probeStep = 0.5;
    AcDbEntity* region = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(region, sliver, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(info.isInside(region, AcGePoint3d(-1.0, 5.0, 0.0)), GetParam().inside);
    region->close();
}

// Widths kept a fifth of the tolerance away from it, so the host's rounding of the crossing
// points cannot move a case across.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsInsideSliverTest,
    ::testing::Values(SliverCase{"WiderThanToleranceTwoCrossings", 0.00012, false},
                      SliverCase{"NarrowerThanToleranceOneCrossing", 0.00008, true}),
    [](const ::testing::TestParamInfo<SliverCase>& info) { return std::string(info.param.name); });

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
