// Intersections on the XY plane, mode kOnBothOperands: scan lines against regions, curves,
// polylines and construction lines, checked against points worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "cadhost/geometry/GeometryShapes.h"

namespace geomtest {
namespace {

AcGePoint3d P(double x, double y) {
    return AcGePoint3d(x, y, 0);
}

// The points with neighbours closer than 0.0001 merged, as the module merges them.
std::vector<AcGePoint3d> merged(const AcGePoint3dArray& points, int from = 0) {
    std::vector<AcGePoint3d> out;
    for (int i = from; i < points.length(); ++i)
        if (out.empty() || out.back().distanceTo(points[i]) > 1e-4) out.push_back(points[i]);
    return out;
}

std::vector<AcGePoint3d> sortedByY(std::vector<AcGePoint3d> pts) {
    std::sort(pts.begin(), pts.end(),
              [](const AcGePoint3d& a, const AcGePoint3d& b) { return a.y < b.y; });
    return pts;
}

struct CutCase {
    const char* name;
    std::function<std::unique_ptr<AcDbEntity>()> make;  // the entity cut
    AcGePoint3d from, to;                               // the probe line
    std::vector<AcGePoint3d> expected;                  // sorted by y (then x)
    double tol;                                         // and why
};

std::ostream& operator<<(std::ostream& o, const CutCase& c) {
    return o << c.name;
}

std::unique_ptr<AcDbEntity> own(AcDbEntity* e) {
    return std::unique_ptr<AcDbEntity>(e);
}

const double kR3 = std::sqrt(3.0);

const CutCase kCutCases[] = {
    // Straight edges meet straight lines exactly; curves within the intersector's 1e-9.
    {"rectangle_region",
     [] { return own(rectangleRegion(0, 0, 4, 2).release()); },
     P(1, -10),
     P(1, 10),
     {P(1, 0), P(1, 2)},
     1e-9},
    {"circle_region",
     [] { return own(circleRegion(0, 0, 2).release()); },
     P(1, -10),
     P(1, 10),
     {P(1, -kR3), P(1, kR3)},
     1e-8},
    // Ring r 2 - r 1 cut at x = 0.5: y = +-sqrt(4 - 0.25) and +-sqrt(1 - 0.25).
    {"ring_region_four_points",
     [] { return own(withHole(circleRegion(0, 0, 2), circleRegion(0, 0, 1)).release()); },
     P(0.5, -10),
     P(0.5, 10),
     {P(0.5, -std::sqrt(3.75)), P(0.5, -std::sqrt(0.75)), P(0.5, std::sqrt(0.75)),
      P(0.5, std::sqrt(3.75))},
     1e-8},
    // Lines below, half an ellipse (semi-axes 5, 2) on top, a circular hole r 1 about (5, 3):
    // at x = 5 the bottom, the hole's bottom and top, and the ellipse's top.
    {"arch_region_with_hole",
     [] {
         AcDbLine bottom(P(0, 0), P(10, 0)), right(P(10, 0), P(10, 5)), left(P(0, 5), P(0, 0));
         AcDbEllipse top(P(5, 5), AcGeVector3d::kZAxis, AcGeVector3d(5, 0, 0), 0.4, 0.0, kPi);
         return own(
             withHole(regionOf({&bottom, &right, &top, &left}), circleRegion(5, 3, 1)).release());
     },
     P(5, -10),
     P(5, 10),
     {P(5, 0), P(5, 2), P(5, 4), P(5, 7)},
     1e-8},
    // (-1,0) to (1,0) with bulge 1: a half circle counter-clockwise, so below the chord.
    {"polyline_with_bulge",
     [] {
         return own(polygon({{-1, 0}, {1, 0}}, {1.0, 0.0}).release());
     },
     P(0.5, -10),
     P(0.5, 10),
     {P(0.5, -std::sqrt(0.75)), P(0.5, 0)},
     1e-8},
    {"line_stops_short",
     [] { return own(rectangleRegion(0, 0, 4, 2).release()); },
     P(1, 1),
     P(1, 10),
     {P(1, 2)},
     1e-9},
    // Ellipse semi-axes 3 and 1: at x = 1, y = +-sqrt(1 - 1/9).
    {"ellipse",
     [] {
         return own(
             new AcDbEllipse(P(0, 0), AcGeVector3d::kZAxis, AcGeVector3d(3, 0, 0), 1.0 / 3.0));
     },
     P(1, -10),
     P(1, 10),
     {P(1, -std::sqrt(8.0 / 9.0)), P(1, std::sqrt(8.0 / 9.0))},
     1e-8},
    // Quadratic Bezier (0,0) (2,4) (4,0): x = 4t, y = 8t(1-t); x = 1 at t = 1/4, y = 1.5.
    {"spline",
     [] {
         AcGePoint3dArray cps;
         for (auto p : {P(0, 0), P(2, 4), P(4, 0)}) cps.append(p);
         AcGeDoubleArray knots;
         for (double k : {0, 0, 0, 1, 1, 1}) knots.append(k);
         return own(new AcDbSpline(2, false, false, false, cps, knots, AcGeDoubleArray()));
     },
     P(1, -10),
     P(1, 10),
     {P(1, 1.5)},
     1e-8},
    // Fit points on the parabola y = x^2 / 4 are passed through exactly.
    {"spline_through_fit_points",
     [] {
         AcGePoint3dArray fit;
         for (double x : {0.0, 1.0, 2.0, 3.0}) fit.append(P(x, x * x / 4));
         return own(new AcDbSpline(fit));
     },
     P(2, -10),
     P(2, 10),
     {P(2, 1)},
     1e-8},
};

class IntersectWithLine : public ::testing::TestWithParam<CutCase> {};

TEST_P(IntersectWithLine, EntityAgainstProbeLine) {
    const CutCase& c = GetParam();
    auto entity = c.make();
    ASSERT_NE(entity, nullptr);
    AcDbLine probe(c.from, c.to);
    // Both ways round give the same points.
    for (bool entityFirst : {true, false}) {
        AcGePoint3dArray points;
        const Acad::ErrorStatus es =
            entityFirst
                ? entity->intersectWith(&probe, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points)
                : probe.intersectWith(entity.get(), AcDb::kOnBothOperands, AcGePlane::kXYPlane,
                                      points);
        ASSERT_EQ(es, Acad::eOk);
        const std::vector<AcGePoint3d> got = sortedByY(merged(points));
        ASSERT_EQ(got.size(), c.expected.size()) << (entityFirst ? "entity first" : "line first");
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.expected[i].x, c.tol);
            EXPECT_NEAR(got[i].y, c.expected[i].y, c.tol);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Entities, IntersectWithLine, ::testing::ValuesIn(kCutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IntersectWithConstructionLines, XlineThroughRectangleFarFromItsBase) {
    auto region = rectangleRegion(0, 0, 4, 2);
    AcDbXline x;
    x.setBasePoint(P(1000, 1));
    x.setUnitDir(AcGeVector3d(-1, 0, 0));
    AcGePoint3dArray points;
    ASSERT_EQ(region->intersectWith(&x, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points),
              Acad::eOk);
    std::vector<AcGePoint3d> got = merged(points);
    std::sort(got.begin(), got.end(),
              [](const AcGePoint3d& a, const AcGePoint3d& b) { return a.x < b.x; });
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NEAR(got[0].x, 0, 1e-9);
    EXPECT_NEAR(got[1].x, 4, 1e-9);
    EXPECT_NEAR(got[0].y, 1, 1e-9);
}

TEST(IntersectWithConstructionLines, RayMeetsOnlyWhatLiesAhead) {
    auto region = rectangleRegion(0, 0, 4, 2);
    AcDbRay ray;
    ray.setBasePoint(P(2, 1));
    ray.setUnitDir(AcGeVector3d(1, 0, 0));
    AcGePoint3dArray points;
    ASSERT_EQ(ray.intersectWith(region.get(), AcDb::kOnBothOperands, AcGePlane::kXYPlane, points),
              Acad::eOk);
    ASSERT_EQ(merged(points).size(), 1u);
    EXPECT_NEAR(points[0].x, 4, 1e-9);
}

TEST(IntersectWithConstructionLines, TwoXlinesMeetAtOnePoint) {
    AcDbXline a, b;
    a.setBasePoint(P(0, 0));
    a.setUnitDir(AcGeVector3d(1, 1, 0));
    b.setBasePoint(P(10, 0));
    b.setUnitDir(AcGeVector3d(0, 1, 0));
    AcGePoint3dArray points;
    ASSERT_EQ(a.intersectWith(&b, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_NEAR(points[0].x, 10, 1e-7);
    EXPECT_NEAR(points[0].y, 10, 1e-7);
}

// The apex of a triangle is shared by two edges: a line through it hears of it once per
// edge, the two copies side by side, so merging neighbours leaves one point.
TEST(IntersectVertices, SharedVertexReportedPerEdgeSideBySide) {
    auto region = regionOf({polygon({{0, 0}, {4, 0}, {2, 2}}).get()});
    AcDbLine probe(P(2, -1), P(2, 5));
    AcGePoint3dArray points;
    ASSERT_EQ(region->intersectWith(&probe, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points),
              Acad::eOk);
    const std::vector<AcGePoint3d> got = sortedByY(merged(points));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NEAR(got[0].y, 0, 1e-9);
    EXPECT_NEAR(got[1].y, 2, 1e-9);
    int apexCopies = 0;
    for (int i = 0; i < points.length(); ++i) apexCopies += points[i].distanceTo(P(2, 2)) < 1e-9;
    EXPECT_EQ(apexCopies, 2);
}

// The loop's first vertex is shared by its first and last edges: the diagonal y = x meets
// the rectangle there (bottom and left edges) and at (2, 2) on the top edge, and the two
// copies of the corner still come side by side.
TEST(IntersectVertices, LoopStartVertexCopiesAdjacent) {
    auto p = polygon({{0, 0}, {4, 0}, {4, 2}, {0, 2}});
    AcDbLine probe(P(-1, -1), P(5, 5));
    AcGePoint3dArray points;
    ASSERT_EQ(p->intersectWith(&probe, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points),
              Acad::eOk);
    ASSERT_EQ(points.length(), 3);
    std::vector<int> corner;
    for (int i = 0; i < points.length(); ++i)
        if (points[i].distanceTo(P(0, 0)) < 1e-9) corner.push_back(i);
    ASSERT_EQ(corner.size(), 2u);
    EXPECT_EQ(corner[1], corner[0] + 1);
    EXPECT_EQ(merged(points).size(), 2u);
}

// A zigzag touching the line at 21 vertices, each shared by two edges: past a few dozen hits
// the copies of each vertex still come side by side.
TEST(IntersectVertices, ManySharedVerticesCopiesAdjacent) {
    std::vector<AcGePoint2d> zigzag;
    for (int k = 0; k <= 40; ++k) zigzag.push_back({k % 2 == 0 ? 0.0 : 1.0, double(k)});
    zigzag.push_back({-1, 40});
    zigzag.push_back({-1, 0});
    auto p = polygon(zigzag);
    AcDbLine probe(P(0, -1), P(0, 41));
    AcGePoint3dArray points;
    ASSERT_EQ(p->intersectWith(&probe, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points),
              Acad::eOk);
    ASSERT_EQ(points.length(), 42);
    for (int k = 0; k <= 40; k += 2) {
        std::vector<int> copies;
        for (int i = 0; i < points.length(); ++i)
            if (points[i].distanceTo(P(0, k)) < 1e-9) copies.push_back(i);
        ASSERT_EQ(copies.size(), 2u) << "vertex (0, " << k << ")";
        EXPECT_EQ(copies[1], copies[0] + 1) << "vertex (0, " << k << ")";
    }
    EXPECT_EQ(merged(points).size(), 21u);
}

TEST(IntersectArray, PointsAreAppended) {
    auto region = rectangleRegion(0, 0, 4, 2);
    AcDbLine probe(P(1, -10), P(1, 10));
    AcGePoint3dArray points;
    points.append(P(99, 99));
    ASSERT_EQ(region->intersectWith(&probe, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points),
              Acad::eOk);
    ASSERT_EQ(points.length(), 3);
    EXPECT_TRUE(points[0].isEqualTo(P(99, 99)));
}

TEST(IntersectArray, MissGivesNoPointsAndSucceeds) {
    auto region = rectangleRegion(0, 0, 4, 2);
    AcDbLine probe(P(10, -10), P(10, 10));
    AcGePoint3dArray points;
    EXPECT_EQ(region->intersectWith(&probe, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points),
              Acad::eOk);
    EXPECT_EQ(points.length(), 0);
}

TEST(IntersectArray, HatchBoundaryIsCut) {
    AcDbHatch hatch;
    AcGePoint2dArray outer, island;
    for (auto p : {AcGePoint2d(0, 0), AcGePoint2d(10, 0), AcGePoint2d(10, 10), AcGePoint2d(0, 10)})
        outer.append(p);
    for (auto p : {AcGePoint2d(4, 4), AcGePoint2d(6, 4), AcGePoint2d(6, 6), AcGePoint2d(4, 6)})
        island.append(p);
    ASSERT_EQ(hatch.appendLoop(AcDbHatch::kExternal, outer, AcGeDoubleArray()), Acad::eOk);
    ASSERT_EQ(hatch.appendLoop(AcDbHatch::kDefault, island, AcGeDoubleArray()), Acad::eOk);
    double area = 0;
    ASSERT_EQ(hatch.getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 96, 1e-9);
    EXPECT_EQ(hatch.numLoops(), 2);
    AcDbLine probe(P(5, -1), P(5, 11));
    AcGePoint3dArray points;
    ASSERT_EQ(hatch.intersectWith(&probe, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points),
              Acad::eOk);
    const std::vector<AcGePoint3d> got = sortedByY(merged(points));
    ASSERT_EQ(got.size(), 4u);
    EXPECT_NEAR(got[0].y, 0, 1e-9);
    EXPECT_NEAR(got[1].y, 4, 1e-9);
    EXPECT_NEAR(got[2].y, 6, 1e-9);
    EXPECT_NEAR(got[3].y, 10, 1e-9);
}

}  // namespace
}  // namespace geomtest
