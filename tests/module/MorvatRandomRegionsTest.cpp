// Morvat over random regions through the real ZOR4Morvat.arx: star-shaped polygons with arc
// edges and holes, thin needles, vertices on a round grid, several faces in one region, holes
// beside the first trial lines; drawn by script, X and both halves against the exact line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "MorvatTestSupport.h"
#include "RandomRegion.h"
#include "support/Narrow.h"

namespace {

using namespace moduletest;

using testsupport::Narrow;

struct RandomCase {
    std::uint64_t seed;
    std::function<FaceRegion(std::uint64_t)> make;
    std::string name;
};

// Shows the case by its name in test listings.
void PrintTo(const RandomCase& c, std::ostream* os) {
    *os << c.name;
}

// Seeds per kind: 8 by default, so the suite stays quick; MORVAT_SWEEP_SEEDS sets another
// number for a wide sweep, e.g.
//   MORVAT_SWEEP_SEEDS=150 build-tests/bin/module_tests --gtest_filter='Seeds/MorvatRandom*'
int SeedsPerKind() {
    const char* text = std::getenv("MORVAT_SWEEP_SEEDS");
    const int seeds = text ? std::atoi(text) : 0;
    return seeds > 0 ? seeds : 8;
}

// The seeds of each kind: kind k has seeds 1000 (k + 1) + 1, 2, ...
std::vector<RandomCase> Cases() {
    auto star = [](Edges edges, Hole hole) {
        return [edges, hole](std::uint64_t seed) {
            return Faces(MakeRandomRegion(seed, edges, hole));
        };
    };
    const struct {
        const char* name;
        std::function<FaceRegion(std::uint64_t)> make;
    } kinds[] = {
        {"Polygon", star(Edges::Lines, Hole::None)},
        {"PolygonRoundHole", star(Edges::Lines, Hole::Circle)},
        {"PolygonPolygonHole", star(Edges::Lines, Hole::Polygon)},
        {"Arcs", star(Edges::Arcs, Hole::None)},
        {"ArcsRoundHole", star(Edges::Arcs, Hole::Circle)},
        {"ArcsPolygonHole", star(Edges::Arcs, Hole::Polygon)},
        {"Spike", MakeSpikeRegion},
        {"Grid", MakeGridRegion},
        {"ManyFaces", MakeManyFacesRegion},
        {"HolesOnTrialLines", MakeHolesOnTrialLinesRegion},
    };
    std::vector<RandomCase> cases;
    const int seeds = SeedsPerKind();
    for (size_t k = 0; k < std::size(kinds); ++k)
        for (int i = 1; i <= seeds; ++i) {
            const std::uint64_t seed = 1000 * (k + 1) + static_cast<std::uint64_t>(i);
            cases.push_back(
                {seed, kinds[k].make, std::string(kinds[k].name) + "_" + std::to_string(seed)});
        }
    return cases;
}

class MorvatRandomRegionTest : public ::testing::TestWithParam<RandomCase> {};

TEST_P(MorvatRandomRegionTest, HalvesTheRegionWhereTheExactLineDoes) {
    const RandomCase& c = GetParam();
    const FaceRegion region = c.make(c.seed);
    const std::wstring drawing = DrawingScript(region);
    SCOPED_TRACE("seed " + std::to_string(c.seed) + ", region drawn by:\n" + Narrow(drawing));

    const double area = Area(region);
    const double exactX = DividingX(region);
    // The search stops once the two sums differ by EPS at most; 1e-7 of the area asks for
    // about two dozen trials, well inside the 60 allowed.
    const double eps = 1e-7 * area;
    char settings[96];
    std::snprintf(settings, sizeof settings, "[Region]\nEPS=%.17g\nMAXLOOP=60\n", eps);
    Session session("random-" + std::to_string(c.seed), settings);
    ASSERT_TRUE(session.loaded());

    ASSERT_TRUE(session.run(drawing)) << Narrow(session.transcript());
    const std::vector<AcDbObjectId> drawn = session.liveEntities();
    ASSERT_EQ(drawn.size(), 1u) << Narrow(session.transcript());
    AcDbRegion* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, drawn[0], AcDb::kForRead), Acad::eOk);
    double drawnArea = 0.0;
    const Acad::ErrorStatus es = entity->getArea(drawnArea);
    entity->close();
    ASSERT_EQ(es, Acad::eOk);
    // The drawing holds the region described, or nothing below compares like with like: the
    // script's points carry 17 digits, so only rounding separates the two areas.
    ASSERT_NEAR(drawnArea, area, 1e-9 * area);

    session.clearTranscript();
    ASSERT_TRUE(session.run(MorvatScript(PointText(region.pick).c_str())))
        << Narrow(session.transcript());
    const std::wstring transcript = session.transcript();
    ASSERT_EQ(transcript.find(kAlert), std::wstring::npos) << Narrow(transcript);
    const std::optional<Printed> printed = PrintedResult(transcript);
    ASSERT_TRUE(printed) << Narrow(transcript);
    const std::vector<Xline> lines = Xlines(session);
    ASSERT_EQ(lines.size(), 1u);
    const double x = lines[0].base.x;

    // Each printed area is rounded to six decimals: 5e-7 each.
    const double printing = 5e-7;
    // Traced boundaries are lines and arcs, measured exactly but for rounding; 1e-9 of the
    // area covers that with room and is still a hundredth of EPS.
    const double measuring = 1e-9 * area;
    EXPECT_NEAR(printed->left + printed->right, area, 2 * (measuring + printing))
        << "the two sums leave part of the region out or count part twice";
    EXPECT_LE(std::fabs(printed->left - printed->right), eps + 2 * (measuring + printing));
    EXPECT_NEAR(printed->left, AreaLeftOf(region, x), measuring + printing)
        << "the left sum is not the area left of the line drawn";

    // The line drawn halves the region: within EPS / 2 of the half, and measuring's share on
    // both sides, the rounding of X times the chord aside.
    const double step = 1e-6 * region.reach;
    const double widest = ChordLength(region, x, step);
    EXPECT_NEAR(AreaLeftOf(region, x), area / 2,
                eps / 2 + 2 * measuring + 1e-12 * region.reach * widest)
        << "the line drawn does not halve the region";
    // Near the halving line the left area grows by the chord length per unit of X, the right
    // one shrinks as fast: sums within EPS of each other put X within EPS / (2 chord) of the
    // exact line, and measuring adds its share on both sides. The shorter chord on either side
    // counts, where a vertical edge lies on the line. Where a gap between faces halves the
    // region, every X in it does, and the check above says all.
    const double chord = std::min(ChordLength(region, exactX - step, step),
                                  ChordLength(region, exactX + step, step));
    if (chord > 1e-9 * area / region.reach) {
        const double xTolerance = (eps + 2 * measuring) / (2 * chord) + 1e-12 * region.reach;
        EXPECT_NEAR(x, exactX, xTolerance) << "chord " << chord << ", area " << area;
    }
    EXPECT_NEAR(printed->x, x, 5e-7);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MorvatRandomRegionTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<RandomCase>& info) {
                             return info.param.name;
                         });

}  // namespace
