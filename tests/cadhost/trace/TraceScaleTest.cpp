// Tracing at any scale and place: a region and a vertical line as the boundary set, traced the
// way the region division traces, at points a hair beside the line, for regions from a
// thousandth to a hundred million units across and far from the origin. Each part's area is
// worked out by hand; the line also runs through vertices and along an edge.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "cadhost/trace/TraceDrawing.h"
#include "support/Pi.h"
#include "support/TestEntities.h"

namespace {

using tracetest::lastEntity;
using tracetest::measure;
using tracetest::Traced;
using tracetest::TraceDrawing;
using tracetest::traceInSet;

// A region and the vertical line, in units of the unscaled drawing (10 across). The points
// lie `offset` left and right of the line, at height pointY + pointYPerOffset * offset;
// a negative area means that side lies off the region and nothing may be made there.
struct Shape {
    const char* name;
    std::vector<AcGePoint2d> corners;
    std::vector<double> bulges;  // per segment from each corner; none: straight
    bool region;                 // the outline made into a region, or the closed polyline
    bool xline;                  // the line a construction line, its base point at y = 1e6
    double lineX;
    double pointY, pointYPerOffset;
    double left, right;
};

// The triangle (0,0) (10,0) (0,10): left of x = c it has 10 c - c^2 / 2, right (10 - c)^2 / 2.
const std::vector<AcGePoint2d> kTriangle = {{0, 0}, {10, 0}, {0, 10}};

// The upper half of the disc of radius 5 about (5, 0), cut at x = 4, 1 left of the centre:
// half the disc's segment beyond that chord, 25 acos(1/5) - sqrt(24), lies left.
const double kHalfSegment = 0.5 * (25 * std::acos(0.2) - std::sqrt(24.0));
using testsupport::kPi;

const Shape kShapes[] = {
    {"TriangleCut", kTriangle, {}, true, false, 4, 1, 0, 10 * 4 - 4 * 4 / 2.0, 6 * 6 / 2.0},
    // Only where it crosses the region does a construction line matter, not where its base
    // point lies.
    {"TriangleCutByXline", kTriangle, {}, true, true, 4, 1, 0, 10 * 4 - 4 * 4 / 2.0, 6 * 6 / 2.0},
    // The line lies along the triangle's vertical edge: all of it lies right of the line.
    {"TriangleAlongEdge", kTriangle, {}, true, false, 0, 5, 0, -1, 50},
    // The line touches the vertex (10, 0) only; the left point sits in the corner's tip, below
    // the hypotenuse (y < 10 - x there).
    {"TriangleThroughVertex", kTriangle, {}, true, false, 10, 0, 0.5, 50, -1},
    // A square standing on a corner, the line through its bottom and top corners: two halves of
    // the 50 inside.
    {"DiamondThroughTwoVertices",
     {{5, 0}, {10, 5}, {5, 10}, {0, 5}},
     {},
     true,
     false,
     5,
     5,
     0,
     25,
     25},
    // The bulged polyline itself: its arc's computed ends meet the diameter's vertices only up
    // to rounding, which the tracing frame enlarges most for a small outline far out.
    {"HalfDiscCut",
     {{0, 0}, {10, 0}},
     {0, 1},
     false,
     false,
     4,
     1,
     0,
     kHalfSegment,
     25 * kPi / 2 - kHalfSegment},
};

// How the drawing is scaled, then moved (along both axes).
struct Placement {
    const char* name;
    double scale, shift;
};

const Placement kPlacements[] = {
    {"AsDrawn", 1, 0}, {"Tiny", 1e-4, 0},     {"TinyFar", 1e-4, 1e5},
    {"Huge", 1e7, 0},  {"HugeFar", 1e7, 1e5},
};

// The points' distance from the line, as a fraction of the region's size.
const double kOffsets[] = {1e-3, 1e-7};

void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.name;
}
void PrintTo(const Placement& place, std::ostream* out) {
    *out << place.name;
}

using Row = std::tuple<Shape, Placement, double>;

double lastDigit(double magnitude) {
    return std::ldexp(1.0, std::ilogb(magnitude) - 52);
}

class TraceScale : public ::testing::TestWithParam<Row> {};

TEST_P(TraceScale, EachSideOfTheLineGivesItsPartsExactArea) {
    const Shape& shape = std::get<0>(GetParam());
    const Placement& place = std::get<1>(GetParam());
    const double k = place.scale, shift = place.shift;
    const double offset = std::get<2>(GetParam()) * 10 * k;
    auto at = [&](double v) { return k * v + shift; };

    TraceDrawing d;
    std::vector<AcGePoint2d> corners;
    for (const AcGePoint2d& c : shape.corners) corners.emplace_back(at(c.x), at(c.y));
    auto* outline = new AcDbPolyline();
    for (unsigned int i = 0; i < corners.size(); ++i)
        outline->addVertexAt(i, corners[i], shape.bulges.empty() ? 0.0 : shape.bulges[i]);
    outline->setClosed(true);
    AcDbEntity* boundary = outline;
    if (shape.region) {
        boundary = testsupport::regionOf(outline);
        ASSERT_NE(boundary, nullptr);
    }
    AcDbEntity* line = nullptr;
    if (shape.xline) {
        auto* xline = new AcDbXline();
        xline->setBasePoint(AcGePoint3d(at(shape.lineX), at(1e6), 0));
        xline->setUnitDir(AcGeVector3d(0, 1, 0));
        line = xline;
    } else {
        line = new AcDbLine(AcGePoint3d(at(shape.lineX), at(-1), 0),
                            AcGePoint3d(at(shape.lineX), at(11), 0));
    }
    const std::vector<AcDbObjectId> set = {d.add(boundary), d.add(line)};
    // The points are placed from the line's own x, as the region division places them.
    const double lineX = at(shape.lineX);
    const double y = at(shape.pointY) + shape.pointYPerOffset * offset;
    // Beyond the kernel's integration, the corners themselves are rounded to their last digit,
    // which moves each side of a part by that much.
    const double digit = lastDigit(std::fabs(shift) + 11 * k);

    for (const bool left : {true, false}) {
        const double expected = (left ? shape.left : shape.right) * k * k;
        const AcGePoint3d point(left ? lineX - offset : lineX + offset, y, 0);
        for (const wchar_t* command : {L".-boundary", L".-hatch"}) {
            SCOPED_TRACE(std::string(left ? "left " : "right ") +
                         (command[2] == L'b' ? "-BOUNDARY" : "-HATCH"));
            const AcDbObjectId before = lastEntity();
            ASSERT_EQ(traceInSet(command, set, point), RTNORM) << d.transcript();
            const AcDbObjectId made = lastEntity();
            if (expected < 0) {
                EXPECT_EQ(made, before) << "nothing may be made off the region";
                continue;
            }
            ASSERT_NE(made, before) << d.transcript();
            const Traced traced = measure(made);
            ASSERT_TRUE(traced.ok);
            const double tolerance = 1e-9 * expected + 40 * digit * 10 * k;
            // What earlier traces made stays in the drawing: outside the set, it changes nothing.
            EXPECT_NEAR(traced.area, expected, tolerance) << traced.className;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, TraceScale,
                         ::testing::Combine(::testing::ValuesIn(kShapes),
                                            ::testing::ValuesIn(kPlacements),
                                            ::testing::ValuesIn(kOffsets)),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             const double offset = std::get<2>(info.param);
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name +
                                    (offset > 1e-5 ? "Near" : "Hair");
                         });

}  // namespace
