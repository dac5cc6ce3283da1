// Regions whose dividing lines pass through vertices, along edges and by reflex corners, divided
// by the real ZOR4Morvat.arx with the shipped tolerance (EPS 1e-6) in every placement: as drawn,
// a million units out, scaled by 1e-3 and by 1e3, mirrored and turned by 90 degrees, each with
// its line worked by hand and moved alike. Morvat must draw the line where the exact area is
// halved, to the tolerance it says it met; MORVATPARTS must put each line where its share lies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "MorvatTestSupport.h"
#include "RandomRegion.h"
#include "support/Narrow.h"

namespace {

using namespace moduletest;
using testsupport::Narrow;

// What the exact reference and the printed areas may differ by: the areas are traced and
// summed in doubles from coordinates as large as the region's reach, a few units in the last
// place of each term. Far below what any row's fault moved them by.
constexpr double kMeasuring = 64 * 2.2e-16;

struct Outline {
    const char* name;
    Loop loop;
    double x;  // the vertical line that halves it, worked by hand
    double y;  // the horizontal line that halves it, worked by hand
};

std::vector<Outline> Outlines() {
    std::vector<Point2> strip;
    for (int i = 0; i <= 12; ++i) strip.push_back({double(i), 0});
    for (int i = 12; i >= 3; --i) strip.push_back({double(i), 3});
    strip.push_back({3, 5});
    strip.push_back({0, 5});
    return {
        // 30 x 20 and 10 x 20 above its right end: area 800. The halving line is the edge
        // x = 20 through the reflex corner (20, 20); 30 h lies below h = 40 / 3.
        {"LAlongItsInnerEdge", Polygon({{0, 0}, {30, 0}, {30, 40}, {20, 40}, {20, 20}, {0, 20}}),
         20, 40.0 / 3},
        // 12 x 3 with a vertex every unit along both long sides, and 3 x 2 on its left end:
        // 42. Left of X > 3 lie 15 + 3 (X - 3): X = 5, through the vertices (5, 0) and
        // (5, 3); 12 h below h < 3: h = 1.75.
        {"StripWithAVertexEveryUnit", Polygon(strip), 5, 1.75},
        // A square on a corner: through its top and bottom vertices, and its side ones.
        {"DiamondThroughItsVertices", Polygon({{5, 0}, {10, 5}, {5, 10}, {0, 5}}), 5, 5},
        // A step whose riser x = 5 lies along the first trial line: 30, left of X < 5 lie
        // 4 X; 10 h below h < 2.
        {"StepRiserOnTheFirstTrial", Polygon({{0, 0}, {10, 0}, {10, 2}, {5, 2}, {5, 4}, {0, 4}}),
         3.75, 1.5},
        // The right triangle with legs 20: a quarter of 400 right of X = 20 - sqrt(200).
        {"TriangleLegs20", Polygon({{0, 0}, {20, 0}, {0, 20}}), 20 - std::sqrt(200.0),
         20 - std::sqrt(200.0)},
        // A circle of radius 3 about (4, 7): arcs, halved through its centre.
        {"CircleOffTheOrigin", Circle({4, 7}, 3, false), 4, 7},
    };
}

// A placement of the drawing, and where the hand-worked line goes with it.
struct Placement {
    const char* name;
    std::function<Point2(const Point2&)> move;
    bool mirrors;  // the loop runs the other way round: its bulges change sign
    // The vertical halving line of the placed outline, from the outline's own x and y.
    std::function<double(double x, double y)> dividingX;
    double scale;  // of lengths
};

const Placement kPlacements[] = {
    {"AsDrawn", [](const Point2& p) { return p; }, false, [](double x, double) { return x; }, 1},
    {"MillionOut",
     [](const Point2& p) {
         return Point2{p.x + 1e6, p.y + 1e6};
     },
     false, [](double x, double) { return x + 1e6; }, 1},
    {"ThousandthScale",
     [](const Point2& p) {
         return Point2{p.x * 1e-3, p.y * 1e-3};
     },
     false, [](double x, double) { return x * 1e-3; }, 1e-3},
    {"ThousandScale",
     [](const Point2& p) {
         return Point2{p.x * 1e3, p.y * 1e3};
     },
     false, [](double x, double) { return x * 1e3; }, 1e3},
    {"Mirrored",
     [](const Point2& p) {
         return Point2{-p.x, p.y};
     },
     true, [](double x, double) { return -x; }, 1},
    // Coordinates of 1e5 and areas of 1e10: EPS lies below what their rounding can tell.
    {"TenThousandScale",
     [](const Point2& p) {
         return Point2{p.x * 1e4, p.y * 1e4};
     },
     false, [](double x, double) { return x * 1e4; }, 1e4},
    // (x, y) to (-y, x): the vertical halving line is the turned horizontal one.
    {"Turned90",
     [](const Point2& p) {
         return Point2{-p.y, p.x};
     },
     false, [](double, double y) { return -y; }, 1},
};

FaceRegion Placed(const Outline& outline, const Placement& placement) {
    Loop loop = outline.loop;
    for (Point2& p : loop.vertices) p = placement.move(p);
    if (placement.mirrors)
        for (double& b : loop.bulges) b = -b;
    const Point2 pick = loop.vertices[0];
    return Bounded({Face{loop, {}}}, pick);
}

std::string Settings() {
    return "[Region]\nEPS=1e-6\nMAXLOOP=60\n";
}

// The tolerance a run says its halves (or parts) agree to: EPS, or the bound it printed instead.
double ClaimedTolerance(const std::wstring& transcript) {
    const std::wstring mark = L"to within ";
    const size_t at = transcript.find(mark);
    if (at == std::wstring::npos) return 1e-6;
    return std::wcstod(transcript.c_str() + at + mark.size(), nullptr);
}

// What rounding may move an area of the placed region by, worked from its reach.
double Measuring(const FaceRegion& region) {
    const double far =
        std::max(std::fabs(region.centre.x), std::fabs(region.centre.y)) + region.reach;
    return kMeasuring * (Area(region) + far * 16 * region.reach);
}

struct PlacedCase {
    Outline outline;
    Placement placement;
};

void PrintTo(const PlacedCase& c, std::ostream* os) {
    *os << c.outline.name << "/" << c.placement.name;
}

std::vector<PlacedCase> PlacedCases() {
    std::vector<PlacedCase> cases;
    for (const Outline& outline : Outlines())
        for (const Placement& placement : kPlacements) cases.push_back({outline, placement});
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<PlacedCase>& info) {
    return std::string(info.param.outline.name) + "_" + info.param.placement.name;
}

class MorvatPlacementTest : public ::testing::TestWithParam<PlacedCase> {};

TEST_P(MorvatPlacementTest, DrawsTheLineWhereTheExactAreaIsHalved) {
    const PlacedCase& c = GetParam();
    const FaceRegion region = Placed(c.outline, c.placement);
    const double area = Area(region);
    const double x = c.placement.dividingX(c.outline.x, c.outline.y);
    const double measuring = Measuring(region);
    ASSERT_NEAR(AreaLeftOf(region, x), area / 2, measuring) << "the row's X does not halve it";

    Session session(std::string("placed-") + CaseName({c, 0}), Settings().c_str());
    ASSERT_TRUE(session.loaded());
    ASSERT_TRUE(session.run(DrawingScript(region) + MorvatScript(PointText(region.pick).c_str())))
        << Narrow(session.transcript());
    const std::wstring transcript = session.transcript();
    ASSERT_EQ(transcript.find(kAlert), std::wstring::npos) << Narrow(transcript);
    const std::optional<Printed> printed = PrintedResult(transcript);
    ASSERT_TRUE(printed) << Narrow(transcript);
    const std::vector<Xline> lines = Xlines(session);
    ASSERT_EQ(lines.size(), 1u) << Narrow(transcript);
    const double drawn = lines[0].base.x;

    // The halves agree to the claimed tolerance: the area left of the line drawn lies within
    // half of it of half the area, and the printed sums make up the region.
    const double claimed = ClaimedTolerance(transcript);
    EXPECT_NEAR(AreaLeftOf(region, drawn), area / 2, claimed / 2 + 2 * measuring)
        << "drawn at " << drawn << ", halved at " << x;
    EXPECT_NEAR(printed->left + printed->right, area, claimed + 2 * measuring + 1e-6);
    // And so the line lies by the hand-worked one, as far as the chord there turns that area
    // into a distance (the shorter chord, where an edge lies along the line).
    const double step = 1e-6 * c.placement.scale;
    const double chord = std::min(AreaLeftOf(region, x) - AreaLeftOf(region, x - step),
                                  AreaLeftOf(region, x + step) - AreaLeftOf(region, x)) /
                         step;
    EXPECT_NEAR(drawn, x, (claimed / 2 + 2 * measuring) / chord + 4e-16 * std::fabs(x));
}

INSTANTIATE_TEST_SUITE_P(Placements, MorvatPlacementTest, ::testing::ValuesIn(PlacedCases()),
                         CaseName);

// MORVATPARTS on the same outlines: N equal parts by vertical lines (typed as 90 degrees, the
// default direction) or horizontal ones, or an area cut off on the left, in the placements
// where the lines pass through vertices and along edges. Each line must lie where the exact
// area on its far side is its share.
struct PartsCase {
    std::string name;
    size_t outline;              // in Outlines()
    size_t placement;            // in kPlacements
    std::wstring replies;        // after the pick
    bool horizontal;             // the lines run west to east, numbered north to south
    std::vector<double> shares;  // of the area before each line, in the parts' order
};

void PrintTo(const PartsCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<PartsCase> PartsCases() {
    std::vector<PartsCase> cases;
    const char* const outlineNames[] = {"L", "Strip"};
    for (size_t o = 0; o < 2; ++o) {
        for (size_t p : {0u, 1u, 3u, 6u}) {
            for (int n = 2; n <= 5; ++n) {
                for (const bool horizontal : {false, true}) {
                    PartsCase c;
                    static std::vector<std::string> names;
                    names.push_back(std::string(outlineNames[o]) + "_" + kPlacements[p].name + "_" +
                                    std::to_string(n) + (horizontal ? "_H" : "_90"));
                    c.name = names.back().c_str();
                    c.outline = o;
                    c.placement = p;
                    c.horizontal = horizontal;
                    c.replies = std::to_wstring(n) + (horizontal ? L"\nH\n" : L"\n90\n");
                    for (int k = 1; k < n; ++k) c.shares.push_back(double(k) / n);
                    cases.push_back(c);
                }
            }
        }
    }
    // The L cut off at 400 of its 800 on the left: the line through its reflex corner.
    cases.push_back({"L_MillionOut_Area400", 0, 1, L"A\n400\nV\nL\n", false, {0.5}});
    cases.push_back(
        {"Strip_ThousandScale_Area15e6", 1, 3, L"A\n15000000\nV\nL\n", false, {15.0 / 42}});
    return cases;
}

class MorvatPartsPlacementTest : public ::testing::TestWithParam<PartsCase> {};

TEST_P(MorvatPartsPlacementTest, PutsEachLineWhereItsShareLies) {
    const PartsCase& c = GetParam();
    const Outline outline = Outlines()[c.outline];
    const Placement& placement = kPlacements[c.placement];
    const FaceRegion region = Placed(outline, placement);
    const double area = Area(region);
    const double measuring = Measuring(region);
    // The area on the near side of a line: west of a vertical one, north of a horizontal one,
    // which is west of x = -y once the region is turned by 90 degrees.
    FaceRegion turned = region;
    for (Face& face : turned.faces)
        for (Point2& p : face.outer.vertices) p = Point2{-p.y, p.x};
    turned = Bounded(turned.faces, turned.faces[0].outer.vertices[0]);
    auto before = [&](const Xline& line) {
        return c.horizontal ? AreaLeftOf(turned, -line.base.y) : AreaLeftOf(region, line.base.x);
    };

    Session session(std::string("parts-placed-") + c.name, Settings().c_str());
    ASSERT_TRUE(session.loaded());
    ASSERT_TRUE(session.run(DrawingScript(region) + L"ZOOM\nE\nMORVATPARTS\n" +
                            PointText(region.pick) + L"\n" + c.replies))
        << Narrow(session.transcript());
    const std::wstring transcript = session.transcript();
    ASSERT_EQ(transcript.find(L"Can not decide"), std::wstring::npos) << Narrow(transcript);
    std::vector<Xline> lines = Xlines(session);
    ASSERT_EQ(lines.size(), c.shares.size()) << Narrow(transcript);
    std::sort(lines.begin(), lines.end(),
              [&](const Xline& l, const Xline& r) { return before(l) < before(r); });
    const double claimed = ClaimedTolerance(transcript);
    for (size_t k = 0; k < lines.size(); ++k)
        EXPECT_NEAR(before(lines[k]), c.shares[k] * area, claimed / 2 + 2 * measuring)
            << "line " << k + 1 << " at " << lines[k].base.x << "," << lines[k].base.y;
}

INSTANTIATE_TEST_SUITE_P(Placements, MorvatPartsPlacementTest, ::testing::ValuesIn(PartsCases()),
                         [](const ::testing::TestParamInfo<PartsCase>& info) {
                             return info.param.name;
                         });

// A round plot 200 m across drawn in millimetres, cut into three: its area, 3.1e10, rounds by
// about 1e-5 alone, so EPS 1e-6 cannot be met. The lines are the best within the bound the
// command names, and lie where a third of the exact area does.
TEST(MorvatPartsReach, CircleInMillimetresIsCutToTheBoundItNames) {
    const FaceRegion plot = Bounded({Face{Circle({0, 0}, 100000, false), {}}}, {100000, 0});
    Session session("parts-millimetres", Settings().c_str());
    ASSERT_TRUE(session.loaded());
    ASSERT_TRUE(
        session.run(L"CIRCLE\n0,0\n100000\nREGION\nL\n\nZOOM\nE\nMORVATPARTS\n"
                    L"100000,0\n3\nV\n"))
        << Narrow(session.transcript());
    const std::wstring transcript = session.transcript();
    ASSERT_EQ(transcript.find(L"Can not decide"), std::wstring::npos) << Narrow(transcript);
    ASSERT_NE(transcript.find(L"The parts hold their shares to within "), std::wstring::npos)
        << Narrow(transcript);
    const double claimed = ClaimedTolerance(transcript);
    EXPECT_GT(claimed, 1e-6);
    EXPECT_LT(claimed, 1e-13 * Area(plot)) << "a bound far above the rounding says nothing";
    std::vector<Xline> lines = Xlines(session);
    ASSERT_EQ(lines.size(), 2u);
    std::sort(lines.begin(), lines.end(),
              [](const Xline& l, const Xline& r) { return l.base.x < r.base.x; });
    for (size_t k = 0; k < 2; ++k)
        EXPECT_NEAR(AreaLeftOf(plot, lines[k].base.x), (k + 1) * Area(plot) / 3,
                    claimed / 2 + 2 * Measuring(plot));
}

}  // namespace
