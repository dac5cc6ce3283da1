// Area properties of regions against values worked out by hand.
#include <gtest/gtest.h>

#include <functional>

#include "cadhost/geometry/GeometryShapes.h"

namespace geomtest {
namespace {

// Checks the area, perimeter, centroid, extents and second moments that regions report against
// figures fixed in advance. Two tables drive parameterised tests: one varies the shape and
// measures it in the default frame, the other keeps a 4 x 2 rectangle and varies the frame. Each
// case builds its region afresh, asks areaProps for the figures and asserts the status before
// reading them. Separate tests cover the rectangle's moments and two inputs that must be refused.
struct AreaCase {
    const char* name;
    // A factory and not a region, because ValuesIn copies the cases and a unique_ptr can't be
    // copied.
    std::function<std::unique_ptr<AcDbRegion>()> make;
    // A perimeter of 0 means there is no hand value to compare, as for the ellipse, and the check
    // is skipped.
    double area, perimeter, cx, cy, x0, y0, x1, y1;
    // Relative for area and perimeter; the centroid check uses ten times it as an absolute bound.
    double tol;  // and why
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
std::ostream& operator<<(std::ostream& o, const AreaCase& c) {
    return o << c.name;
}

// The triangle's sloping side, from (6, 0) to (0, 3): sqrt(36 + 9). It stands above the table
// because the table's initialiser reads it.
const double kSqrt45 = std::sqrt(45.0);

const AreaCase kAreaCases[] = {
    // Straight edges: the kernel's integration is exact up to rounding.
    {"rectangle", [] { return rectangleRegion(0, 0, 4, 2); }, 8, 12, 2, 1, 0, 0, 4, 2, 1e-9},
    {"offset_rectangle", [] { return rectangleRegion(-3, 5, 2, 6); }, 5, 12, -0.5, 5.5, -3, 5, 2, 6,
     1e-9},
    {"triangle",
     [] {
         // The polyline stays owned here while regionOf works from the raw pointer.
         auto p = polygon({{0, 0}, {6, 0}, {0, 3}});
         return regionOf({p.get()});
     },
     9, 9 + kSqrt45, 2, 1, 0, 0, 6, 3, 1e-9},
    // Circles and ellipses: exact curves, integrated numerically by the kernel to ~1e-9.
    {"circle", [] { return circleRegion(1, 1, 2); }, 4 * kPi, 4 * kPi, 1, 1, -1, -1, 3, 3, 1e-7},
    {"ellipse", [] { return ellipseRegion(2, -1, 3, 1.0 / 3.0); }, 3 * kPi, 0, 2, -1, -1, -2, 5, 0,
     1e-7},
    // Ring r 2 - r 1 about (0, 0): area 4 pi - pi, perimeter 4 pi + 2 pi, centre stays.
    {"ring", [] { return withHole(circleRegion(0, 0, 2), circleRegion(0, 0, 1)); }, 3 * kPi,
     6 * kPi, 0, 0, -2, -2, 2, 2, 1e-7},
    // Square 0..10 with the hole 1..3: area 100 - 4; centroid (100 * 5 - 4 * 2) / 96 = 5.125.
    {"square_with_hole",
     [] { return withHole(rectangleRegion(0, 0, 10, 10), rectangleRegion(1, 1, 3, 3)); }, 96, 48,
     5.125, 5.125, 0, 0, 10, 10, 1e-9},
};

class RegionAreaProps : public ::testing::TestWithParam<AreaCase> {};

TEST_P(RegionAreaProps, MatchHandValues) {
    const AreaCase& c = GetParam();
    auto region = c.make();
    ASSERT_NE(region, nullptr);
    const AreaProps p = areaProps(*region);
    ASSERT_EQ(p.status, Acad::eOk);
    EXPECT_NEAR(p.area, c.area, c.tol * c.area);
    if (c.perimeter > 0) {
        EXPECT_NEAR(p.perimeter, c.perimeter, c.tol * c.perimeter);
    }
    // An absolute bound, since a relative one would shrink to nothing for the ring, whose centroid
    // is at 0.
    EXPECT_NEAR(p.centroid.x, c.cx, c.tol * 10);
    EXPECT_NEAR(p.centroid.y, c.cy, c.tol * 10);
    EXPECT_NEAR(p.extentsLow.x, c.x0, 1e-7);
    EXPECT_NEAR(p.extentsLow.y, c.y0, 1e-7);
    EXPECT_NEAR(p.extentsHigh.x, c.x1, 1e-7);
    EXPECT_NEAR(p.extentsHigh.y, c.y1, 1e-7);
    // getArea is a separate call and must meet the same hand value as the full properties.
    double area = 0;
    ASSERT_EQ(region->getArea(area), Acad::eOk);
    EXPECT_NEAR(area, c.area, c.tol * c.area);
}

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, RegionAreaProps, ::testing::ValuesIn(kAreaCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Rectangle 4 x 2 with a corner at the origin: I_x = w h^3 / 3, I_y = h w^3 / 3,
// P_xy = w^2 h^2 / 4; about the centroid b h^3 / 12 = 8/3 (axis X) and h b^3 / 12 = 32/3.
TEST(RegionAreaPropsMoments, RectangleSecondMoments) {
    auto region = rectangleRegion(0, 0, 4, 2);
    const AreaProps p = areaProps(*region);
    ASSERT_EQ(p.status, Acad::eOk);
    EXPECT_NEAR(p.momInertia[0], 32.0 / 3.0, 1e-9);
    EXPECT_NEAR(p.momInertia[1], 128.0 / 3.0, 1e-9);
    EXPECT_NEAR(p.prodInertia, 16.0, 1e-9);
    // The principal moments are about the centroid, the smaller one first here: 8/3 = 32/3 - 8 *
    // 1^2, by moving the X axis up to y = 1.
    EXPECT_NEAR(p.prinMoments[0], 8.0 / 3.0, 1e-9);
    EXPECT_NEAR(p.prinMoments[1], 32.0 / 3.0, 1e-9);
    // An axis may point either way along its line, so only the size of x is compared.
    EXPECT_NEAR(std::abs(p.prinAxes[0].x), 1.0, 1e-9);
    EXPECT_NEAR(p.prinAxes[0].y, 0.0, 1e-9);
    // sqrt(I / A) with the moments about the origin's axes and A = 8.
    EXPECT_NEAR(p.radiiGyration[0], std::sqrt(32.0 / 3.0 / 8.0), 1e-9);
    EXPECT_NEAR(p.radiiGyration[1], std::sqrt(128.0 / 3.0 / 8.0), 1e-9);
}

struct FrameCase {
    const char* name;
    AcGePoint3d origin;
    AcGeVector3d xAxis, yAxis;
    // Measured along the frame's axes from its origin. In turned_quarter u = y and v = -x, so the
    // centroid (2, 1) reads (1, -2). In axes_not_unit only the directions count: 2 - 10 = -8, not
    // scaled by the axis length 2.
    double cx, cy, x0, y0, x1, y1;  // rectangle (0,0)-(4,2) seen in the frame
};

std::ostream& operator<<(std::ostream& o, const FrameCase& c) {
    return o << c.name;
}

// All straight edges: exact to rounding, 1e-9.
const FrameCase kFrames[] = {
    {"world", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 2, 1, 0, 0, 4, 2},
    {"origin_offset", {1, 1, 0}, {1, 0, 0}, {0, 1, 0}, 1, 0, -1, -1, 3, 1},
    {"turned_quarter", {0, 0, 0}, {0, 1, 0}, {-1, 0, 0}, 1, -2, 0, -4, 2, 0},
    {"axes_not_unit", {10, 0, 0}, {2, 0, 0}, {0, 5, 0}, -8, 1, -10, 0, -6, 2},
};

class RegionAreaPropsFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(RegionAreaPropsFrame, CentroidAndExtentsInFrame) {
    const FrameCase& c = GetParam();
    auto region = rectangleRegion(0, 0, 4, 2);
    const AreaProps p = areaProps(*region, c.origin, c.xAxis, c.yAxis);
    ASSERT_EQ(p.status, Acad::eOk);
    // The area doesn't depend on the frame, so it is 8 in each case.
    EXPECT_NEAR(p.area, 8, 1e-9);
    EXPECT_NEAR(p.centroid.x, c.cx, 1e-9);
    EXPECT_NEAR(p.centroid.y, c.cy, 1e-9);
    EXPECT_NEAR(p.extentsLow.x, c.x0, 1e-7);
    EXPECT_NEAR(p.extentsLow.y, c.y0, 1e-7);
    EXPECT_NEAR(p.extentsHigh.x, c.x1, 1e-7);
    EXPECT_NEAR(p.extentsHigh.y, c.y1, 1e-7);
}

INSTANTIATE_TEST_SUITE_P(Frames, RegionAreaPropsFrame, ::testing::ValuesIn(kFrames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RegionAreaPropsFailure, EmptyRegionFailsAndWritesNothing) {
    AcDbRegion empty;
    EXPECT_TRUE(empty.isNull());
    AreaProps p;
    // A marker no real area can equal: if it is still there after the failed call, the output was
    // left alone.
    p.area = -1;
    p.status =
        empty.getAreaProp(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                          p.perimeter, p.area, p.centroid, p.momInertia, p.prodInertia,
                          p.prinMoments, p.prinAxes, p.radiiGyration, p.extentsLow, p.extentsHigh);
    EXPECT_NE(p.status, Acad::eOk);
    EXPECT_EQ(p.area, -1);
}

// Two equal axes span no plane, so there is no frame to measure in, although the region itself is
// sound.
TEST(RegionAreaPropsFailure, ParallelAxesRefused) {
    auto region = rectangleRegion(0, 0, 1, 1);
    EXPECT_EQ(
        areaProps(*region, AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kXAxis).status,
        Acad::eInvalidInput);
}

}  // namespace
}  // namespace geomtest
