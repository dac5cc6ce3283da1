// OFFSET run as scripts: parallels of lines, arcs, circles and polylines (with their arcs) at
// a distance or through a point, on the side picked, checked against coordinates worked out
// by hand; U takes each one back.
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

struct OffsetCase {
    const char* name;
    const wchar_t* drawing;
    const wchar_t* command;
    Figures expected;  // every entity afterwards, in model-space order
    const wchar_t* said;
};

void PrintTo(const OffsetCase& c, std::ostream* os) {
    *os << c.name;
}

// Closed-form offsets are exact to rounding; the kernel's polyline offsets are computed to its
// own precision, well under a millionth on drawings this size.
constexpr double kTolerance = 1e-7;

class OffsetCommand : public testing::TestWithParam<OffsetCase> {};

TEST_P(OffsetCommand, LeavesTheParallelWorkedOutByHand) {
    const OffsetCase& c = GetParam();
    commandtest::expectEditThenUndo(c.drawing, c.command, c.expected, kTolerance, c.said);
}

const wchar_t* const kLine = L"LINE\n0,0\n4,0\n\n";
const wchar_t* const kCircle = L"CIRCLE\n2,0\n1\n";
const wchar_t* const kArc = L"ARC\nC\n0,0\n2,0\n0,2\n";  // radius 2 from (2,0) to (0,2)
const wchar_t* const kCorner = L"PLINE\n0,0\n10,0\n10,10\n\n";
const wchar_t* const kRectangle = L"RECTANG\n0,0\n10,4\n";
// Two sides joined by half circles of radius 2 about (10,2) and (0,2).
const wchar_t* const kStadium = L"PLINE\n0,0\n10,0\nA\n10,4\nL\n0,4\nA\nCL\n";
// A square whose right side is an arc through (12,5): centre (4.75,5), radius 7.25, meeting
// the lines at corners (not tangent).
const wchar_t* const kBulgedSide = L"PLINE\n0,0\n10,0\nA\nS\n12,5\n10,10\nL\n0,10\nCL\n";

const std::vector<double> kLineFigures = {0, 0, 4, 0};
const std::vector<double> kCornerFigures = {0, 0, 0, 10, 0, 0, 10, 10, 0};
const std::vector<double> kStadiumFigures = {0, 0, 0, 10, 0, 1, 10, 4, 0, 0, 4, 1, 1};
const std::vector<double> kBulgedFigures = {0, 0, 0, 10, 0, 0.4, 10, 10, 0, 0, 10, 0, 1};

// At distance 1 the arc's radius is 8.25 outside and 6.25 inside; the lines at y = -1 and
// y = 11 (or 1 and 9) meet it at x = 4.75 + sqrt(r^2 - 6^2) (or 4^2), and its chord of 12 (or
// 8) gives the bulge tan(asin(half chord / r) / 2).
const double kOuterX = 4.75 + std::sqrt(8.25 * 8.25 - 36.0);
const double kOuterBulge = std::tan(std::asin(6.0 / 8.25) / 2.0);
const double kInnerX = 4.75 + std::sqrt(6.25 * 6.25 - 16.0);
const double kInnerBulge = std::tan(std::asin(4.0 / 6.25) / 2.0);

const OffsetCase kOffsets[] = {
    {"LineToTheLeft", kLine, L"OFFSET\n2\n2,0\n2,5\n\n", {kLineFigures, {0, 2, 4, 2}}, L""},
    {"LineToTheRight", kLine, L"OFFSET\n2\n2,0\n2,-1\n\n", {kLineFigures, {0, -2, 4, -2}}, L""},
    {"LineThroughAPoint", kLine, L"OFFSET\nT\n2,0\n7,3\n\n", {kLineFigures, {0, 3, 4, 3}}, L""},
    {"CircleOutside", kCircle, L"OFFSET\n0.5\n3,0\n5,0\n\n", {{2, 0, 1}, {2, 0, 1.5}}, L""},
    {"CircleInside", kCircle, L"OFFSET\n0.5\n3,0\n2,0\n\n", {{2, 0, 1}, {2, 0, 0.5}}, L""},
    {"CircleThroughAPoint", kCircle, L"OFFSET\nT\n3,0\n2,3\n\n", {{2, 0, 1}, {2, 0, 3}}, L""},
    {"ArcOutsideKeepsItsAngles",
     kArc,
     L"OFFSET\n1\n1.41421356,1.41421356\n3,3\n\n",
     {{0, 0, 2, 2, 0, 0, 2}, {0, 0, 3, 3, 0, 0, 3}},
     L""},
    {"ArcInside",
     kArc,
     L"OFFSET\n1\n1.41421356,1.41421356\n0.5,0.5\n\n",
     {{0, 0, 2, 2, 0, 0, 2}, {0, 0, 1, 1, 0, 0, 1}},
     L""},
    {"OpenPolylineOutsideItsCorner",
     kCorner,
     L"OFFSET\n1\n10,5\n12,5\n\n",
     {kCornerFigures, {0, -1, 0, 11, -1, 0, 11, 10, 0}},
     L""},
    {"OpenPolylineInsideItsCorner",
     kCorner,
     L"OFFSET\n1\n10,5\n8,5\n\n",
     {kCornerFigures, {0, 1, 0, 9, 1, 0, 9, 10, 0}},
     L""},
    {"OneSegmentPolylineMovesSideways",
     L"PLINE\n0,0\n0.001,0\n\n",
     L"OFFSET\n1\n0.0005,0\n0,5\n\n",
     {{0, 0, 0, 0.001, 0, 0}, {0, 1, 0, 0.001, 1, 0}},
     L""},
    // A notch reaching down to 2 above the bottom side: inside at 1.5 the strip under it
    // closes, leaving a loop for each arm, though the outer parallel passes nearer the point.
    {"InsideANotchedLoopTheArmsLoops",
     L"PLINE\n0,0\n20,0\n20,10\n12,10\n12,2\n8,2\n8,10\n0,10\nC\n",
     L"OFFSET\n1.5\n10,0\n10,1\n\n",
     {{0, 0, 0, 20, 0, 0, 20, 10, 0, 12, 10, 0, 12, 2, 0, 8, 2, 0, 8, 10, 0, 0, 10, 0, 1},
      {1.5, 1.5, 0, 6.5, 1.5, 0, 6.5, 8.5, 0, 1.5, 8.5, 0, 1},
      {13.5, 1.5, 0, 18.5, 1.5, 0, 18.5, 8.5, 0, 13.5, 8.5, 0, 1}},
     L""},
    // Ends that meet: the closed loop's parallel (the kernel cut the open one back to a side).
    {"OpenLoopOutsideIsTheLoopsParallel",
     L"PLINE\n0,0\n10,0\n10,10\n0,10\n0,0\n\n",
     L"OFFSET\n1\n5,0\n5,-3\n\n",
     {{0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0, 0, 0, 0},
      {-1, -1, 0, 11, -1, 0, 11, 11, 0, -1, 11, 0, 1}},
     L""},
    {"APolylineDoublingBackIsRefused",
     L"PLINE\n20,0\n30,0\n25,0\n\n",
     L"OFFSET\n1\n22,0\n22,1\n\n",
     {{20, 0, 0, 30, 0, 0, 25, 0, 0}},
     L"Cannot offset that polyline: it crosses, touches or overlaps itself."},
    {"APolylineTouchingItselfIsRefused",
     L"PLINE\n0,0\n10,0\n10,10\n0,10\n10,0\n\n",
     L"OFFSET\n1\n5,0\n5,-3\n\n",
     {{0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0, 10, 0, 0}},
     L"Cannot offset that polyline: it crosses, touches or overlaps itself."},
    {"AClosedBowTieIsRefused",
     L"PLINE\n0,0\n10,10\n10,0\n0,10\nC\n",
     L"OFFSET\n1\n10,5\n12,5\n\n",
     {{0, 0, 0, 10, 10, 0, 10, 0, 0, 0, 10, 0, 1}},
     L"Cannot offset that polyline: it crosses, touches or overlaps itself."},
    {"RectangleOutsideStartsAtTheFirstCorner",
     kRectangle,
     L"OFFSET\n1\n5,0\n5,-5\n\n",
     {{0, 0, 0, 10, 0, 0, 10, 4, 0, 0, 4, 0, 1}, {-1, -1, 0, 11, -1, 0, 11, 5, 0, -1, 5, 0, 1}},
     L""},
    // Chords of 6 and 2 with bulge 1: half circles of radius 3 and 1.
    {"StadiumOutsideHasArcsOfRadiusThree",
     kStadium,
     L"OFFSET\n1\n5,0\n5,-5\n\n",
     {kStadiumFigures, {0, -1, 0, 10, -1, 1, 10, 5, 0, 0, 5, 1, 1}},
     L""},
    {"StadiumInsideHasArcsOfRadiusOne",
     kStadium,
     L"OFFSET\n1\n5,0\n5,2\n\n",
     {kStadiumFigures, {0, 1, 0, 10, 1, 1, 10, 3, 0, 0, 3, 1, 1}},
     L""},
    {"ArcCornersOutsideMeetTheExtendedLines",
     kBulgedSide,
     L"OFFSET\n1\n5,0\n5,-5\n\n",
     {kBulgedFigures, {-1, -1, 0, kOuterX, -1, kOuterBulge, kOuterX, 11, 0, -1, 11, 0, 1}},
     L""},
    {"ArcCornersInside",
     kBulgedSide,
     L"OFFSET\n1\n5,0\n5,2\n\n",
     {kBulgedFigures, {1, 1, 0, kInnerX, 1, kInnerBulge, kInnerX, 9, 0, 1, 9, 0, 1}},
     L""},
    {"MultipleOffsetsTheOneJustMade",
     kLine,
     L"OFFSET\n1\n2,0\nM\n2,5\n2,5\n\n\n",
     {kLineFigures, {0, 1, 4, 1}, {0, 2, 4, 2}},
     L""},
    {"UndoTakesBackTheLastParallel",
     kLine,
     L"OFFSET\n1\n2,0\n2,5\n2,1\n2,5\nU\n\n",
     {kLineFigures, {0, 1, 4, 1}},
     L""},
    {"MultipleUndoneToItsStartOffsetsThePickedObjectAgain",
     kLine,
     L"OFFSET\n1\n2,0\nM\n2,5\nU\n2,5\n\n\n",
     {kLineFigures, {0, 1, 4, 1}},
     L""},
    {"MultipleWithEraseErasesOnlyThePickedObject",
     kLine,
     L"OFFSET\nE\nY\n1\n2,0\nM\n2,5\n2,5\n\n\n",
     {{0, 1, 4, 1}, {0, 2, 4, 2}},
     L""},
    {"EraseTheSource", kLine, L"OFFSET\nE\nY\n1\n2,0\n2,5\n\n", {{0, 1, 4, 1}}, L""},
    {"AMissSaysSo",
     kLine,
     L"OFFSET\n1\n2,3\n2,0\n2,5\n\n",
     {kLineFigures, {0, 1, 4, 1}},
     L"0 found"},
    {"InsideACircleBeyondItsCentre",
     kCircle,
     L"OFFSET\n2\n3,0\n2,0\n\n",
     {{2, 0, 1}},
     L"Cannot offset to that point"},
    {"APointOnTheObjectTellsNoSide",
     kLine,
     L"OFFSET\n1\n2,0\n3,0\n\n",
     {kLineFigures},
     L"Cannot offset to that point"},
    {"AnEllipseIsRefused",
     L"ELLIPSE\n-10,0\n10,0\n6\n",
     L"OFFSET\n1\n10,0\n20,0\n\n",
     {{}},
     L"Cannot offset that object"},
    {"ARefusedObjectIsSaidAtItsPickAndAnotherAsked",
     L"ELLIPSE\n-10,0\n10,0\n6\nLINE\n0,20\n4,20\n\n",
     L"OFFSET\n1\n10,0\n2,20\n2,25\n\n",
     {{}, {0, 20, 4, 20}, {0, 21, 4, 21}},
     L"Cannot offset that object"},
    {"ZeroDistanceIsRefusedAndAskedAgain",
     kLine,
     L"OFFSET\n0\n1\n2,0\n2,5\n\n",
     {kLineFigures, {0, 1, 4, 1}},
     L"Value must be positive and nonzero."},
};

INSTANTIATE_TEST_SUITE_P(Commands, OffsetCommand, testing::ValuesIn(kOffsets),
                         [](const testing::TestParamInfo<OffsetCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(OffsetDistance, EnterTakesTheLastDistance) {
    CommandDrawing d;
    ASSERT_TRUE(d.run(std::wstring(kLine) + L"OFFSET\n2\n2,0\n2,5\n\nOFFSET\n\n2,2\n2,5\n\n"))
        << d.transcript();
    EXPECT_TRUE(d.said(L"Specify offset distance or [Through/Erase] <2.0000>: ")) << d.transcript();
    EXPECT_EQ(compareFigures(figuresOfAll(d.db()), {kLineFigures, {0, 2, 4, 2}, {0, 4, 4, 4}},
                             kTolerance),
              "");
}

struct TiltedCase {
    const char* name;
    const wchar_t* command;
    double radius;
};

void PrintTo(const TiltedCase& c, std::ostream* os) {
    *os << c.name;
}

class OffsetOfATiltedCircle : public testing::TestWithParam<TiltedCase> {};

// A circle of radius 5 about the origin whose plane has the normal (0, 0.6, 0.8): in plan an
// ellipse with semi-axes 5 along X and 4 along Y. The point (0,3) seen in plan lies in that
// plane at (0, 3, -2.25), 3.75 from the centre (inside); (7,0) lies in it, 7 out.
TEST_P(OffsetOfATiltedCircle, StaysInTheCirclesPlane) {
    const TiltedCase& c = GetParam();
    CommandDrawing d;
    d.add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0.6, 0.8), 5.0));
    ASSERT_TRUE(d.run(c.command)) << d.transcript();
    ASSERT_EQ(d.entities().size(), 2u) << d.transcript();
    commandtest::Reading<AcDbCircle> made(d.entities().at(1));
    EXPECT_NEAR(made->radius(), c.radius, 1e-12);
    EXPECT_EQ(made->center(), AcGePoint3d(0, 0, 0));
    const AcGeVector3d normal = made->normal();
    EXPECT_NEAR(normal.x, 0.0, 1e-15);
    EXPECT_NEAR(normal.y, 0.6, 1e-15);
    EXPECT_NEAR(normal.z, 0.8, 1e-15);
}

const TiltedCase kTilted[] = {
    {"Outside", L"OFFSET\n1\n5,0\n7,0\n\n", 6.0},
    {"Inside", L"OFFSET\n1\n5,0\n0,3\n\n", 4.0},
    {"ThroughAPointInside", L"OFFSET\nT\n5,0\n0,3\n\n", 3.75},
};

INSTANTIATE_TEST_SUITE_P(Commands, OffsetOfATiltedCircle, testing::ValuesIn(kTilted),
                         [](const testing::TestParamInfo<TiltedCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
