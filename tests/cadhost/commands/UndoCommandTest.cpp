// UNDO with a count, marks and Back, beside U and REDO on the same undo stack, run as scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadhost/commands/CommandDrawing.h"
#include "cadhost/commands/EntityFigures.h"

namespace {

using commandtest::CommandDrawing;
using commandtest::compareFigures;
using commandtest::Figures;
using commandtest::figuresOfAll;

// Three commands: a line and two circles (radius 1 at the origin, radius 2 at 5,5).
const wchar_t* const kThree = L"LINE\n0,0\n4,0\n\nCIRCLE\n0,0\n1\nCIRCLE\n5,5\n2\n";

struct UndoCase {
    const char* name;
    const wchar_t* script;  // after kThree
    // One inner list for each entity, in drawing order; an empty value means that everything was
    // undone.
    Figures left;           // what the drawing holds afterwards
    const wchar_t* said;    // a line of the transcript, empty for none
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the struct's raw bytes.
void PrintTo(const UndoCase& c, std::ostream* os) {
    *os << c.name;
}

class UndoCommand : public testing::TestWithParam<UndoCase> {};

TEST_P(UndoCommand, TakesBackTheCommandsAskedFor) {
    const UndoCase& c = GetParam();
    CommandDrawing d;
    ASSERT_TRUE(d.run(kThree)) << d.transcript();
    // Runs on the same drawing as the setup, so the counts reach back into its three commands:
    // UNDO 2 takes both circles and leaves the line.
    ASSERT_TRUE(d.run(c.script)) << d.transcript();
    // Zero tolerance, because undo and redo must bring back the very same numbers; an empty result
    // means a match.
    EXPECT_EQ(compareFigures(figuresOfAll(d.db()), c.left, 0.0), "") << d.transcript();
    EXPECT_TRUE(d.said(c.said)) << d.transcript();
}

// A line is its start and end, a circle its centre and radius. These stay above kUndoCases, which
// copies them during initialization in order of definition.
const std::vector<double> kLine = {0, 0, 4, 0}, kCircle1 = {0, 0, 1}, kCircle2 = {5, 5, 2};

// In the last row the mark follows the radius 2 circle. UNDO 1 takes that circle, REDO returns it
// with the mark behind it, and Back then removes only the new line. With two marks, the first Back
// takes the circle at 9,9 and the second goes on to the line at 1,1.
const UndoCase kUndoCases[] = {
    {"CountOfTwo", L"UNDO\n2\n", {kLine}, L"CIRCLE\nCIRCLE"},
    {"EnterUndoesOne", L"UNDO\n\n", {kLine, kCircle1}, L"CIRCLE"},
    {"CountBeyondTheStack", L"UNDO\n9\n", {}, L"Everything has been undone"},
    {"ZeroIsRefusedAndAskedAgain",
     L"UNDO\n0\n1\n",
     {kLine, kCircle1},
     L"Requires a positive integer."},
    {"BackToTheMark",
     L"UNDO\nM\nLINE\n1,1\n2,2\n\nCIRCLE\n9,9\n1\nUNDO\nB\n",
     {kLine, kCircle1, kCircle2},
     L"Mark encountered"},
    {"BackTwiceReachesTheEarlierMark",
     L"UNDO\nM\nLINE\n1,1\n2,2\n\nUNDO\nM\nCIRCLE\n9,9\n1\nUNDO\nB\nUNDO\nB\n",
     {kLine, kCircle1, kCircle2},
     L"Mark encountered"},
    {"BackWithoutAMarkAsksFirst", L"UNDO\nB\nY\n", {}, L"This will undo everything. OK?"},
    {"BackWithoutAMarkNoKeepsAll", L"UNDO\nB\nN\n", {kLine, kCircle1, kCircle2}, L""},
    {"UPassesAMark", L"UNDO\nM\nU\n", {kLine, kCircle1}, L"CIRCLE"},
    {"RedoAfterACountPutsAllBack",
     L"UNDO\n3\nREDO\n",
     {kLine, kCircle1, kCircle2},
     L"LINE\nCIRCLE\nCIRCLE"},
    {"RedoAfterBackPutsAllBack",
     L"UNDO\nM\nLINE\n1,1\n2,2\n\nCIRCLE\n9,9\n1\nUNDO\nB\nREDO\n",
     {kLine, kCircle1, kCircle2, {1, 1, 2, 2}, {9, 9, 1}},
     L"LINE\nCIRCLE"},
    {"RedoPutsBackOnlyTheLastU", L"UNDO\n2\nU\nREDO\n", {kLine}, L"LINE"},
    {"ASecondRedoPutsBackTheCountBeforeIt",
     L"UNDO\n2\nU\nREDO\nREDO\n",
     {kLine, kCircle1, kCircle2},
     L"CIRCLE\nCIRCLE"},
    {"RedoPutsTheMarkBackAfterItsCommand",
     L"UNDO\nM\nUNDO\n1\nREDO\nLINE\n1,1\n2,2\n\nUNDO\nB\n",
     {kLine, kCircle1, kCircle2},
     L"Mark encountered"},
};

INSTANTIATE_TEST_SUITE_P(Commands, UndoCommand, testing::ValuesIn(kUndoCases),
                         [](const testing::TestParamInfo<UndoCase>& info) {
                             // Becomes the test name's suffix, so each name must be unique and
                             // hold only letters, digits or underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
