// Commands typed with a leading ' at another command's prompt: 'ZOOM and 'SETVAR run with their
// prompts marked ">>", then the prompt they interrupted is asked again; others are refused.
#include <gtest/gtest.h>

#include "CaseName.h"
#include "EditorFixture.h"
#include "support/Reading.h"

namespace editortest {
namespace {

using Transparent = EditorFixture;

// LINE takes 0,0 as its first point, then 'ZOOM takes E for the extents. The 10,0 after it goes to
// LINE's repeated prompt and the empty line ends the command. If ZOOM took one reply too many or
// too few, the end point below would be wrong.
TEST_F(Transparent, ZoomInsideLineChangesTheViewAndTheLineGoesOn) {
    // The circle's box, (90,90)-(110,110), is the drawing's extents while the line is drawn.
    ASSERT_TRUE(app.runScript(L"CIRCLE 100,100 10\nLINE 0,0 'ZOOM E 10,0\n\n", L"z.scr"))
        << transcript();
    EXPECT_TRUE(
        said(L"Specify next point or [Undo]: 'ZOOM\n"
             L">>Specify corner of window or [All/Extents/Window]: E\n"
             L"Resuming LINE command.\nSpecify next point or [Undo]: 10,0\n"))
        << transcript();
    // The middle of the circle's box, from (90,90) to (110,110), which shows that the zoom really
    // ran.
    const AcGePoint3d centre = editor().pointVariable(L"VIEWCTR");
    EXPECT_NEAR(centre.x, 100.0, 1e-9);
    EXPECT_NEAR(centre.y, 100.0, 1e-9);
    // The circle was drawn first, so the line is at index 1.
    ASSERT_EQ(liveEntities().size(), 2u);
    testsupport::Reading<AcDbLine> line(liveEntities()[1]);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->startPoint(), AcGePoint3d(0, 0, 0));
    EXPECT_EQ(line->endPoint(), AcGePoint3d(10, 0, 0));
}

TEST_F(Transparent, SetvarInsideCircleSetsTheVariableAndTheRadiusIsStillAsked) {
    // The replies go in turn to two commands: 0,0 is the centre, PICKBOX and 7 belong to SETVAR,
    // and 3 is the radius asked for again.
    ASSERT_TRUE(app.runScript(L"CIRCLE 0,0 'SETVAR PICKBOX 7 3\n", L"s.scr")) << transcript();
    EXPECT_TRUE(
        said(L"Specify radius of circle or [Diameter]: 'SETVAR\n>>Enter variable name: "
             L"PICKBOX\n>>Enter new value for PICKBOX <"))
        << transcript();
    EXPECT_EQ(editor().shortVariable(L"PICKBOX"), 7);
    testsupport::Reading<AcDbCircle> circle(liveEntities().at(0));
    ASSERT_TRUE(circle);
    // A radius of 7 here would mean that SETVAR's value had reached the circle.
    EXPECT_EQ(circle->radius(), 3.0);
}

TEST_F(Transparent, AnAliasWorksWithTheQuoteToo) {
    std::wstring why;
    // The alias is added here because this fixture, unlike the one for HELP, sets up none.
    ASSERT_TRUE(editor().aliases().add(L"Z, *ZOOM", why));
    ASSERT_TRUE(app.runScript(L"CIRCLE 100,100 10\nLINE 0,0 'Z E 10,0\n\n", L"z.scr"))
        << transcript();
    EXPECT_NEAR(editor().pointVariable(L"VIEWCTR").x, 100.0, 1e-9);
}

TEST_F(Transparent, AtTheCommandPromptTheQuoteJustRunsTheCommand) {
    // No command is waiting, so there is nothing to resume, and SETVAR takes its name and value as
    // usual.
    ASSERT_TRUE(app.runScript(L"'SETVAR PICKBOX 9\n", L"c.scr")) << transcript();
    EXPECT_EQ(editor().shortVariable(L"PICKBOX"), 9);
}

// One refused script and its label.
struct Refusal {
    const char* what;
    const wchar_t* script;
};

class TransparentRefusals : public Transparent, public ::testing::WithParamInterface<Refusal> {};

// In a script the refusal fails the line and the command is cancelled; nothing is drawn.
TEST_P(TransparentRefusals, SayTheCommandMayNotRunSo) {
    EXPECT_FALSE(app.runScript(GetParam().script, L"r.scr"));
    EXPECT_TRUE(said(L"** That command may not be invoked transparently **")) << transcript();
    EXPECT_EQ(app.lastFailure().line, 1);
    // Also shows that the interrupted LINE left nothing behind, although its first point had been
    // accepted.
    EXPECT_TRUE(liveEntities().empty());
}

// The second row nests two commands that may each be used with a quote, so it is the nesting that
// is refused. An unknown name gets the same message as a command that may not run this way.
INSTANTIATE_TEST_SUITE_P(Table, TransparentRefusals,
                         ::testing::Values(Refusal{"a drawing command", L"LINE 0,0 'CIRCLE 5\n"},
                                           Refusal{"one inside another",
                                                   L"LINE 0,0 'SETVAR 'ZOOM\n"},
                                           Refusal{"no command at all", L"LINE 0,0 'NOPE\n"}),
                         caseName<Refusal>);

}  // namespace
}  // namespace editortest
