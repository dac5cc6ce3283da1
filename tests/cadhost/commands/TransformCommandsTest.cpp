// MOVE, ROTATE, SCALE and MIRROR run as scripts: each leaves the geometry worked out by hand
// from the points and factors typed, and U takes the drawing back to what it was.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cadhost/commands/CommandDrawing.h"
#include "cadhost/commands/EntityFigures.h"

namespace {

using commandtest::CommandDrawing;
using commandtest::compareFigures;
using commandtest::Figures;
using commandtest::figuresOfAll;

const double kCos30 = std::sqrt(3.0) / 2.0;

struct EditCase {
    const char* name;
    const wchar_t* drawing;  // the script that draws what is edited
    const wchar_t* command;  // the command and its replies
    Figures expected;        // every entity afterwards, in model-space order
    double tolerance;        // with the reason in the row
};

void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

class EditingCommand : public testing::TestWithParam<EditCase> {};

TEST_P(EditingCommand, LeavesTheWorkedOutGeometryAndUndoesIt) {
    const EditCase& c = GetParam();
    commandtest::expectEditThenUndo(c.drawing, c.command, c.expected, c.tolerance);
}

const wchar_t* const kLine = L"LINE\n0,0\n4,0\n\n";
const wchar_t* const kCircle = L"CIRCLE\n2,0\n1\n";
// Centre 0,0, radius 2, from (2,0) counter-clockwise to (0,2).
const wchar_t* const kArc = L"ARC\nC\n0,0\n2,0\n0,2\n";
// (0,0) to (4,0), a half circle bulging east (bulge 1) up to (4,2), then back to (0,2).
const wchar_t* const kBulgedPolyline = L"PLINE\n0,0\n4,0\nA\n4,2\nL\n0,2\n\n";

// Decimal moves and quarter turns are exact; other angles carry the rounding of cos and sin.
constexpr double kExact = 0.0;
constexpr double kRounded = 1e-12;

const EditCase kMoves[] = {
    {"BaseAndSecondPoint", kLine, L"MOVE\nL\n\n1,1\n4,5\n", {{3, 4, 7, 4}}, kExact},
    {"EnterTakesTheBaseAsDisplacement", kLine, L"MOVE\nL\n\n3,4\n\n", {{3, 4, 7, 4}}, kExact},
    {"DisplacementOption", kLine, L"MOVE\nL\n\nD\n2,-1\n", {{2, -1, 6, -1}}, kExact},
    {"RelativeSecondPoint", kCircle, L"MOVE\nL\n\n2,0\n@0,5\n", {{2, 5, 1}}, kExact},
    {"ArcKeepsItsEnds", kArc, L"MOVE\nL\n\n0,0\n10,0\n", {{10, 0, 2, 12, 0, 10, 2}}, kExact},
};

const EditCase kRotations[] = {
    {"QuarterTurnAboutTheOrigin", kLine, L"ROTATE\nL\n\n0,0\n90\n", {{0, 0, 0, 4}}, kExact},
    {"ThirtyDegreesAboutAPoint",
     kLine,
     L"ROTATE\nL\n\n1,0\n30\n",
     {{1 - kCos30, -0.5, 1 + 3 * kCos30, 1.5}},
     kRounded},
    {"AngleShownByAPoint", kLine, L"ROTATE\nL\n\n0,0\n0,5\n", {{0, 0, 0, 4}}, kExact},
    {"NegativeAngleIsClockwise", kCircle, L"ROTATE\nL\n\n0,0\n-90\n", {{0, -2, 1}}, kExact},
    {"ReferenceAngleToNewAngle", kLine, L"ROTATE\nL\n\n0,0\nR\n45\n135\n", {{0, 0, 0, 4}}, kExact},
    {"ReferenceByTwoPoints",
     kLine,
     L"ROTATE\nL\n\n0,0\nR\n0,0\n4,4\n135\n",
     {{0, 0, 0, 4}},
     kRounded},
    {"ReferenceToANewAngleByPoints",
     kLine,
     L"ROTATE\nL\n\n0,0\nR\n0\nP\n0,0\n0,4\n",
     {{0, 0, 0, 4}},
     kRounded},
    {"CopyKeepsTheSource",
     kLine,
     L"ROTATE\nL\n\n0,0\nC\n180\n",
     {{0, 0, 4, 0}, {0, 0, -4, 0}},
     kExact},
    {"ArcTurnsItsEnds", kArc, L"ROTATE\nL\n\n0,0\n90\n", {{0, 0, 2, 0, 2, -2, 0}}, kRounded},
};

const EditCase kScalings[] = {
    {"CircleRadiusAndCentre", kCircle, L"SCALE\nL\n\n0,0\n3\n", {{6, 0, 3}}, kExact},
    {"HalfAboutItsCentre", kCircle, L"SCALE\nL\n\n2,0\n0.5\n", {{2, 0, 0.5}}, kExact},
    {"ReferenceLengthToNewLength", kCircle, L"SCALE\nL\n\n0,0\nR\n2\n5\n", {{5, 0, 2.5}}, kExact},
    {"ReferenceToANewLengthByPoints",
     kCircle,
     L"SCALE\nL\n\n0,0\nR\n4\nP\n0,0\n0,8\n",
     {{4, 0, 2}},
     kExact},
    {"FactorShownByAPoint", kLine, L"SCALE\nL\n\n0,0\n0,2\n", {{0, 0, 8, 0}}, kExact},
    {"ZeroIsRefusedAndAskedAgain", kCircle, L"SCALE\nL\n\n0,0\n0\n2\n", {{4, 0, 2}}, kExact},
    {"CopyKeepsTheSource", kCircle, L"SCALE\nL\n\n0,0\nC\n2\n", {{2, 0, 1}, {4, 0, 2}}, kExact},
    {"PolylineVerticesAndBulges",
     kBulgedPolyline,
     L"SCALE\nL\n\n0,0\n2\n",
     {{0, 0, 0, 8, 0, 1, 8, 4, 0, 0, 4, 0}},
     kRounded},  // the bulge comes from the arc's tangent
};

// The mirror line x = 5 takes (x, y) to (10 - x, y); the line y = x swaps x and y.
const EditCase kMirrors[] = {
    {"KeepsTheSourceByDefault",
     kLine,
     L"MIRROR\nL\n\n5,0\n5,1\n\n",
     {{0, 0, 4, 0}, {10, 0, 6, 0}},
     kExact},
    {"ErasesTheSourceOnYes", kLine, L"MIRROR\nL\n\n5,0\n5,1\nY\n", {{10, 0, 6, 0}}, kExact},
    // The arc from (2,0) to (0,2) becomes the one from (10,2) to (8,0), still counter-clockwise.
    {"ArcEndsSwapToStayCounterClockwise",
     kArc,
     L"MIRROR\nL\n\n5,0\n5,1\nY\n",
     {{10, 0, 2, 10, 2, 8, 0}},
     kRounded},
    {"PolylineBulgesChangeSign",
     kBulgedPolyline,
     L"MIRROR\nL\n\n0,0\n1,1\nY\n",
     {{0, 0, 0, 0, 4, -1, 2, 4, 0, 2, 0, 0}},
     kRounded},
    {"CircleInADiagonal", kCircle, L"MIRROR\nL\n\n0,0\n1,1\nY\n", {{0, 2, 1}}, kRounded},
};

std::string caseName(const testing::TestParamInfo<EditCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Move, EditingCommand, testing::ValuesIn(kMoves), caseName);
INSTANTIATE_TEST_SUITE_P(Rotate, EditingCommand, testing::ValuesIn(kRotations), caseName);
INSTANTIATE_TEST_SUITE_P(Scale, EditingCommand, testing::ValuesIn(kScalings), caseName);
INSTANTIATE_TEST_SUITE_P(Mirror, EditingCommand, testing::ValuesIn(kMirrors), caseName);

TEST(EditingCommandMisses, APickThatFindsNothingSaysSo) {
    CommandDrawing d;
    ASSERT_TRUE(d.run(std::wstring(kLine) + L"MOVE\n50,50\n\n")) << d.transcript();
    EXPECT_TRUE(d.said(L"Select objects: 50,50\n0 found\n")) << d.transcript();
    EXPECT_TRUE(d.said(L"Select objects: \nNothing selected.")) << d.transcript();
    EXPECT_EQ(compareFigures(figuresOfAll(d.db()), {{0, 0, 4, 0}}, kExact), "");
}

TEST(EditingCommandMisses, AnEmptyWindowFindsNothing) {
    CommandDrawing d;
    ASSERT_TRUE(d.run(std::wstring(kLine) + L"ROTATE\nW\n20,20\n30,30\n\n")) << d.transcript();
    EXPECT_TRUE(d.said(L"0 found\n")) << d.transcript();
    EXPECT_TRUE(d.said(L"Nothing selected.")) << d.transcript();
}

}  // namespace
