// The exact reference for regions of several faces with holes, against areas worked by hand,
// and what the sweep's generators promise: vertices on the trial lines, holes beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "RandomRegion.h"
#include "support/Pi.h"

namespace {

using namespace moduletest;
using testsupport::kPi;

// Square 0..10 less a circle r = 2 at (5, 5) and a square 7..9 x 1..3, and a disc r = 3 at
// (20, 0): 100 - 4 pi - 4 + 9 pi in all.
FaceRegion SquareWithTwoHolesAndDisc() {
    return Bounded(
        {Face{Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}),
              {Circle({5, 5}, 2, true), Reversed(Polygon({{7, 1}, {9, 1}, {9, 3}, {7, 3}}))}},
         Face{Circle({20, 0}, 3, false), {}}},
        {0, 0});
}

// The same with every loop run the other way round.
FaceRegion AllLoopsReversed() {
    FaceRegion region = SquareWithTwoHolesAndDisc();
    for (Face& face : region.faces) {
        face.outer = Reversed(face.outer);
        for (Loop& hole : face.holes) hole = Reversed(hole);
    }
    return region;
}

// A quarter disc r = 4 about the origin: lines up the axes, the arc of bulge tan(pi / 8)
// between them; area 4 pi.
FaceRegion QuarterDisc() {
    return Bounded({Face{Loop{{{0, 0}, {4, 0}, {0, 4}}, {0.0, std::tan(kPi / 8), 0.0}}, {}}},
                   {0, 0});
}

struct AreaCase {
    const char* name;
    std::function<FaceRegion()> make;
    double cut;
    double left;  // worked by hand
};

// Shows the case by its name in test listings.
void PrintTo(const AreaCase& c, std::ostream* os) {
    *os << c.name;
}

class FaceRegionAreaTest : public ::testing::TestWithParam<AreaCase> {};

// Closed forms against a sum of exact pieces: only rounding separates them.
TEST_P(FaceRegionAreaTest, AreaLeftOfMatchesTheHandValue) {
    EXPECT_NEAR(AreaLeftOf(GetParam().make(), GetParam().cut), GetParam().left, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FaceRegionAreaTest,
    ::testing::Values(AreaCase{"All", SquareWithTwoHolesAndDisc, 30, 96 + 5 * kPi},
                      AreaCase{"None", SquareWithTwoHolesAndDisc, -1, 0},
                      // Through the round hole's centre: half of it.
                      AreaCase{"ThroughRoundHole", SquareWithTwoHolesAndDisc, 5, 50 - 2 * kPi},
                      // Through the square hole: half of it, and all of the round one.
                      AreaCase{"ThroughSquareHole", SquareWithTwoHolesAndDisc, 8, 80 - 4 * kPi - 2},
                      // In the gap between the faces: the first face whole.
                      AreaCase{"BetweenFaces", SquareWithTwoHolesAndDisc, 15, 96 - 4 * kPi},
                      // Through the disc's centre: half of it.
                      AreaCase{"ThroughDisc", SquareWithTwoHolesAndDisc, 20,
                               96 - 4 * kPi + 4.5 * kPi},
                      AreaCase{"ReversedThroughRoundHole", AllLoopsReversed, 5, 50 - 2 * kPi},
                      AreaCase{"ReversedThroughDisc", AllLoopsReversed, 20, 96 + 0.5 * kPi},
                      // Left of x = 2: the integral of sqrt(16 - x^2) from 0 to 2,
                      // [x sqrt(16 - x^2) / 2 + 8 asin(x / 4)] = sqrt(12) + 4 pi / 3.
                      AreaCase{"QuarterDiscAtTwo", QuarterDisc, 2, std::sqrt(12.0) + 8 * kPi / 6},
                      AreaCase{"QuarterDiscAll", QuarterDisc, 5, 4 * kPi}),
    [](const ::testing::TestParamInfo<AreaCase>& info) { return std::string(info.param.name); });

// Squares 0..2 x 0..2 and 5..9 x 0..3: 16 in all, and left of X in the second 4 + 3 (X - 5) = 8
// at X = 5 + 4 / 3, where the cut is 3 long.
TEST(FaceRegion, DividingXAndChordOfTwoFaces) {
    const FaceRegion region = Bounded({Face{Polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}}), {}},
                                       Face{Polygon({{5, 0}, {9, 0}, {9, 3}, {5, 3}}), {}}},
                                      {0, 0});
    EXPECT_NEAR(Area(region), 16, 1e-12);
    EXPECT_NEAR(DividingX(region), 5 + 4.0 / 3, 1e-12);
    EXPECT_NEAR(ChordLength(region, 6, 1e-4), 3, 1e-9);
    EXPECT_NEAR(ChordLength(region, 3, 1e-4), 0, 1e-9);
}

// A grid region's first three levels of trial lines, from its extents, run through vertices;
// its hole's vertical edges lie on them.
TEST(FaceRegion, GridRegionsHaveVerticesOnTheFirstTrialLines) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        const FaceRegion region = MakeGridRegion(seed);
        ASSERT_EQ(region.faces.size(), 1u);
        const Face& face = region.faces[0];
        double lo = face.outer.vertices[0].x, hi = lo;
        for (const Point2& p : face.outer.vertices) {
            lo = std::min(lo, p.x);
            hi = std::max(hi, p.x);
        }
        auto isVertexX = [&](double x) {
            return std::any_of(face.outer.vertices.begin(), face.outer.vertices.end(),
                               [&](const Point2& p) { return p.x == x; });
        };
        for (int eighth = 1; eighth < 8; ++eighth) {
            const double x = lo + (hi - lo) * eighth / 8;
            EXPECT_TRUE(isVertexX(x)) << "seed " << seed << ", eighth " << eighth;
        }
        for (const Loop& hole : face.holes)
            for (const Point2& p : hole.vertices) {
                const double eighths = (p.x - lo) / (hi - lo) * 8;
                EXPECT_EQ(eighths, std::round(eighths)) << "seed " << seed;
            }
    }
}

// A hole's near side lies within 0.02 of the width beside the middle trial line (or up to 0.005
// across it), in every region of the kind. A circle's vertices are its left and right ends.
TEST(FaceRegion, HolesLieBesideTheMiddleTrialLine) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        const FaceRegion region = MakeHolesOnTrialLinesRegion(seed);
        const Loop& outer = region.faces[0].outer;
        double lo = outer.vertices[0].x, hi = lo;
        for (const Point2& p : outer.vertices) {
            lo = std::min(lo, p.x);
            hi = std::max(hi, p.x);
        }
        const double middle = (hi + lo) * 0.5, width = hi - lo;
        double nearest = width;
        for (const Loop& hole : region.faces[0].holes) {
            double left = hole.vertices[0].x, right = left;
            for (const Point2& p : hole.vertices) {
                left = std::min(left, p.x);
                right = std::max(right, p.x);
            }
            nearest = std::min({nearest, std::fabs(left - middle), std::fabs(right - middle)});
        }
        EXPECT_LE(nearest, 0.0201 * width) << "seed " << seed;
    }
}

}  // namespace
