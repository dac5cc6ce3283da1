// The exact areas the random-region test compares Morvat with: area left of a line, the
// halving X and the chord length of regions worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "RandomRegion.h"
#include "support/Pi.h"

namespace {

using namespace moduletest;

using testsupport::kPi;

Loop Polygon(std::vector<Point2> corners) {
    Loop loop{std::move(corners), {}};
    loop.bulges.assign(loop.vertices.size(), 0.0);
    return loop;
}

// The square 0..10 less a circle of radius 2 at (7, 5).
RandomRegion SquareWithRoundHole() {
    RandomRegion region;
    region.outer = Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    region.hole = Hole::Circle;
    region.holeCentre = {7, 5};
    region.holeRadius = 2;
    region.centre = {5, 5};
    region.reach = 7.1;
    return region;
}

// The upper half of the unit disc: an arc of bulge 1 from (1, 0) to (-1, 0), closed by a line.
RandomRegion HalfDisc() {
    RandomRegion region;
    region.outer = Loop{{{1, 0}, {-1, 0}}, {1.0, 0.0}};
    region.centre = {0, 0};
    region.reach = 1.01;
    return region;
}

// The square 0..4 run clockwise less the square 1..2 run counter-clockwise: either way round.
RandomRegion ClockwiseSquareWithSquareHole() {
    RandomRegion region;
    region.outer = Polygon({{0, 0}, {0, 4}, {4, 4}, {4, 0}});
    region.hole = Hole::Polygon;
    region.holeLoop = Polygon({{1, 1}, {2, 1}, {2, 2}, {1, 2}});
    region.centre = {2, 2};
    region.reach = 2.9;
    return region;
}

struct AreaCase {
    const char* name;
    std::function<RandomRegion()> make;
    double cut;
    double left;  // worked out by hand
};

// Shows the case by its name in test listings.
void PrintTo(const AreaCase& c, std::ostream* os) {
    *os << c.name;
}

class RandomRegionAreaTest : public ::testing::TestWithParam<AreaCase> {};

// Closed forms against a sum of exact pieces: only rounding separates them.
TEST_P(RandomRegionAreaTest, AreaLeftOfMatchesTheHandValue) {
    EXPECT_NEAR(AreaLeftOf(GetParam().make(), GetParam().cut), GetParam().left, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RandomRegionAreaTest,
    ::testing::Values(AreaCase{"SquareAll", SquareWithRoundHole, 20.0, 100.0 - 4 * kPi},
                      AreaCase{"SquareNone", SquareWithRoundHole, -1.0, 0.0},
                      // The hole starts at x = 5.
                      AreaCase{"SquareTouchingHole", SquareWithRoundHole, 5.0, 50.0},
                      AreaCase{"SquareThroughHoleCentre", SquareWithRoundHole, 7.0, 70.0 - 2 * kPi},
                      // Left of x = 8 the hole loses the cap 4 acos(1/2) - sqrt(3) beyond it.
                      AreaCase{"SquareThroughHoleOffCentre", SquareWithRoundHole, 8.0,
                               80.0 - (4 * kPi - (4 * kPi / 3 - std::sqrt(3.0)))},
                      AreaCase{"HalfDiscAll", HalfDisc, 2.0, kPi / 2},
                      AreaCase{"HalfDiscHalf", HalfDisc, 0.0, kPi / 4},
                      // pi / 4 plus the integral of sqrt(1 - x^2) from 0 to 1/2.
                      AreaCase{"HalfDiscAtHalf", HalfDisc, 0.5, kPi / 3 + std::sqrt(3.0) / 8},
                      AreaCase{"ClockwiseOuter", ClockwiseSquareWithSquareHole, 1.5, 6.0 - 0.5},
                      AreaCase{"ClockwiseOuterAll", ClockwiseSquareWithSquareHole, 9.0, 15.0}),
    [](const ::testing::TestParamInfo<AreaCase>& info) { return std::string(info.param.name); });

// The square with the hole right of X: 10 X = 50 - 2 pi; the halving X to rounding.
TEST(RandomRegion, DividingXOfTheSquareWithAHole) {
    EXPECT_NEAR(DividingX(SquareWithRoundHole()), 5.0 - kPi / 5, 1e-12);
    EXPECT_NEAR(DividingX(HalfDisc()), 0.0, 1e-12);
}

// The chord is the square's side less what the hole takes: 10 at the hole's tangent, 6 through
// its centre; the difference quotient is exact for a straight chord and good to 1e-6 here.
TEST(RandomRegion, ChordLengthIsTheCutThroughTheRegion) {
    EXPECT_NEAR(ChordLength(SquareWithRoundHole(), 2.0, 1e-4), 10.0, 1e-9);
    EXPECT_NEAR(ChordLength(SquareWithRoundHole(), 7.0, 1e-4), 6.0, 1e-6);
    EXPECT_NEAR(ChordLength(HalfDisc(), 0.0, 1e-4), 1.0, 1e-6);
}

// The same seed gives the same region, another seed another.
TEST(RandomRegion, SeedsAreRepeatable) {
    const RandomRegion a = MakeRandomRegion(77, Edges::Arcs, Hole::Circle);
    const RandomRegion b = MakeRandomRegion(77, Edges::Arcs, Hole::Circle);
    EXPECT_EQ(DrawingScript(a), DrawingScript(b));
    EXPECT_NE(DrawingScript(a), DrawingScript(MakeRandomRegion(78, Edges::Arcs, Hole::Circle)));
}

}  // namespace
