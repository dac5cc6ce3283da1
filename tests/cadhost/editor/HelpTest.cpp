// HELP and ?: the list of commands, built-in and from loaded modules, and one command's
// prompts and options, asked by name or by alias, or with ' at another command's prompt.
#include <gtest/gtest.h>

#include "CaseName.h"
#include "EditorFixture.h"

namespace editortest {
namespace {

class Help : public EditorFixture {
protected:
    // Gives the tests a known alias and a known module to look for. Expectations are non-fatal
    // here because a constructor cannot use the ASSERT macros. The transcript is cleared last, so
    // that text printed while loading cannot satisfy a later check.
    Help() {
        std::wstring why;
        EXPECT_TRUE(editor().aliases().add(L"L, *LINE", why));
        EXPECT_TRUE(app.loadModule(L"" TINY_MODULE_ARX, why));
        app.clearTranscript();
    }
};

TEST_F(Help, ListsEveryCommandWithItsLineAndTheModulesCommands) {
    // Three ways to ask for the list: Enter at HELP's prompt, ? as its answer, and the ? command
    // with Enter.
    for (const wchar_t* script : {L"HELP\n\n", L"HELP ?\n", L"?\n\n"}) {
        app.clearTranscript();
        ASSERT_TRUE(app.runScript(script, L"help.scr")) << transcript();
        // The newline before the name and the space after it make it match as a whole entry, so
        // LINE is not found inside a longer command name.
        for (const cadhost::BuiltinCommand& command : cadhost::builtinCommands())
            EXPECT_TRUE(said(L"\n" + command.name + L" ")) << command.name;
        // Names are padded to twelve columns: LINE is followed by eight spaces and TINYHELLO by
        // three. A change of column width breaks these texts.
        EXPECT_TRUE(said(L"\nLINE        Draws straight line segments  [L]\n")) << transcript();
        EXPECT_TRUE(said(L"\nCommands of loaded modules:\nTINYHELLO   \nTinyLocal   \n"))
            << transcript();
    }
}

// One row of the table: a label, the script to run, and a piece of text the transcript must
// contain.
struct HelpCase {
    const char* what;
    const wchar_t* script;
    const wchar_t* says;
};

// Help already derives from ::testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would add a second Test base.
class HelpOnACommand : public Help, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(HelpOnACommand, ShowsItsPromptsAndOptions) {
    ASSERT_TRUE(app.runScript(GetParam().script, L"help.scr")) << transcript();
    EXPECT_TRUE(said(GetParam().says)) << transcript();
}

// The expected texts are fragments, so a row may stop in the middle of a line. In the last row
// 'HELP asks for no name and explains LINE, the command it interrupts. The 0,0 that follows then
// answers LINE's repeated prompt.
INSTANTIATE_TEST_SUITE_P(
    Table, HelpOnACommand,
    ::testing::Values(
        HelpCase{"by name", L"HELP LINE\n",
                 L"\nLINE: Draws straight line segments.\nAliases: L\n  Specify first point:\n"
                 L"  Specify next point or [Close/Undo]:   (Enter ends)"},
        HelpCase{"lower case", L"help circle\n",
                 L"\nCIRCLE: Draws a circle: centre and radius or diameter, two or three points."},
        HelpCase{"by alias", L"HELP L\n", L"\nL is an alias of LINE.\nLINE: Draws"},
        HelpCase{"options of options", L"HELP -BOUNDARY\n",
                 L"  Object type: Enter type of boundary object [Region/Polyline] <Polyline>:"},
        HelpCase{"transparent", L"HELP ZOOM\n",
                 L"May be typed with a leading ' at another command's prompt."},
        HelpCase{"a module's", L"HELP TINYHELLO\n",
                 L"\nTINYHELLO: a command of the loaded module group TINY."},
        HelpCase{"unknown", L"HELP NOPE\n", L"\nUnknown command \"NOPE\".  Type ? for the list."},
        HelpCase{"inside a command", L"LINE 'HELP 0,0 1,0\n\n",
                 L"Specify first point: 'HELP\nLINE: Draws straight line segments.\nAliases: L\n"
                 L"  Specify first point:\n  Specify next point or [Close/Undo]:   (Enter "
                 L"ends)\nResuming LINE command.\nSpecify first point: 0,0"}),
    caseName<HelpCase>);

}  // namespace
}  // namespace editortest
