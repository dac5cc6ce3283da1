// The cadhost program with drawing files: it opens the DRAWING argument, refuses a bad one
// with exit status 2 and the reason, and writes -o, --png and --svg when it is done.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "cadhost/dxf/DxfTestSupport.h"
#include "os/Utf8.h"

namespace dxftest {
namespace {

struct ProgramRun {
    int status = -1;
    std::string out, err;
};

// Runs the program with the arguments (no spaces in them) and the given standard input.
ProgramRun runProgram(const ScratchFolder& scratch, const std::string& arguments,
                      const std::string& input) {
    writeFile(scratch.path("stdin.txt"), input);
    const std::string command = std::string(CADHOST_PROGRAM) + " " + arguments + " <" +
                                scratch.path("stdin.txt") + " >" + scratch.path("stdout.txt") +
                                " 2>" + scratch.path("stderr.txt");
    ProgramRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = readFile(scratch.path("stdout.txt"));
    run.err = readFile(scratch.path("stderr.txt"));
    return run;
}

TEST(ProgramWithDrawings, OpensADrawingNotesWhatItSkippedAndWritesItsOutputs) {
    ScratchFolder scratch("program");
    const std::string out = scratch.path("out.dxf"), png = scratch.path("out.png"),
                      svg = scratch.path("out.svg");
    const ProgramRun run = runProgram(
        scratch, fixture("r12_no_handles.dxf") + " -o " + out + " --png " + png + " --svg " + svg,
        "LINE\n0,0\n3,4\n\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(
        run.out.find("Not editable here, kept as read and saved back: 1 TEXT, 1 INSERT, 1 POINT"),
        std::string::npos)
        << run.out;
    // The five entities read plus the line the script drew.
    AcDbDatabase db;
    ASSERT_TRUE(read(out, db).ok);
    EXPECT_EQ(entitiesOf(db).size(), 6u);
    EXPECT_EQ(readFile(png).substr(0, 4), "\x89PNG");
    EXPECT_NE(readFile(svg).find("<svg"), std::string::npos);
}

TEST(ProgramWithDrawings, ABadDrawingExitsTwoWithTheReasonAndWritesNothing) {
    ScratchFolder scratch("program-bad");
    const std::string bad = scratch.path("bad.dxf"), out = scratch.path("out.dxf");
    writeFile(bad, "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n");
    const ProgramRun run = runProgram(scratch, bad + " -o " + out, "");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("Cannot read drawing " + bad +
                           ": line 7: group code 10 has no value: the file is truncated"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(ProgramWithDrawings, AnOutputThatCannotBeWrittenExitsTwo) {
    ScratchFolder scratch("program-unwritable");
    const std::string out = scratch.path("missing/out.dxf");
    const ProgramRun run = runProgram(scratch, "-o " + out, "");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("Drawing not saved: cannot write \"" + out + "\""), std::string::npos)
        << run.err;
}

}  // namespace
}  // namespace dxftest
