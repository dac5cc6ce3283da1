// Running commands: typed command lists (acedCommand, acedCmd), the rule for a list that runs
// out, command echo, scripts and their failures, name prefixes, and the left-open report.
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "editor/CommandContext.h"
#include "editor/CommandStack.h"

namespace editortest {
namespace {

// Test commands with exactly known prompts.
cadhost::CommandResult TestPoints(cadhost::CommandContext& context) {
    // Each point accepted adds one to the count, and Enter (None) ends the loop and leads to the
    // report. Any other status returns RTCAN without a message, so the points counted before a bad
    // reply are not reported.
    int count = 0;
    for (;;) {
        AcGePoint3d p;
        const cadhost::PromptStatus s = context.getPoint(L"Specify point: ", p);
        if (s == cadhost::PromptStatus::None) break;
        if (s != cadhost::PromptStatus::Ok) return RTCAN;
        ++count;
    }
    context.message(std::to_wstring(count) + L" points");
    return RTNORM;
}

// Enter has no meaning here: it asks again.
cadhost::CommandResult TestRadius(cadhost::CommandContext& context) {
    // None matches neither test below and goes round again, so an endless supply of Enters would
    // never end this command. It finishes on a number or on Cancel.
    for (;;) {
        double r = 0;
        const cadhost::PromptStatus s = context.getReal(L"Specify radius: ", r);
        if (s == cadhost::PromptStatus::Ok) {
            // The cast drops the fraction, so 2.5 is reported as radius 2 and 3 as radius 3.
            context.message(L"radius " + std::to_wstring(static_cast<int>(r)));
            return RTNORM;
        }
        if (s == cadhost::PromptStatus::Cancel) return RTCAN;
    }
}

// Set by TestLeak and read by the test that runs it. The pointer holds the object open for read,
// so that test has to close it and clear it.
AcDbObject* leftOpen = nullptr;
cadhost::CommandResult TestLeak(cadhost::CommandContext& context) {
    AcDbObjectId last = context.editor().lastEntity();
    // Returns with the object still open on purpose, to give the editor something to report. The
    // drawing must already hold an entity, or there is nothing to open.
    EXPECT_EQ(acdbOpenObject(leftOpen, last, AcDb::kForRead), Acad::eOk);
    return RTNORM;
}

CADHOST_BUILTIN(L"TESTPOINTS", TestPoints);
CADHOST_BUILTIN(L"TESTRADIUS", TestRadius);
CADHOST_BUILTIN(L"TESTLEAK", TestLeak);

using CommandRunner = EditorFixture;

TEST_F(CommandRunner, TypedListAnswersPromptsInOrderAndFinishesTheCommand) {
    ads_point p = {1, 2, 0}, q = {3, 4, 5};
    // The closing 0 ends the variable argument list. In the expected echo a point with z = 0 shows
    // as 1,2, while q keeps its z as 3,4,5.
    EXPECT_EQ(acedCommand(RTSTR, L"TESTPOINTS", RTPOINT, p, RT3DPOINT, q, RTSTR, L"", 0), RTNORM);
    EXPECT_EQ(transcript(),
              L"Command: TESTPOINTS\nSpecify point: 1,2\nSpecify point: 3,4,5\nSpecify point: "
              L"\n2 points");
}

TEST_F(CommandRunner, ListThatRunsOutAnswersEnterWhereEnterMeansSomething) {
    ads_point p = {1, 2, 0};
    // One point is given and the list ends at the second prompt. TestPoints takes Enter there as
    // the end of its input, so the command finishes normally with a count of 1.
    EXPECT_EQ(acedCommand(RTSTR, L"TESTPOINTS", RTPOINT, p, 0), RTNORM);
    EXPECT_NE(transcript().find(L"1 points"), std::wstring::npos);
}

TEST_F(CommandRunner, ListThatRunsOutCancelsAPromptWhereEnterMeansNothing) {
    // No reply is left for the radius prompt. Cancel gets TestRadius out of its loop, and its
    // RTCAN becomes the result of the call.
    EXPECT_EQ(acedCommand(RTSTR, L"TESTRADIUS", 0), RTCAN);
    EXPECT_NE(transcript().find(L"*Cancel*"), std::wstring::npos);
    EXPECT_EQ(acedCommand(RTSTR, L"TESTRADIUS", RTREAL, 2.5, 0), RTNORM);
    // An integer reply also satisfies a prompt for a real number.
    EXPECT_EQ(acedCommand(RTSTR, L"TESTRADIUS", RTSHORT, 3, 0), RTNORM);
    EXPECT_NE(transcript().find(L"radius 3"), std::wstring::npos);
}

TEST_F(CommandRunner, EchoOffPrintsNothingEchoOnPrintsAsTyped) {
    resbuf off{};
    off.restype = RTSHORT;
    off.resval.rint = 0;
    ASSERT_EQ(acedSetVar(L"CMDECHO", &off), RTNORM);
    ads_point p = {1, 2, 0};
    EXPECT_EQ(acedCommand(RTSTR, L"TESTPOINTS", RTPOINT, p, RTSTR, L"", 0), RTNORM);
    EXPECT_EQ(acedCommand(RTSTR, L"TESTRADIUS", 0), RTCAN);
    // The silence covers more than prompts and replies: neither the count from the first command
    // nor the cancel of the second appears.
    EXPECT_EQ(transcript(), L"");

    resbuf on = off;
    on.resval.rint = 1;
    ASSERT_EQ(acedSetVar(L"CMDECHO", &on), RTNORM);
    EXPECT_EQ(acedCommand(RTSTR, L"TESTPOINTS", RTPOINT, p, RTSTR, L"", 0), RTNORM);
    EXPECT_EQ(transcript(), L"Command: TESTPOINTS\nSpecify point: 1,2\nSpecify point: \n1 points");
}

TEST_F(CommandRunner, AcedCmdTakesABuiltListAndTheRealLineCommandDraws) {
    ads_point a = {0, 0, 0}, b = {10, 5, 0};
    resbuf* list = acutBuildList(RTSTR, L".LINE", RTPOINT, a, RTPOINT, b, RTSTR, L"", 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(acedCmd(list), RTNORM);
    // acedCmd only reads the list, which still belongs to the caller and has to be released here.
    acutRelRb(list);
    ads_name last;
    ASSERT_EQ(acdbEntLast(last), RTNORM);
    AcDbObjectId id;
    ASSERT_EQ(acdbGetObjectId(id, last), Acad::eOk);
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(line->startPoint().x, 0.0);
    EXPECT_EQ(line->endPoint().x, 10.0);
    EXPECT_EQ(line->endPoint().y, 5.0);
    line->close();
}

TEST_F(CommandRunner, UnknownCommandFailsTheListAndTheScriptLine) {
    EXPECT_EQ(acedCommand(RTSTR, L"NOSUCHCOMMAND", 0), RTERROR);
    EXPECT_NE(transcript().find(L"Unknown command \"NOSUCHCOMMAND\".  Press F1 for help."),
              std::wstring::npos);
    app.clearTranscript();
    EXPECT_FALSE(app.runScript(L"TESTPOINTS 1,1\n\nFOO\nTESTPOINTS\n\n", L"bad.scr"));
    EXPECT_EQ(app.lastFailure().fileName, L"bad.scr");
    EXPECT_EQ(app.lastFailure().line, 3);
    EXPECT_NE(transcript().find(L"Unknown command \"FOO\".  Press F1 for help."),
              std::wstring::npos);
    EXPECT_NE(transcript().find(L"\"bad.scr\" failed at line 3"), std::wstring::npos);
    // Nothing after the failing line ran.
    EXPECT_EQ(transcript().find(L"0 points"), std::wstring::npos);
}

TEST_F(CommandRunner, InvalidReplyCancelsTheCommandAndFailsTheScriptAtItsLine) {
    EXPECT_FALSE(app.runScript(L"; a comment line\nTESTPOINTS\n1,2\nnot-a-point\n\n", L"t.scr"));
    EXPECT_EQ(app.lastFailure().line, 4);
    EXPECT_NE(transcript().find(L"*Cancel*"), std::wstring::npos);
    app.clearTranscript();
    EXPECT_EQ(acedCommand(RTSTR, L"TESTPOINTS", RTSTR, L"xyz", 0), RTCAN);
}

TEST_F(CommandRunner, ScriptSpacesAndLineEndsEachEndOneReply) {
    // The space after 3,4 ends that reply, so the line end straight after it is an empty one and
    // finishes the first command with two points.
    ASSERT_TRUE(app.runScript(L"TESTPOINTS 1,2 3,4 \nTESTPOINTS\n5,6\n\n", L"s.scr"));
    EXPECT_NE(transcript().find(L"2 points"), std::wstring::npos);
    EXPECT_NE(transcript().find(L"1 points"), std::wstring::npos);
}

TEST_F(CommandRunner, RelativePointsCountFromTheLastPoint) {
    // The second point is (10 + 5, 20 - 5) = (15, 15), and it becomes the last point in its turn.
    ASSERT_TRUE(app.runScript(L"TESTPOINTS 10,20 @5,-5\n\n", L"s.scr"));
    EXPECT_EQ(editor().pointVariable(L"LASTPOINT").x, 15.0);
    EXPECT_EQ(editor().pointVariable(L"LASTPOINT").y, 15.0);
}

TEST_F(CommandRunner, ObjectLeftOpenIsReportedWithItsClassHandleAndMode) {
    // The line has to exist before the script runs, because TestLeak opens the last entity.
    const AcDbObjectId id = addLine(0, 0, 1, 1);
    ASSERT_TRUE(app.runScript(L"TESTLEAK\n", L"leak.scr"));
    ASSERT_NE(leftOpen, nullptr);
    // A 64-bit handle takes up to 16 hexadecimal digits, plus the terminating null.
    ACHAR handle[17];
    leftOpen->objectHandle().getIntoAsciiBuffer(handle);
    EXPECT_NE(transcript().find(L"*** object left open by TESTLEAK: AcDbLine handle " +
                                std::wstring(handle) + L" (read)"),
              std::wstring::npos)
        << transcript();
    // A second reader is fine, a writer conflicts while the reader holds it.
    AcDbObject* writer = nullptr;
    EXPECT_EQ(acdbOpenObject(writer, id, AcDb::kForWrite), Acad::eWasOpenedForRead);
    leftOpen->close();
    leftOpen = nullptr;
    ASSERT_EQ(acdbOpenObject(writer, id, AcDb::kForWrite), Acad::eOk);
    AcDbObject* reader = nullptr;
    EXPECT_EQ(acdbOpenObject(reader, id, AcDb::kForRead), Acad::eWasOpenedForWrite);
    writer->close();
}

// A module command takes no arguments and returns nothing, so a counter outside it shows whether
// it ran.
int moduleEraseRuns = 0;
void ModuleErase() {
    ++moduleEraseRuns;
}

TEST_F(CommandRunner, DotPrefixForcesTheBuiltInAndUnderscoreTheGlobalName) {
    AcEdCommandStack* stack = acedRegCmds;
    ASSERT_NE(stack, nullptr);
    // The local name is the same as the built-in ERASE, which makes the two compete for the typed
    // word.
    ASSERT_EQ(stack->addCommand(L"TESTGROUP", L"_MYERASE", L"ERASE", ACRX_CMD_MODAL, ModuleErase),
              Acad::eOk);
    moduleEraseRuns = 0;
    addLine(0, 0, 1, 1);
    ASSERT_TRUE(app.runScript(L"erase\n", L"p.scr"));
    EXPECT_EQ(moduleEraseRuns, 1);
    ASSERT_TRUE(app.runScript(L"_myerase\n", L"p.scr"));
    EXPECT_EQ(moduleEraseRuns, 2);
    // The counter staying at 2 while the line disappears shows that the built-in command ran and
    // not ModuleErase.
    ASSERT_TRUE(app.runScript(L".ERASE L\n\n", L"p.scr"));
    EXPECT_EQ(moduleEraseRuns, 2);
    EXPECT_TRUE(liveEntities().empty());
    EXPECT_EQ(stack->removeCmd(L"TESTGROUP", L"_MYERASE"), Acad::eOk);
    ASSERT_TRUE(app.runScript(L"OOPS\n", L"p.scr"));
    EXPECT_EQ(liveEntities().size(), 1u);
}

}  // namespace
}  // namespace editortest
