// QUIT, EXIT, NEW and OPEN run from scripts on drawings on disk: the save question when the
// drawing has unsaved changes, answered from the script (Yes saves to the drawing's file, No
// discards, Cancel goes on with the next command).
#include <gtest/gtest.h>

#include <filesystem>

#include "cadhost/dxf/ScriptedDrawing.h"

namespace dxftest {
namespace {

class SessionCommands : public ScriptedDrawing {
protected:
    SessionCommands() : ScriptedDrawing("session") {}
    std::string transcript() const { return cadhost::toUtf8(app.transcriptText()); }
    size_t entitiesNow() { return entitiesOf(*app.database()).size(); }
    // A line saved as plan.dxf, then a circle not saved.
    std::string drawWithUnsavedCircle() {
        const std::string path = scratch.path("plan.dxf");
        EXPECT_TRUE(run("LINE\n0,0\n10,0\n\nSAVEAS\n" + path + "\nCIRCLE\n5,5\n2\n"));
        return path;
    }
};

struct QuitCase {
    const char* name;
    const char* command;  // QUIT or EXIT and the answer to the save question
    bool quits;
    size_t inFile;  // entities in the drawing's file afterwards
    size_t inDrawing;
};

void PrintTo(const QuitCase& c, std::ostream* os) {
    *os << c.name;
}

class QuitQuestion : public SessionCommands, public ::testing::WithParamInterface<QuitCase> {};

// The line drawn after the command runs only when the program goes on.
TEST_P(QuitQuestion, AnswerFromTheScriptDecides) {
    const QuitCase& c = GetParam();
    const std::string path = drawWithUnsavedCircle();
    ASSERT_TRUE(run(std::string(c.command) + "LINE\n0,0\n9,9\n\n")) << transcript();
    EXPECT_TRUE(said(L"Save changes to " + cadhost::fromUtf8(path) + L"? [Yes/No/Cancel] <Yes>: "))
        << transcript();
    EXPECT_EQ(app.quitRequested(), c.quits);
    EXPECT_EQ(entitiesIn(path), c.inFile);
    EXPECT_EQ(entitiesNow(), c.inDrawing);
}

const QuitCase kQuitCases[] = {
    {"YesSavesToTheDrawingsFile", "QUIT\nY\n", true, 2, 2},
    {"EnterIsYes", "QUIT\n\n", true, 2, 2},
    {"NoDiscards", "QUIT\nN\n", true, 1, 2},
    {"CancelGoesOn", "QUIT\nC\n", false, 1, 3},
    {"ExitAsksTheSame", "EXIT\nN\n", true, 1, 2},
};

INSTANTIATE_TEST_SUITE_P(Commands, QuitQuestion, ::testing::ValuesIn(kQuitCases),
                         [](const ::testing::TestParamInfo<QuitCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SessionCommands, QuitWithoutChangesAsksNothing) {
    ASSERT_TRUE(run("LINE\n0,0\n10,0\n\nSAVEAS\n" + scratch.path("plan.dxf") +
                    "\nQUIT\nLINE\n0,0\n9,9\n\n"));
    EXPECT_FALSE(said(L"Save changes")) << transcript();
    EXPECT_TRUE(app.quitRequested());
    EXPECT_EQ(entitiesNow(), 1u);
}

TEST_F(SessionCommands, AnUndoneCommandIsStillAnUnsavedChange) {
    ASSERT_TRUE(run("LINE\n0,0\n10,0\n\nSAVEAS\n" + scratch.path("plan.dxf") + "\nU\nQUIT\nN\n"));
    EXPECT_TRUE(said(L"Save changes to ")) << transcript();
}

TEST_F(SessionCommands, YesOnANewDrawingAsksForItsName) {
    const std::string base = scratch.path("fresh");
    ASSERT_TRUE(run("CIRCLE\n0,0\n1\nQUIT\nY\n" + base + "\n"));
    EXPECT_TRUE(said(L"Save changes to Drawing1.dxf? ")) << transcript();
    EXPECT_TRUE(app.quitRequested());
    EXPECT_EQ(entitiesIn(base + ".dxf"), 1u);
}

// Saving a new drawing under the name of a file on disk asks first; No (Enter) keeps the file
// and the program running, Yes writes over it.
TEST_F(SessionCommands, YesOnANewDrawingAsksBeforeWritingOverAFile) {
    const std::string other = scratch.path("other.dxf");
    ASSERT_TRUE(run("CIRCLE\n3,3\n1\nCIRCLE\n6,6\n1\nSAVEAS\n" + other + "\nNEW\n"));
    ASSERT_TRUE(run("LINE\n0,0\n1,1\n\nQUIT\nY\n" + other + "\n\n")) << transcript();
    EXPECT_TRUE(said(L"\"" + cadhost::fromUtf8(other) +
                     L"\" already exists. Replace it? [Yes/No] <N>: \nDrawing not saved."))
        << transcript();
    EXPECT_FALSE(app.quitRequested());
    EXPECT_EQ(entitiesIn(other), 2u);
    ASSERT_TRUE(run("QUIT\nY\n" + other + "\nY\n")) << transcript();
    EXPECT_TRUE(app.quitRequested());
    EXPECT_EQ(entitiesIn(other), 1u);
}

TEST_F(SessionCommands, NewAsksThenStartsAnEmptyDrawing) {
    const std::string path = drawWithUnsavedCircle();
    ASSERT_TRUE(run("NEW\nN\n")) << transcript();
    EXPECT_EQ(app.documentCount(), 1);
    EXPECT_EQ(fileName(), L"");
    EXPECT_EQ(entitiesNow(), 0u);
    EXPECT_EQ(entitiesIn(path), 1u);
    // The new drawing has nothing to undo and no unsaved changes.
    ASSERT_TRUE(run("U\nQUIT\n")) << transcript();
    EXPECT_TRUE(said(L"Nothing to undo")) << transcript();
    EXPECT_TRUE(app.quitRequested());
}

TEST_F(SessionCommands, OpenSavesFirstOnYesThenReadsTheFile) {
    const std::string other = scratch.path("other.dxf");
    ASSERT_TRUE(
        run("RECTANG\n0,0\n1,1\nCIRCLE\n3,3\n1\nCIRCLE\n6,6\n1\nSAVEAS\n" + other + "\nNEW\n"));
    const std::string path = drawWithUnsavedCircle();
    // The name without its extension finds the DXF file.
    ASSERT_TRUE(run("OPEN\nY\n" + other.substr(0, other.size() - 4) + "\n")) << transcript();
    EXPECT_EQ(entitiesIn(path), 2u);
    EXPECT_EQ(app.documentCount(), 1);
    EXPECT_EQ(fileName(), cadhost::fromUtf8(other));
    EXPECT_EQ(entitiesNow(), 3u);
}

TEST_F(SessionCommands, OpenOfAFileThatCannotBeReadKeepsTheDrawing) {
    const std::string path = drawWithUnsavedCircle();
    writeFile(scratch.path("bad.dxf"), "0\nSECTION\n");
    EXPECT_FALSE(run("OPEN\nN\n" + scratch.path("bad.dxf") + "\n"));
    EXPECT_TRUE(said(L"Cannot read drawing ")) << transcript();
    EXPECT_EQ(fileName(), cadhost::fromUtf8(path));
    EXPECT_EQ(entitiesNow(), 2u);
}

TEST_F(SessionCommands, OpenOfAFolderSaysSoAndKeepsTheDrawing) {
    const std::string path = drawWithUnsavedCircle();
    const std::string folder = scratch.path("folder.dxf");
    std::filesystem::create_directories(folder);
    EXPECT_FALSE(run("OPEN\nN\n" + folder + "\n"));
    EXPECT_TRUE(said(L"Cannot read drawing " + cadhost::fromUtf8(folder) + L": it is a folder"))
        << transcript();
    EXPECT_EQ(fileName(), cadhost::fromUtf8(path));
    EXPECT_EQ(entitiesNow(), 2u);
}

}  // namespace
}  // namespace dxftest
