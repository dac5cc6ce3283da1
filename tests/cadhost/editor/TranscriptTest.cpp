// The transcript's lines: prompts start lines, module output stays exactly as printed, and at
// the terminal what the terminal already shows is not written again.
#include <gtest/gtest.h>

#include "arx.h"
#include "editor/Application.h"
#include "editor/Transcript.h"

namespace {

TEST(Transcript, PromptsStartLinesAndModuleOutputStaysAsPrinted) {
    std::wstring sink;
    cadhost::Transcript transcript([&sink](const std::wstring& t) { sink += t; });
    transcript.prompt(L"Command: ", L"Morvat", false);
    transcript.prompt(L"\nSelect a region to divide area:", L"5,0", false);
    transcript.write(L"\nLeft area = %f");
    transcript.line(L"1 found");
    transcript.write(L"tail\n");
    transcript.prompt(L"\nCommand: ", L"", false);
    const std::wstring expected =
        L"Command: Morvat\nSelect a region to divide area:5,0\nLeft area = %f\n1 foundtail\n"
        L"Command: ";
    EXPECT_EQ(transcript.text(), expected);
    EXPECT_EQ(sink, expected);
}

TEST(Transcript, AtTheTerminalTheSinkGetsOnlyWhatTheTerminalDidNotShow) {
    std::wstring sink;
    cadhost::Transcript transcript([&sink](const std::wstring& t) { sink += t; });
    transcript.beforeTerminalRead();
    transcript.prompt(L"Command: ", L"Morvat", true);
    transcript.beforeTerminalRead();
    transcript.prompt(L"\nSelect a region to divide area:", L"5,0", true);
    transcript.write(L"\nLeft area = 1");
    transcript.endLine();
    EXPECT_EQ(transcript.text(),
              L"Command: Morvat\nSelect a region to divide area:5,0\nLeft area = 1\n");
    // The user's Enter ended the terminal's line: no empty line before the output.
    EXPECT_EQ(sink, L"Left area = 1\n");
}

TEST(Transcript, AnAlertStandsOnItsOwnLine) {
    cadhost::Application app;
    acutPrintf(L"\nabc");
    acedAlert(L"Can not decide divide-line.");
    acutPrintf(L"x");
    EXPECT_EQ(app.transcriptText(), L"\nabc\nCan not decide divide-line.\nx");
}

TEST(ExternalFunctions, DefunKeepsATableThatUndefEmpties) {
    cadhost::Application app;
    EXPECT_EQ(acedDefun(L"c:tiny", 3), RTNORM);
    EXPECT_TRUE(app.invokeFunction(L"C:TINY"));
    EXPECT_EQ(acedUndef(L"c:tiny", 4), RTERROR);  // another code
    EXPECT_EQ(acedUndef(L"C:Tiny", 3), RTNORM);
    EXPECT_FALSE(app.invokeFunction(L"c:tiny"));
    EXPECT_EQ(acedGetFunCode(), -1);  // no function is being called
}

}  // namespace
