// MORVATPARTS through the real ZOR4Morvat.arx on drawings made by cadhost scripts: regions cut
// into equal parts, at a given area and at a ratio, along vertical, horizontal and slanted
// directions, each with its lines and part areas worked by hand; and the prompts' bad values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "MorvatTestSupport.h"
#include "support/Narrow.h"
#include "support/Pi.h"
#include "support/Reading.h"

namespace {

using namespace moduletest;
using testsupport::Reading;

using testsupport::Narrow;

// A cut line worked by hand: a point on it and its direction (either sense).
struct Line {
    double x, y;
    double dx, dy;
};

struct PartsCase {
    const char* name;
    std::wstring drawing;  // the script that draws the region, left in the drawing alone
    std::wstring replies;  // MORVATPARTS's replies after the command, one a line
    std::vector<double> parts;
    std::vector<Line> lines;
    // On each part and on each line's distance from its hand-worked place, and why.
    double tolerance;
    std::vector<std::wstring> messages;  // what the refused replies print
};

// 30 degrees: a 12 x 4 rectangle turned about the origin, as its corners are typed.
const double kCos30 = std::sqrt(3.0) / 2, kSin30 = 0.5;

std::wstring Number(double value) {
    wchar_t text[40];
    std::swprintf(text, 40, L"%.17g", value);
    return text;
}

std::wstring Point(double x, double y) {
    return Number(x) + L"," + Number(y);
}

std::wstring TurnedRectangle() {
    return L"PLINE\n0,0\n" + Point(12 * kCos30, 12 * kSin30) + L"\n" +
           Point(12 * kCos30 - 4 * kSin30, 12 * kSin30 + 4 * kCos30) + L"\n" +
           Point(-4 * kSin30, 4 * kCos30) + L"\nC\nREGION\nL\n\n";
}

const std::wstring kRectangle = L"RECTANG\n0,0\n12,4\nREGION\nL\n\n";

// The search stops once a line's left area lies within EPS / 2 (shipped: 1e-6) of its share, so
// a part between two lines is within EPS; the printed figure adds 5e-7 of rounding. Each line's
// area error over the chord it moves along (2 at least here) bounds its distance.
constexpr double kPartTolerance = 1e-6 + 5e-7 + 1e-9;

std::vector<PartsCase> Cases() {
    return {
        // 48 in thirds, the default direction: X = 4 and 8; 0 and 1 parts are refused first.
        {"RectangleInThreeParts",
         kRectangle,
         L"6,0\n0\n1\n3\n\n",
         {16, 16, 16},
         {{4, 0, 0, 1}, {8, 0, 0, 1}},
         kPartTolerance,
         {L"The number of parts must be 2 or more."}},
        // Horizontal lines run east; their left is north, so the quarters come from the top.
        {"RectangleInFourHorizontalParts",
         kRectangle,
         L"6,0\n4\nH\n",
         {12, 12, 12, 12},
         {{0, 3, 1, 0}, {0, 2, 1, 0}, {0, 1, 1, 0}},
         kPartTolerance,
         {}},
        // Legs of 8 on the axes, 8 cut off on the right: (8 - X)^2 / 2 = 8 at X = 4; a negative
        // area, the whole area and none are refused first.
        {"TriangleCutOffRight",
         L"PLINE\n0,0\n8,0\n0,8\nC\nREGION\nL\n\n",
         L"4,0\nA\n-5\n32\n0\n8\n90\nR\n",
         {24, 8},
         {{4, 0, 0, 1}},
         kPartTolerance,
         {L"The area must be more than 0 and less than the region's area, 32.000000."}},
        // The same area on the side of a point above, along horizontal lines: Y = 4.
        {"TriangleCutOffAtAPoint",
         L"PLINE\n0,0\n8,0\n0,8\nC\nREGION\nL\n\n",
         L"4,0\nA\n8\n0\n1,7\n",
         {8, 24},
         {{0, 4, 1, 0}},
         kPartTolerance,
         {}},
        // An L of 20 (6 x 2 foot, 2 x 4 stem) at 3:7: 6 left of X = 1, inside the foot; a ratio
        // with a zero and one with a term missing are refused first.
        {"LShapeAtARatio",
         L"PLINE\n0,0\n6,0\n6,2\n2,2\n2,6\n0,6\nC\nREGION\nL\n\n",
         L"0,3\nR\n1:0\n2:\n3:7\n\n",
         {6, 14},
         {{1, 0, 0, 1}},
         kPartTolerance,
         {L"The ratio must be two or more numbers above 0, as in 1:2."}},
        // Along its own long edge: lines parallel to it, 8/3 and 4/3 across the width of 4. The
        // edge runs from the origin, the outline counter-clockwise: its left is the far side.
        {"TurnedRectangleAlongItsEdge",
         TurnedRectangle(),
         L"" + Point(6 * kCos30, 6 * kSin30) + L"\n3\nE\n" + Point(6 * kCos30, 6 * kSin30) + L"\n",
         {16, 16, 16},
         {{-8.0 / 3 * kSin30, 8.0 / 3 * kCos30, kCos30, kSin30},
          {-4.0 / 3 * kSin30, 4.0 / 3 * kCos30, kCos30, kSin30}},
         kPartTolerance,
         {}},
        // 81 less a hole of 9 in thirds of 24: 9 X = 24 at X = 8/3, and 19/3 by symmetry.
        {"SquareWithAHoleInThreeParts",
         L"RECTANG\n0,0\n9,9\nRECTANG\n3,3\n6,6\nREGION\nALL\n\nSUBTRACT\n4.5,0\n\n4.5,3\n\n",
         L"4.5,0\n3\n90\n",
         {24, 24, 24},
         {{8.0 / 3, 0, 0, 1}, {19.0 / 3, 0, 0, 1}},
         kPartTolerance,
         {}},
    };
}

// The distance of a point from a construction line.
double DistanceFrom(const Xline& line, double x, double y) {
    return std::fabs((x - line.base.x) * line.dir.y - (y - line.base.y) * line.dir.x);
}

std::vector<double> PrintedParts(const std::wstring& transcript) {
    std::vector<double> parts;
    for (size_t at = transcript.find(L"Part "); at != std::wstring::npos;
         at = transcript.find(L"Part ", at + 1)) {
        int number = 0;
        double area = 0.0;
        if (std::swscanf(transcript.c_str() + at, L"Part %d area = %lf", &number, &area) == 2 &&
            number == static_cast<int>(parts.size()) + 1)
            parts.push_back(area);
    }
    return parts;
}

class MorvatPartsTest : public ::testing::TestWithParam<PartsCase> {};

TEST_P(MorvatPartsTest, CutsAtTheHandWorkedLines) {
    const PartsCase& c = GetParam();
    Session session(std::string("parts-") + c.name, ShippedSettings().c_str());
    ASSERT_TRUE(session.loaded());
    ASSERT_TRUE(session.run(c.drawing + L"ZOOM\nE\n")) << Narrow(session.transcript());
    const std::vector<AcDbObjectId> before = session.liveEntities();
    ASSERT_EQ(before.size(), 1u) << "the drawing holds the region alone";
    AcDbExtents extents;
    {
        Reading<AcDbRegion> region(before[0]);
        ASSERT_TRUE(region);
        ASSERT_EQ(region->getGeomExtents(extents), Acad::eOk);
    }

    session.clearTranscript();
    ASSERT_TRUE(session.run(L"MORVATPARTS\n" + c.replies)) << Narrow(session.transcript());
    const std::wstring transcript = session.transcript();
    for (const std::wstring& message : c.messages)
        EXPECT_NE(transcript.find(message), std::wstring::npos) << Narrow(transcript);
    EXPECT_EQ(transcript.find(kAlert), std::wstring::npos) << Narrow(transcript);

    const std::vector<double> parts = PrintedParts(transcript);
    ASSERT_EQ(parts.size(), c.parts.size()) << Narrow(transcript);
    for (size_t k = 0; k < parts.size(); ++k)
        EXPECT_NEAR(parts[k], c.parts[k], c.tolerance) << "part " << k + 1;

    // The drawing holds the region, as it was, and the new lines: nothing turned, nothing left
    // of the search.
    const std::vector<AcDbObjectId> after = session.liveEntities();
    ASSERT_EQ(after.size(), 1 + c.lines.size()) << Narrow(transcript);
    EXPECT_EQ(after[0], before[0]);
    {
        Reading<AcDbRegion> region(after[0]);
        AcDbExtents now;
        ASSERT_TRUE(region);
        ASSERT_EQ(region->getGeomExtents(now), Acad::eOk);
        EXPECT_EQ(now.minPoint(), extents.minPoint());
        EXPECT_EQ(now.maxPoint(), extents.maxPoint());
    }
    const std::vector<Xline> lines = Xlines(session);
    ASSERT_EQ(lines.size(), c.lines.size());
    for (size_t k = 0; k < lines.size(); ++k) {
        SCOPED_TRACE("line " + std::to_string(k + 1));
        EXPECT_EQ(lines[k].layer, L"0");
        // The direction is a unit vector worked from the corners' rounding: 1e-12 covers it.
        EXPECT_NEAR(std::fabs(lines[k].dir.x * c.lines[k].dy - lines[k].dir.y * c.lines[k].dx), 0.0,
                    1e-12)
            << "not parallel";
        EXPECT_NEAR(DistanceFrom(lines[k], c.lines[k].x, c.lines[k].y), 0.0, c.tolerance);
    }
}

// Two trials at most per line (MAXLOOP 1): the quarter is met at X = 3, the second trial;
// the third (1/3) is not met by X = 6 or 3, so no line at all is drawn and that part is named.
TEST(MorvatPartsSearch, APartNotFoundDrawsNoLineAndSaysWhich) {
    Session session("parts-not-found", "[Region]\nEPS=1e-9\nMAXLOOP=1\n");
    ASSERT_TRUE(session.loaded());
    ASSERT_TRUE(session.run(kRectangle + L"ZOOM\nE\nMORVATPARTS\n6,0\nR\n3:1:8\n\n"))
        << Narrow(session.transcript());
    const std::wstring transcript = session.transcript();
    EXPECT_NE(transcript.find(L"Can not decide divide-line of part 2."), std::wstring::npos)
        << Narrow(transcript);
    EXPECT_TRUE(PrintedParts(transcript).empty());
    EXPECT_EQ(session.liveClassNames(), std::vector<std::wstring>{L"AcDbRegion"});
}

// Two parts along vertical lines, the defaults, are Morvat's halves: the same search on a copy
// turned by nothing, through the hatch tracing of ellipses and the rebuild of spline edges.
class MorvatPartsHalvesTest : public ::testing::TestWithParam<std::string> {};

TEST_P(MorvatPartsHalvesTest, TwoVerticalPartsAreMorvatsHalves) {
    const Shape& shape = ShapeNamed(GetParam());
    std::vector<std::wstring> transcripts;
    std::vector<Xline> lines;
    for (const std::wstring command : {L"Morvat\n", L"MORVATPARTS\n"}) {
        Session session("parts-halves-" + GetParam(), ShippedSettings().c_str());
        ASSERT_TRUE(session.loaded());
        shape.make(session);
        ASSERT_TRUE(session.run(L"ZOOM\nE\n" + command + shape.pick + L"\n\n\n"))
            << Narrow(session.transcript());
        transcripts.push_back(session.transcript());
        const std::vector<Xline> drawn = Xlines(session);
        ASSERT_EQ(drawn.size(), 1u) << Narrow(session.transcript());
        lines.push_back(drawn[0]);
    }
    const std::optional<Printed> halves = PrintedResult(transcripts[0]);
    ASSERT_TRUE(halves) << Narrow(transcripts[0]);
    const std::vector<double> parts = PrintedParts(transcripts[1]);
    ASSERT_EQ(parts.size(), 2u) << Narrow(transcripts[1]);
    // Printed to six decimals from the same sums.
    EXPECT_EQ(parts[0], halves->left);
    EXPECT_EQ(parts[1], halves->right);
    EXPECT_EQ(lines[1].base.x, lines[0].base.x);
    EXPECT_EQ(lines[1].dir, lines[0].dir);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MorvatPartsHalvesTest,
                         ::testing::Values("Ellipse", "HalfEllipse", "SplineArch"));

INSTANTIATE_TEST_SUITE_P(Regions, MorvatPartsTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
