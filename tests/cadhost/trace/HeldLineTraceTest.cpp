// Tracing beside a vertical line across everything, which the drawing's arrangement holds
// beside it rather than putting it in, through the real -BOUNDARY and -HATCH: areas worked out
// by hand on a comb, circles and an arc, the faces the held line cannot tell (an island) put in
// as a curve, and random outlines cut by random lines traced as the general path traces them.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "cadhost/trace/TraceDrawing.h"
#include "support/Pi.h"
#include "trace/DrawingArrangement.h"

namespace {

using testsupport::kPi;
using tracetest::hatchAreas;
using tracetest::lastEntity;
using tracetest::measure;
using tracetest::TraceDrawing;

// The area of the circle of radius r beyond a chord d from its centre.
double segmentBeyond(double r, double d) {
    return r * r * std::acos(d / r) - d * std::sqrt(r * r - d * d);
}

struct Probe {
    AcGePoint2d point;
    double area;  // negative: nothing is made
};

struct Row {
    const char* name;
    std::wstring draw;  // the outline, then the vertical line
    std::vector<Probe> probes;
    bool held;  // whether the line is still held once every probe is traced
};

// A spine 2 wide and 10 high with four teeth 1 high reaching to x = 10; the line at x = 5 cuts
// every tooth: left of it the spine with the teeth's roots, right of it four tips of 5, and
// between the roots three bays of 3 x 2 that the line closes.
const wchar_t* const kComb =
    L"PLINE\n0,0\n10,0\n10,1\n2,1\n2,3\n10,3\n10,4\n2,4\n2,6\n10,6\n10,7\n2,7\n2,9\n10,9\n"
    L"10,10\n0,10\nC\n";

const Row kRows[] = {
    {"CombCutThroughEveryTooth",
     std::wstring(kComb) + L"LINE\n5,-1\n5,11\n\n",
     {{{1, 5}, 32}, {{7, 0.5}, 5}, {{7, 3.5}, 5}, {{9, 6.5}, 5}, {{6, 9.5}, 5}, {{3, 3.5}, 32}},
     true},
    // Outside the comb: a bay the line closes, one it leaves open, and beyond the teeth. The
    // line goes in for them.
    {"CombBaysBesideTheLine",
     std::wstring(kComb) + L"LINE\n5,-1\n5,11\n\n",
     {{{7, 0.5}, 5}, {{3, 5}, 6}, {{7, 2}, -1}, {{12, 5}, -1}},
     false},
    {"CircleCutOffCentre",
     L"CIRCLE\n0,0\n2\nLINE\n1,-3\n1,3\n\n",
     {{{1.5, 0}, segmentBeyond(2, 1)}, {{-1, 0.5}, 4 * kPi - segmentBeyond(2, 1)}},
     true},
    // A half disc on its diameter, the line 2 right of the centre.
    {"HalfDiscCut",
     L"ARC\n0,0\n5,5\n10,0\nLINE\n0,0\n10,0\n\nLINE\n7,-1\n7,6\n\n",
     {{{8, 1}, segmentBeyond(5, 2) / 2}, {{2, 1}, 25 * kPi / 2 - segmentBeyond(5, 2) / 2}},
     true},
    // Two squares side by side in y, both cut; and one wholly left of the line.
    {"SeveralOutlinesCut",
     L"RECTANG\n0,0\n4,4\nRECTANG\n0,6\n4,10\nRECTANG\n-6,0\n-5,1\nLINE\n3,-1\n3,11\n\n",
     {{{1, 1}, 12}, {{3.5, 1}, 4}, {{1, 9}, 12}, {{3.5, 9}, 4}, {{-5.5, 0.5}, 1}},
     true},
    // A circle island in the square, cut by the line: the face beside it has a hole, and the
    // line goes in for it. Left of x = 5.5 the square holds 55 less the island's part there.
    {"IslandCutPutsTheLineIn",
     L"RECTANG\n0,0\n10,10\nCIRCLE\n5,5\n2\nLINE\n5.5,-1\n5.5,11\n\n",
     {{{1, 1}, 55 - (4 * kPi - segmentBeyond(2, 0.5))}, {{6, 5}, segmentBeyond(2, 0.5)}},
     false},
    // The line passes 1e-11 right of the triangle's apex: it crosses both sides below it, and
    // the two sides are the triangle's halves but for a sliver of 1e-10.
    {"LineAHairBesideAVertexCrossesBesideIt",
     L"PLINE\n0,0\n10,0\n5,10\nC\nLINE\n5.00000000001,-1\n5.00000000001,11\n\n",
     {{{4, 1}, 25}, {{6, 1}, 25}},
     true},
    // The same a million units out, the line d = 2^-13 right of the apex: where the
    // coordinates are that large, d is no hair; right of the line lies (5 - d)^2, left of it
    // 50 less that.
    {"LineBesideAVertexFarOutCutsWhereItIs",
     L"PLINE\n1000000,0\n1000010,0\n1000005,10\nC\n"
     L"LINE\n1000005.0001220703125,-1\n1000005.0001220703125,11\n\n",
     {{{1000004, 1}, 50 - (5 - 0x1p-13) * (5 - 0x1p-13)},
      {{1000006, 1}, (5 - 0x1p-13) * (5 - 0x1p-13)}},
     true},
    // The same triangle with a 2 x 1 island that the line cuts: the line goes in, and where it
    // meets the sides beside the apex is no gap. Left of it the triangle's part less the
    // island's, 1 + d wide, d = 2^-16 here.
    {"LineBesideAVertexFarOutGoesInAndCutsWhereItIs",
     L"PLINE\n1000000,0\n1000010,0\n1000005,10\nC\nRECTANG\n1000004,1\n1000006,2\n"
     L"LINE\n1000005.0000152587890625,-1\n1000005.0000152587890625,11\n\n",
     {{{1000004.5, 0.5}, 50 - (5 - 0x1p-16) * (5 - 0x1p-16) - (1 + 0x1p-16)},
      {{1000004.5, 1.5}, 1 + 0x1p-16},
      {{1000006, 5}, (5 - 0x1p-16) * (5 - 0x1p-16) - (1 - 0x1p-16)}},
     false},
    // A vertex just beside the line with both its sides on one side of it: the line misses
    // the outline, and is held.
    {"LineBesideAVertexItDoesNotReachIsHeld",
     L"PLINE\n1000000,0\n1000005,5\n1000000,10\nC\n"
     L"LINE\n1000005.0001220703125,-1\n1000005.0001220703125,11\n\n",
     {{{1000001, 5}, 25}},
     true},
    // A C open to the right, the line across its mouth: outside the outline the line closes
    // the mouth's inner part, 4 x 6, and leaves the outer part open; the line goes in for them.
    // Inside, left of the line, lie the back and the arms' roots: 20 + 2 x 8.
    {"LineClosesTheMouthOfAC",
     L"PLINE\n0,0\n10,0\n10,2\n2,2\n2,8\n10,8\n10,10\n0,10\nC\nLINE\n6,-1\n6,11\n\n",
     {{{4, 5}, 24}, {{8, 5}, -1}, {{1, 5}, 36}},
     false},
    // The line through the comb's vertices x = 2 is not held: it goes in.
    {"LineThroughVerticesGoesIn",
     std::wstring(kComb) + L"LINE\n2,-1\n2,11\n\n",
     {{{1, 5}, 20}, {{7, 0.5}, 8}},
     false},
};

class HeldLineTrace : public ::testing::TestWithParam<Row> {};

// Each point is traced against the drawn entities as the boundary set, as the region division
// traces, so what earlier traces made takes no part.
TEST_P(HeldLineTrace, TracesTheHandWorkedAreas) {
    const Row& row = GetParam();
    TraceDrawing d;
    ASSERT_TRUE(d.run(row.draw)) << d.transcript();
    const std::vector<AcDbObjectId> set = d.entities();
    for (const wchar_t* command : {L"-BOUNDARY", L"-HATCH"}) {
        for (const Probe& probe : row.probes) {
            SCOPED_TRACE(std::to_string(probe.point.x) + "," + std::to_string(probe.point.y));
            const AcDbObjectId before = lastEntity();
            ASSERT_EQ(
                tracetest::traceInSet(command, set, AcGePoint3d(probe.point.x, probe.point.y, 0)),
                RTNORM)
                << d.transcript();
            const AcDbObjectId made = lastEntity();
            if (probe.area < 0) {
                EXPECT_EQ(made, before) << d.transcript();
                continue;
            }
            ASSERT_NE(made, before) << d.transcript();
            EXPECT_NEAR(measure(made).area, probe.area, 1e-9 * probe.area);
        }
    }
    EXPECT_EQ(cadhost::DrawingArrangement::of(d.db()).arrangement().holdsLine(), row.held);
}

INSTANTIATE_TEST_SUITE_P(Drawings, HeldLineTrace, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The triangle with the island once more, the line d = 2^-26 right of the apex: far below
// what the general path can tell from a meeting, still the exact path's to cut. The polyline
// -BOUNDARY makes is the exact loop; a hatch's face holds only what the modelling kernel's
// 1e-7 can, so only the polyline is checked here.
TEST(HeldLineTraceRun, LineThatGoesInCutsBesideAVertexWhereItIs) {
    TraceDrawing d;
    ASSERT_TRUE(
        d.run(L"PLINE\n1000000,0\n1000010,0\n1000005,10\nC\nRECTANG\n1000004,1\n1000006,2\n"
              L"LINE\n1000005.000000014901161193847656250,-1\n"
              L"1000005.000000014901161193847656250,11\n\n"))
        << d.transcript();
    const double e = 0x1p-26;
    const std::vector<AcDbObjectId> set = d.entities();
    ASSERT_EQ(tracetest::traceInSet(L"-BOUNDARY", set, AcGePoint3d(1000004.5, 0.5, 0)), RTNORM);
    EXPECT_NEAR(measure(lastEntity()).area, 50 - (5 - e) * (5 - e) - (1 + e), 1e-12 * 24);
    EXPECT_FALSE(cadhost::DrawingArrangement::of(d.db()).arrangement().holdsLine());
}

// Points picked twice in one run, the second time in a face the held line cannot tell: the
// line goes in between, and the first face is still known as picked.
TEST(HeldLineTraceRun, FacePickedAgainAfterTheLineWentInIsPickedOnce) {
    TraceDrawing d;
    ASSERT_TRUE(d.run(std::wstring(kComb) + L"RECTANG\n20,0\n30,10\nCIRCLE\n25,5\n1\n" +
                      L"LINE\n5,-1\n5,11\n\n"))
        << d.transcript();
    const size_t before = d.entities().size();
    ASSERT_TRUE(d.run(L"-BOUNDARY\n7,0.5\n21,1\n8,0.5\n\n")) << d.transcript();
    EXPECT_EQ(d.entities().size(), before + 2) << d.transcript();
    EXPECT_FALSE(cadhost::DrawingArrangement::of(d.db()).arrangement().holdsLine());
}

// A closed polyline around the origin through n points at random radii, some of its sides
// bulged.
AcDbObjectId addRandomOutline(TraceDrawing& d, std::mt19937& random, int n) {
    std::uniform_real_distribution<double> radius(4, 10), bulge(-0.4, 0.4), coin(0, 1);
    auto* outline = new AcDbPolyline();
    for (int k = 0; k < n; ++k) {
        const double a = 2 * kPi * k / n, r = radius(random);
        outline->addVertexAt(static_cast<unsigned>(k),
                             AcGePoint2d(r * std::cos(a), r * std::sin(a)),
                             coin(random) < 0.3 ? bulge(random) : 0.0);
    }
    outline->setClosed(true);
    return d.add(outline);
}

TEST(HeldLineTraceRandom, RandomOutlinesCutAsTheGeneralPathCutsThem) {
    int held = 0, lines = 0;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> across(-9, 9), anywhere(-11, 11);
        TraceDrawing d;
        addRandomOutline(d, random, 12 + static_cast<int>(seed) * 6);
        cadhost::DrawingArrangement& arrangement = cadhost::DrawingArrangement::of(d.db());
        for (int l = 0; l < 3; ++l) {
            const double x = across(random);
            const AcDbObjectId line = d.addLine(x, -12, x, 12);
            // The first probe beside the origin, inside the outline: whether the line is held
            // there. A probe outside the outline puts the line in.
            std::vector<AcGePoint2d> probes = {{0.0, 0.001}};
            for (int k = 0; k < 12; ++k) probes.push_back({anywhere(random), anywhere(random)});
            std::vector<double> exact;
            for (const AcGePoint2d& p : probes) {
                exact.push_back(hatchAreas(d, {p}).front());
                if (exact.size() == 1) held += arrangement.arrangement().holdsLine() ? 1 : 0;
            }
            ++lines;
            arrangement.setExact(false);
            const std::vector<double> general = hatchAreas(d, probes);
            arrangement.setExact(true);
            for (size_t k = 0; k < probes.size(); ++k)
                EXPECT_NEAR(exact[k], general[k], 1e-9 * std::fabs(exact[k]))
                    << "line x = " << x << ", probe " << probes[k].x << "," << probes[k].y;
            AcDbEntity* entity = nullptr;
            ASSERT_EQ(acdbOpenAcDbEntity(entity, line, AcDb::kForWrite), Acad::eOk);
            EXPECT_EQ(entity->erase(), Acad::eOk);
            entity->close();
        }
    }
    // Random lines miss the vertices, so most are held at the first probe; a face whose
    // boundary meets itself at a corner where the outline crosses itself puts the line in.
    EXPECT_GE(held, lines / 2);
}

}  // namespace
