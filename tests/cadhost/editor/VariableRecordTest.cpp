// The application's record of system variables at command starts: every run is noted, typed or
// run by a module's command through acedCommand, with the values as that run began.
#include <gtest/gtest.h>

#include "EditorFixture.h"

namespace editortest {
namespace {

void setShort(const wchar_t* name, int value) {
    resbuf rb;
    rb.rbnext = nullptr;
    rb.restype = RTSHORT;
    rb.resval.rint = static_cast<short>(value);
    ASSERT_EQ(acedSetVar(name, &rb), RTNORM);
}

// A module's command as the region division runs its tracing: echo and fill off around one
// -BOUNDARY, both put back afterwards.
void QuietTrace() {
    setShort(L"CMDECHO", 0);
    setShort(L"FILLMODE", 0);
    ads_point point = {5, 5, 0};
    acedCommand(RTSTR, L".-boundary", RTPOINT, point, RTSTR, L"", 0);
    setShort(L"FILLMODE", 1);
    setShort(L"CMDECHO", 1);
}

using VariableRecord = EditorFixture;

// The runs' command names and each one's values of CMDECHO, FILLMODE and SNAPMODE.
std::vector<std::pair<std::wstring, std::vector<int>>> noted(const cadhost::Application& app) {
    std::vector<std::pair<std::wstring, std::vector<int>>> runs;
    for (const cadhost::CommandVariables& run : app.variablesAtCommands())
        runs.push_back(
            {run.command,
             {run.values.at(L"CMDECHO").shortValue, run.values.at(L"FILLMODE").shortValue,
              run.values.at(L"SNAPMODE").shortValue}});
    return runs;
}

TEST_F(VariableRecord, NotesEachRunsValuesAsItStartsNestedRunsToo) {
    AcEdCommandStack* stack = acedRegCmds;
    ASSERT_EQ(
        stack->addCommand(L"RECORDTEST", L"_QUIETTRACE", L"QUIETTRACE", ACRX_CMD_MODAL, QuietTrace),
        Acad::eOk);
    EXPECT_TRUE(app.variablesAtCommands().empty());
    ASSERT_TRUE(app.recordVariablesAtCommands({L"CMDECHO", L"fillmode", L"SNAPMODE"}));
    ASSERT_TRUE(app.runScript(L"SETVAR\nSNAPMODE\n1\nQUIETTRACE\n", L"r.scr")) << transcript();
    using Runs = std::vector<std::pair<std::wstring, std::vector<int>>>;
    EXPECT_EQ(
        noted(app),
        (Runs{{L"SETVAR", {1, 1, 0}}, {L"QUIETTRACE", {1, 1, 1}}, {L"-BOUNDARY", {0, 0, 1}}}));

    // A name that is no variable is refused and the record goes on as it was.
    EXPECT_FALSE(app.recordVariablesAtCommands({L"CMDECHO", L"NOSUCHVARIABLE"}));
    app.clearVariablesAtCommands();
    EXPECT_TRUE(app.variablesAtCommands().empty());
    ASSERT_TRUE(app.runScript(L"QUIETTRACE\n", L"r.scr"));
    EXPECT_EQ(noted(app), (Runs{{L"QUIETTRACE", {1, 1, 1}}, {L"-BOUNDARY", {0, 0, 1}}}));

    // An empty list stops it.
    ASSERT_TRUE(app.recordVariablesAtCommands({}));
    app.clearVariablesAtCommands();
    ASSERT_TRUE(app.runScript(L"QUIETTRACE\n", L"r.scr"));
    EXPECT_TRUE(app.variablesAtCommands().empty());
    EXPECT_EQ(stack->removeCmd(L"RECORDTEST", L"_QUIETTRACE"), Acad::eOk);
}

}  // namespace
}  // namespace editortest
