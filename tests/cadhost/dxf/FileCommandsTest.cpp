// SAVE, SAVEAS, PNGOUT and SVGOUT run from scripts, and saves that cannot write: they say
// so and leave what was on disk as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "cadhost/dxf/ScriptedDrawing.h"
#include "editor/Application.h"
#include "os/SafeFileWrite.h"
#include "os/Utf8.h"

namespace dxftest {
namespace {

class FileCommands : public ScriptedDrawing {
protected:
    FileCommands() : ScriptedDrawing("commands") {}
};

TEST_F(FileCommands, SaveAsNamesTheDrawingAndSaveWritesThereAgain) {
    const std::string path = scratch.path("plan.dxf");
    ASSERT_TRUE(run("LINE\n0,0\n10,0\n\nSAVEAS\n" + path + "\n"));
    EXPECT_TRUE(said(L"Drawing saved as \"" + cadhost::fromUtf8(path) + L"\"."));
    EXPECT_EQ(fileName(), cadhost::fromUtf8(path));
    EXPECT_EQ(entitiesIn(path), 1u);

    // SAVE asks nothing now: the drawing has a name.
    ASSERT_TRUE(run("CIRCLE\n5,5\n2\nSAVE\n"));
    EXPECT_EQ(entitiesIn(path), 2u);
}

TEST_F(FileCommands, SaveOfANewDrawingAsksForANameAndAddsTheExtension) {
    const std::string base = scratch.path("fresh");
    ASSERT_TRUE(run("LINE\n0,0\n1,1\n\nSAVE\n" + base + "\n"));
    EXPECT_TRUE(said(L"Enter drawing file name: "));
    EXPECT_EQ(fileName(), cadhost::fromUtf8(base + ".dxf"));
    EXPECT_EQ(entitiesIn(base + ".dxf"), 1u);
}

TEST_F(FileCommands, PngOutAndSvgOutWritePictures) {
    const std::string png = scratch.path("plan.png"), svg = scratch.path("plan.svg");
    ASSERT_TRUE(run("CIRCLE\n0,0\n3\nPNGOUT\n" + png + "\nSVGOUT\n" + svg + "\n"));
    EXPECT_EQ(readFile(png).substr(0, 4), "\x89PNG");
    EXPECT_NE(readFile(svg).find("<svg"), std::string::npos);
    EXPECT_TRUE(said(L"Picture written to \"" + cadhost::fromUtf8(png) + L"\"."));
}

TEST_F(FileCommands, ASaveThatCannotWriteSaysSoAndKeepsTheOldFileAndName) {
    const std::string path = scratch.path("kept.dxf");
    ASSERT_TRUE(run("LINE\n0,0\n10,0\n\nSAVEAS\n" + path + "\n"));
    const std::string before = readFile(path);

    // Into a folder that does not exist (as root, permissions would not stop a write).
    const std::string missing = scratch.path("no-such-folder/other.dxf");
    run("LINE\n0,5\n10,5\n\nSAVEAS\n" + missing + "\n");
    EXPECT_TRUE(said(L"Drawing not saved: cannot write \"" + cadhost::fromUtf8(missing) +
                     L"\": cannot create a file in \"" +
                     cadhost::fromUtf8(scratch.path("no-such-folder")) +
                     L"\": No such file or directory"));
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(fileName(), cadhost::fromUtf8(path));
    EXPECT_EQ(readFile(path), before);

    // Over a folder of the same name: the folder and what it holds stay.
    const std::string folder = scratch.path("folder.dxf");
    std::filesystem::create_directories(folder);
    writeFile(folder + "/inside.txt", "kept");
    run("SAVEAS\n" + folder + "\n");
    EXPECT_TRUE(said(L"Drawing not saved: cannot write \"" + cadhost::fromUtf8(folder) +
                     L"\": it is a folder"));
    EXPECT_EQ(readFile(folder + "/inside.txt"), "kept");
    EXPECT_EQ(readFile(path), before);
}

// A write that fails part way (the writer gives up after writing some of the new content)
// leaves the target as it was and no temporary file behind.
TEST(SafeFileWrite, APartialWriteNeverReplacesTheTarget) {
    ScratchFolder scratch("safe-write");
    const std::string target = scratch.path("drawing.dxf");
    writeFile(target, "old content");
    std::wstring error;
    const bool ok = cadhost::writeFileSafely(
        target,
        [](const std::string& temp, std::wstring& why) {
            writeFile(temp, "half of the new");
            why = L"the disk is full";
            return false;
        },
        error);
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, L"cannot write \"" + cadhost::fromUtf8(target) + L"\": the disk is full");
    EXPECT_EQ(readFile(target), "old content");
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.folder())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1u);

    EXPECT_TRUE(cadhost::writeFileSafely(
        target,
        [](const std::string& temp, std::wstring&) {
            writeFile(temp, "new content");
            return true;
        },
        error));
    EXPECT_EQ(readFile(target), "new content");
}

}  // namespace
}  // namespace dxftest
