// The interactive command line's keys, through a real terminal that tmux provides: Escape and
// Ctrl-C cancel at a prompt and during a long command, Enter and Space repeat the last command,
// F1 shows help, Ctrl-D runs QUIT, and the history is kept between runs in the home folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A folder of the running test's own, made afresh.
std::string testFolder(const std::string& name) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string folder = std::string(TEST_BINARY_DIR) + "/" + test->test_suite_name() + "." +
                         test->name() + "." + name;
    for (size_t i = std::string(TEST_BINARY_DIR).size() + 1; i < folder.size(); ++i)
        if (folder[i] == '/') folder[i] = '_';
    std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "'").c_str());
    return folder;
}

// The program in a terminal of its own, started with HOME set to home.
class TerminalSession {
public:
    TerminalSession(const std::string& arguments, const std::string& home)
        : m_tmux("tmux -S " + std::string(TEST_BINARY_DIR) + "/keys_socket_" +
                 std::to_string(getpid()) + " "),
          m_name("keys_" + std::to_string(getpid()) + "_" + std::to_string(++s_sessions)) {
        const std::string program = "env HOME='" + home + "' " + CADHOST_PROGRAM + " " + arguments +
                                    "; echo EXIT=$?; sleep 600";
        m_started = std::system((m_tmux + "new-session -d -s " + m_name + " -x 120 -y 50 \"" +
                                 program + "\"")
                                    .c_str()) == 0;
    }
    ~TerminalSession() {
        std::system((m_tmux + "kill-session -t " + m_name + " 2>/dev/null").c_str());
    }
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    bool started() const { return m_started; }
    // Keys by tmux's names: "Escape", "C-c", "Enter", "Space", "F1", "Up".
    void key(const std::string& name) {
        std::system((m_tmux + "send-keys -t " + m_name + " " + name).c_str());
    }
    // Text typed as it stands, then Enter.
    void line(const std::string& text) {
        std::system((m_tmux + "send-keys -t " + m_name + " -l '" + text + "'").c_str());
        key("Enter");
    }
    // The screen with its history, without trailing blanks.
    std::string screen() {
        const std::string file = std::string(TEST_BINARY_DIR) + "/" + m_name + ".screen";
        std::system((m_tmux + "capture-pane -p -S -2000 -t " + m_name + " > " + file).c_str());
        return readFile(file);
    }
    // Waits until the screen holds text count times; false when it does not come (a generous
    // bound, only so that a broken program cannot hang the test).
    bool waitFor(const std::string& text, int count = 1) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < giveUp) {
            const std::string shown = screen();
            int found = 0;
            for (size_t at = shown.find(text); at != std::string::npos;
                 at = shown.find(text, at + 1))
                ++found;
            if (found >= count) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

private:
    static int s_sessions;
    std::string m_tmux, m_name;
    bool m_started = false;
};

int TerminalSession::s_sessions = 0;

class TerminalKeys : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v tmux > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "tmux is not installed";
        home = testFolder("home");
    }
    std::string home;
};

struct CancelCase {
    const char* what;
    const char* key;
    bool duringLongCommand;
};

class CancelKeys : public TerminalKeys, public ::testing::WithParamInterface<CancelCase> {};

// Either key cancels the command, keeps what it drew up to the cancel as one undo group, and
// leaves the keys typed right after it alone (Escape once swallowed the next one, as readline's
// meta prefix). Ctrl-C comes as a signal, not in line with the keys, so the next command is
// typed once the cancel shows: sent at once, the keys may be read before the signal is.
TEST_P(CancelKeys, CancelTheCommandAndTheNextKeyStillCounts) {
    const CancelCase& row = GetParam();
    TerminalSession session(std::string("-l ") + TINY_MODULE_ARX, home);
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.waitFor("Command:"));
    const bool signal = std::string(row.key) == "C-c";
    auto cancelThenCircle = [&](const std::string& cancelled) {
        session.key(row.key);
        if (signal) {
            ASSERT_TRUE(session.waitFor(cancelled)) << session.screen();
        }
        session.line("CIRCLE");
        if (!signal) {
            ASSERT_TRUE(session.waitFor(cancelled)) << session.screen();
        }
    };
    if (row.duringLongCommand) {
        session.line("TINYLOOP");
        ASSERT_TRUE(session.waitFor("TINYLOOP draws until cancelled.")) << session.screen();
        cancelThenCircle("acedCommand returned -5002.\n*Cancel*\nCommand:");
    } else {
        session.line("LINE");
        session.line("0,0");
        session.line("10,0");
        ASSERT_TRUE(session.waitFor("Specify next point or [Undo]:", 2)) << session.screen();
        cancelThenCircle("*Cancel*\nCommand:");
    }
    ASSERT_TRUE(session.waitFor("Command: CIRCLE\nSpecify center point for circle or [3P/2P]:"))
        << session.screen();
    session.key(row.key);
    ASSERT_TRUE(session.waitFor("*Cancel*", 2)) << session.screen();
    session.line("U");
    session.line("U");
    const std::string undone = row.duringLongCommand ? "TINYLOOP" : "LINE";
    EXPECT_TRUE(session.waitFor("Command: U\n" + undone + "\nCommand: U\nNothing to undo"))
        << session.screen();
}

INSTANTIATE_TEST_SUITE_P(Table, CancelKeys,
                         ::testing::Values(CancelCase{"EscapeAtAPrompt", "Escape", false},
                                           CancelCase{"CtrlCAtAPrompt", "C-c", false},
                                           CancelCase{"EscapeDuringALongCommand", "Escape", true},
                                           CancelCase{"CtrlCDuringALongCommand", "C-c", true}),
                         [](const ::testing::TestParamInfo<CancelCase>& info) {
                             return std::string(info.param.what);
                         });

TEST_F(TerminalKeys, CtrlCAtTheEmptyPromptDoesNotEndTheProgramAndCtrlDQuits) {
    TerminalSession session("", home);
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.waitFor("Command:"));
    session.key("C-c");
    ASSERT_TRUE(session.waitFor("Command:\n*Cancel*\nCommand:")) << session.screen();
    session.key("Escape");
    ASSERT_TRUE(session.waitFor("*Cancel*", 2)) << session.screen();
    session.line("HELP LINE");
    ASSERT_TRUE(session.waitFor("LINE: Draws straight line segments.")) << session.screen();
    session.key("C-d");
    EXPECT_TRUE(session.waitFor("Command: QUIT\n")) << session.screen();
    EXPECT_TRUE(session.waitFor("EXIT=0")) << session.screen();
}

// Ctrl-D runs QUIT, which asks about a drawing with unsaved changes; Cancel stays, No ends.
TEST_F(TerminalKeys, CtrlDAsksWhetherToSaveUnsavedChanges) {
    const std::string probe =
        std::string("echo 'HELP QUIT' | ") + CADHOST_PROGRAM + " | grep -q 'Unknown command'";
    if (std::system(probe.c_str()) == 0) GTEST_SKIP() << "this build has no QUIT command";
    TerminalSession session("", home);
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.waitFor("Command:"));
    session.line("CIRCLE 0,0 1");
    ASSERT_TRUE(session.waitFor("Command:", 2)) << session.screen();
    session.key("C-d");
    ASSERT_TRUE(
        session.waitFor("Command: QUIT\nSave changes to Drawing1.dxf? [Yes/No/Cancel] "
                        "<Yes>:"))
        << session.screen();
    session.line("C");
    ASSERT_TRUE(session.waitFor("*Cancel*\nCommand:")) << session.screen();
    session.key("C-d");
    ASSERT_TRUE(session.waitFor("Save changes to Drawing1.dxf?", 2)) << session.screen();
    session.line("N");
    EXPECT_TRUE(session.waitFor("EXIT=0")) << session.screen();
}

class RepeatKeys : public TerminalKeys, public ::testing::WithParamInterface<const char*> {};

TEST_P(RepeatKeys, RepeatTheLastCommandAtTheEmptyPrompt) {
    TerminalSession session("", home);
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.waitFor("Command:"));
    session.line("CIRCLE 0,0 1");
    ASSERT_TRUE(session.waitFor("Command: CIRCLE 0,0 1\nSpecify center point for circle"))
        << session.screen();
    ASSERT_TRUE(session.waitFor("Command:", 2)) << session.screen();
    session.key(GetParam());
    ASSERT_TRUE(session.waitFor("Command:\nCIRCLE\nSpecify center point for circle or [3P/2P]:"))
        << session.screen();
    session.line("5,5 2");
    session.line("U");
    EXPECT_TRUE(session.waitFor("Command: U\nCIRCLE\n")) << session.screen();
}

INSTANTIATE_TEST_SUITE_P(Table, RepeatKeys, ::testing::Values("Enter", "Space"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

TEST_F(TerminalKeys, HistoryIsKeptBetweenRunsInTheHomeFolder) {
    {
        TerminalSession first("", home);
        ASSERT_TRUE(first.started());
        ASSERT_TRUE(first.waitFor("Command:"));
        first.line("CIRCLE 1,2 3");
        ASSERT_TRUE(first.waitFor("Command:", 2)) << first.screen();
    }
    EXPECT_EQ(readFile(home + "/.cadhost_history"), "CIRCLE 1,2 3\n");
    TerminalSession second("", home);
    ASSERT_TRUE(second.started());
    ASSERT_TRUE(second.waitFor("Command:"));
    second.key("Up");
    EXPECT_TRUE(second.waitFor("Command: CIRCLE 1,2 3")) << second.screen();
}

TEST_F(TerminalKeys, AHomeThatCannotBeWrittenIsNoObstacle) {
    // A file where the home folder should be: nothing can be written under it.
    const std::string notAFolder = home + "/file";
    std::ofstream(notAFolder) << "not a folder\n";
    TerminalSession session("", notAFolder);
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.waitFor("Command:"));
    session.line("CIRCLE 1,2 3");
    session.key("Up");
    EXPECT_TRUE(session.waitFor("Command: CIRCLE 1,2 3", 2)) << session.screen();
}

TEST_F(TerminalKeys, F1ShowsTheCommandsOrTheRunningCommandsHelp) {
    TerminalSession session("", home);
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.waitFor("Command:"));
    session.key("F1");
    ASSERT_TRUE(
        session.waitFor("Commands (HELP NAME shows a command's prompts; aliases in "
                        "brackets):"))
        << session.screen();
    session.line("LINE");
    ASSERT_TRUE(session.waitFor("Specify first point:")) << session.screen();
    session.key("F1");
    EXPECT_TRUE(session.waitFor("Specify first point: 'HELP\nLINE: Draws straight line segments."))
        << session.screen();
    EXPECT_TRUE(session.waitFor("Resuming LINE command.\nSpecify first point:"))
        << session.screen();
}

}  // namespace
