// The user's cancel while a command runs, as the terminal's break poll reports it: a module's
// long command is cancelled at its next command list and keeps what it drew, as one undo group;
// a built-in stops at its next prompt; a script stops at the line that was running.
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "support/Reading.h"

namespace editortest {
namespace {

class UserBreak : public EditorFixture {
protected:
    // The start and end of the live line at index.
    void lineEnds(size_t index, AcGePoint3d& start, AcGePoint3d& end) {
        testsupport::Reading<AcDbLine> line(liveEntities().at(index));
        ASSERT_TRUE(line);
        start = line->startPoint();
        end = line->endPoint();
    }
};

TEST_F(UserBreak, ModuleCommandIsCancelledAtItsNextCommandListAndUndoneByOneU) {
    std::wstring error;
    ASSERT_TRUE(app.loadModule(L"" TINY_MODULE_ARX, error));
    // The user cancels once ten lines are drawn: LINE's next prompt is cancelled, and every
    // command list the module runs after it.
    editor().setBreakPoll([this] { return liveEntities().size() >= 10; });
    app.clearTranscript();
    EXPECT_FALSE(app.runScript(L"TINYLOOP\n", L"loop.scr"));
    EXPECT_TRUE(said(L"acedCommand returned -5002.")) << transcript();
    EXPECT_TRUE(said(L"*Cancel*\n*** Script \"loop.scr\" failed at line 1: *Cancel*"))
        << transcript();
    // What was drawn before the cancel stays: line i runs from (i, 0) to (i, 1).
    ASSERT_EQ(liveEntities().size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        AcGePoint3d start, end;
        lineEnds(i, start, end);
        EXPECT_EQ(start, AcGePoint3d(static_cast<double>(i), 0, 0)) << i;
        EXPECT_EQ(end, AcGePoint3d(static_cast<double>(i), 1, 0)) << i;
    }
    // The cancel ends with the command: the next one runs, and one U takes the ten lines back.
    editor().setBreakPoll(nullptr);
    app.clearTranscript();
    EXPECT_TRUE(app.runScript(L"U\nU\n", L"undo.scr"));
    EXPECT_EQ(transcript(), L"Command: U\nTINYLOOP\nCommand: U\nNothing to undo");
    EXPECT_TRUE(liveEntities().empty());
}

TEST_F(UserBreak, BuiltinCommandStopsAtItsNextPromptAndTheScriptAtThatLine) {
    editor().setBreakPoll([this] { return liveEntities().size() >= 2; });
    EXPECT_FALSE(app.runScript(L"LINE 0,0 10,0 20,0 30,0\n\nCIRCLE 0,0 5\n", L"draw.scr"));
    EXPECT_EQ(app.lastFailure().line, 1);
    EXPECT_EQ(app.lastFailure().reason, L"*Cancel*");
    // The two segments drawn stay; the third point and CIRCLE are never taken.
    ASSERT_EQ(liveEntities().size(), 2u);
    AcGePoint3d start, end;
    lineEnds(1, start, end);
    EXPECT_EQ(start, AcGePoint3d(10, 0, 0));
    EXPECT_EQ(end, AcGePoint3d(20, 0, 0));
}

TEST_F(UserBreak, CancelBetweenTheCommandsOfAScriptStopsIt) {
    editor().setBreakPoll([this] { return !editor().commandActive() && !liveEntities().empty(); });
    EXPECT_FALSE(app.runScript(L"LINE 0,0 10,0\n\nLINE 5,5 6,6\n\n", L"two.scr"));
    EXPECT_EQ(app.lastFailure().reason, L"*Cancel*");
    EXPECT_EQ(liveEntities().size(), 1u);
}

TEST_F(UserBreak, NoCancelLeavesCommandsAlone) {
    editor().setBreakPoll([] { return false; });
    std::wstring error;
    ASSERT_TRUE(app.loadModule(L"" TINY_MODULE_ARX, error));
    EXPECT_TRUE(app.runScript(L"LINE 0,0 10,0 20,0\n\n_TINYLINE\n", L"calm.scr"));
    EXPECT_EQ(liveEntities().size(), 3u);
}

}  // namespace
}  // namespace editortest
