// The cadhost program end to end: exit codes for scripts, bad arguments, unreadable files and
// refused modules; commands from a pipe; the interactive command line driven through tmux.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

// Starts the built program as a separate process for each run and judges it from outside, by exit
// code, standard output and standard error. runProgram carries most tests: it stores the input in
// a file named after the test, lets the shell redirect all three streams, and reads the results
// back into a ProgramRun. The last test needs a live terminal, so it bypasses runProgram, types
// keys through tmux and reads captured screens instead.
struct ProgramRun {
    int exitCode;
    std::string out, err;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Files of the running test get its name, so that tests can run side by side.
std::string testFile(const std::string& name) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string prefix = std::string(test->test_suite_name()) + "." + test->name();
    // Parameterized tests have slashes in their names, which a path would take for folders:
    // "Table/ProgramRefusals" becomes "Table_ProgramRefusals".
    for (char& c : prefix)
        if (c == '/') c = '_';
    return std::string(TEST_BINARY_DIR) + "/" + prefix + "." + name;
}

std::string writeFile(const std::string& name, const std::string& text) {
    const std::string path = testFile(name);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // caller hands its path to the program.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Runs the program with arguments (shell words) and standard input from text.
ProgramRun runProgram(const std::string& arguments, const std::string& input = "") {
    // Written even for empty input, so that the program meets the end of input at once and does
    // not wait on the terminal of the test run. A second run in the same test overwrites these
    // files, which is why the results are returned as strings.
    const std::string in = writeFile("stdin.txt", input);
    const std::string out = testFile("stdout.txt"), err = testFile("stderr.txt");
    // The arguments go in unquoted, so the shell splits them at spaces; a path among them must
    // contain none.
    const std::string command =
        std::string(CADHOST_PROGRAM) + " " + arguments + " < " + in + " > " + out + " 2> " + err;
    const int status = std::system(command.c_str());
    // WEXITSTATUS has a meaning only after a normal exit; -1 stands for every other end and equals
    // no real exit code.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(out), readFile(err)};
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(Program, ScriptThatRunsThroughExitsZero) {
    // The empty line ends LINE, so that SETVAR is read as a command and not as another point.
    const std::string script = writeFile("good.scr", "LINE\n0,0\n10,0\n\nSETVAR CMDECHO 0\n");
    const ProgramRun run = runProgram("-s " + script);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "Command: LINE\nSpecify first point: 0,0\n")) << run.out;
}

// Editors on other systems start UTF-8 files with a byte-order mark; it is no part of the text.
TEST(Program, ScriptAndDrawingWithAByteOrderMarkAreRead) {
    std::ifstream fixture(std::string(TEST_FIXTURES) + "/dxf/r2000_handles.dxf", std::ios::binary);
    const std::string drawing((std::istreambuf_iterator<char>(fixture)),
                              std::istreambuf_iterator<char>());
    const std::string dxf = writeFile("bom.dxf", "\xEF\xBB\xBF" + drawing);
    // A hex escape takes in every hex digit that follows. It stops before the L here, but a script
    // starting with a letter from A to F, such as CIRCLE, would need the literal split after the
    // mark.
    const std::string script = writeFile("bom.scr", "\xEF\xBB\xBFLINE\n0,0\n10,0\n\n");
    const ProgramRun run = runProgram(dxf + " -s " + script);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "Command: LINE\nSpecify first point: 0,0\n")) << run.out;
}

TEST(Program, UnknownCommandInAScriptExitsOneNamingFileAndLine) {
    const std::string script =
        writeFile("bad.scr", "; first line is a comment\nLINE 0,0 1,1\n\nFOO\n");
    const ProgramRun run = runProgram("-s " + script);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(contains(run.out, "Unknown command \"FOO\".  Press F1 for help.")) << run.out;
    EXPECT_TRUE(contains(run.err, "bad.scr")) << run.err;
    EXPECT_TRUE(contains(run.err, "line 4")) << run.err;
}

struct BadStart {
    // Serves both as the failure message and, reduced to its letters and digits, as the name of
    // the test.
    const char* what;
    std::string arguments;
};

class ProgramRefusals : public ::testing::TestWithParam<BadStart> {};

// Exit code 2 means the start itself was refused, as distinct from 1, which a script gives when
// one of its commands fails.
TEST_P(ProgramRefusals, ExitTwoWithAMessage) {
    const ProgramRun run = runProgram(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 2) << GetParam().what;
    EXPECT_FALSE(run.err.empty()) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProgramRefusals,
    ::testing::Values(BadStart{"a missing script", "-s /nonexistent/script.scr"},
                      BadStart{"a missing drawing", "/nonexistent/drawing.dxf"},
                      BadStart{"an unknown option", "--frobnicate"},
                      BadStart{"an option without its value", "-s"},
                      BadStart{"a missing module", "-l /nonexistent/module.arx"},
                      BadStart{"a module of another version",
                               std::string("-l ") + TINY_MODULE_V17_ARX}),
    [](const ::testing::TestParamInfo<BadStart>& info) {
        // Test names may not contain spaces, so "a missing script" becomes "amissingscript". Names
        // must also be unique, so two descriptions may not differ in spaces or punctuation alone.
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

TEST(Program, CommandsFromAPipeRunLikeAScript) {
    // Each empty line finishes a command that would go on asking: the first ends LINE, the second
    // ends the selection of ERASE.
    const ProgramRun run = runProgram("", "LINE 0,0 10,0\n\nERASE L\n\nOOPS\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "Command: LINE")) << run.out;
    EXPECT_TRUE(contains(run.out, "Select objects: L\n1 found")) << run.out;
    const ProgramRun failing = runProgram("", "LINE 0,0 10,0\n\nNOPE\n");
    EXPECT_EQ(failing.exitCode, 1);
    EXPECT_TRUE(contains(failing.err, "line 3")) << failing.err;
}

// From a pipe the save question takes the next line; QUIT ends the program there, and a
// later script does not run.
TEST(Program, QuitFromAPipeSavesOnYesAndReadsNoFurther) {
    const std::string drawing = testFile("quit.dxf");
    // A drawing left by an earlier run would satisfy the check for CIRCLE below even if this run
    // saved nothing.
    std::remove(drawing.c_str());
    // After QUIT, Y answers the save question and the path answers the request for a file name.
    // NOPE is the probe: if it were read, it would show in the output and turn the exit code into
    // 1.
    const ProgramRun run = runProgram("", "CIRCLE 0,0 1\nQUIT\nY\n" + drawing + "\nNOPE\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "Save changes to Drawing1.dxf? [Yes/No/Cancel] <Yes>: Y"))
        << run.out;
    EXPECT_TRUE(contains(readFile(drawing), "CIRCLE"));
    EXPECT_FALSE(contains(run.out, "NOPE")) << run.out;

    // Here N on the same line answers the save question, so no file name is needed before the
    // program ends.
    const std::string first = writeFile("first.scr", "LINE 0,0 1,1\n\nQUIT N\n");
    const std::string second = writeFile("second.scr", "NOPE\n");
    const ProgramRun scripts = runProgram("-s " + first + " -s " + second);
    EXPECT_EQ(scripts.exitCode, 0) << scripts.err;
    EXPECT_FALSE(contains(scripts.out, "NOPE")) << scripts.out;
}

TEST(Program, LoadsModulesAndRunsTheirCommands) {
    // The input holds no QUIT, so the messages checked at the end come from the exit at the end of
    // input.
    const ProgramRun run = runProgram(std::string("-l ") + TINY_MODULE_ARX, "TINYHELLO\nARX ?\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "Tiny says hello from TINYHELLO.")) << run.out;
    EXPECT_TRUE(contains(run.out, "tiny_module.arx  Tiny Product 1.2.3.4")) << run.out;
    // At exit the module hears the quit before it is unloaded.
    EXPECT_TRUE(contains(run.out, "tiny: message 8\ntiny: message 2\ntiny: detach")) << run.out;
}

// The interactive command line, in a terminal that tmux provides.
TEST(Program, InteractiveCommandLineShowsThePromptAndRunsCommands) {
    if (std::system("command -v tmux > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "tmux is not installed";
    const std::string session = "cadhost_test_" + std::to_string(getpid());
    // A socket of its own gives the test its own tmux server, so the kill-server at the end does
    // not touch the sessions of whoever runs the tests.
    const std::string socket = std::string(TEST_BINARY_DIR) + "/tmux_socket";
    const std::string tmux = "tmux -S " + socket + " ";
    // Its history goes to a home folder of its own.
    const std::string home = std::string(TEST_BINARY_DIR) + "/interactive_home";
    std::system(("mkdir -p " + home).c_str());
    // The session starts detached because the test has no terminal to offer. The size is fixed
    // because a capture holds just the visible pane: text that wraps or scrolls away would be
    // missed by the checks.
    ASSERT_EQ(std::system((tmux + "new-session -d -s " + session +
                           " -x 120 -y 30 'env HOME=" + home + " " + CADHOST_PROGRAM + "'")
                              .c_str()),
              0);
    // The inner single quotes keep the text one word for the shell, while an unquoted Enter, Up or
    // C-u is a key name to tmux. The pause gives the program time to respond, since send-keys does
    // not wait for it.
    auto send = [&](const std::string& keys) {
        std::system((tmux + "send-keys -t " + session + " " + keys).c_str());
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    };
    auto screen = [&] {
        const std::string file = std::string(TEST_BINARY_DIR) + "/tmux_screen.txt";
        std::system((tmux + "capture-pane -p -t " + session + " > " + file).c_str());
        return readFile(file);
    };
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // The pane is captured without trailing blanks.
    EXPECT_TRUE(contains(screen(), "Command:")) << screen();
    send("'LINE' Enter");
    send("'0,0' Enter");
    send("'10,0' Enter");
    // A bare Enter ends LINE; otherwise BOGUS would be taken as an answer to the point prompt and
    // not as a command.
    send("Enter");
    send("'BOGUS' Enter");
    // One capture serves both checks and their messages, so a failure shows the very screen that
    // was judged.
    const std::string shown = screen();
    EXPECT_TRUE(contains(shown, "Specify first point: 0,0")) << shown;
    EXPECT_TRUE(contains(shown, "Unknown command \"BOGUS\".")) << shown;
    // The history brings back the last line.
    send("Up");
    EXPECT_TRUE(contains(screen(), "Command: BOGUS")) << screen();
    // Clears the recalled BOGUS first, since C-d conventionally signals the end of input only on
    // an empty line.
    send("C-u");
    send("C-d");
    // The server may already be gone if the program ended and closed its only session, so the
    // error text is discarded and the status ignored.
    std::system((tmux + "kill-server 2> /dev/null").c_str());
}

}  // namespace
