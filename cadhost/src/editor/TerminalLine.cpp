// The terminal's keys: raw reading with Escape told apart from key sequences, the SIGINT note,
// and readline's key bindings and history file.
#include "editor/TerminalLine.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <readline/history.h>
#include <readline/readline.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "db/HostAssert.h"

namespace cadhost {

namespace {

// Set by SIGINT (Ctrl-C); a signal handler can only leave a note.
volatile std::sig_atomic_t interruptNoted = 0;

void onInterrupt(int) {
    interruptNoted = 1;
}

TerminalLine* active = nullptr;

constexpr unsigned char kEscape = 0x1b;
// A lone Escape reaches readline as Ctrl-G, bound to cancel (it aborts in Emacs too).
constexpr unsigned char kCancelKey = 0x07;
// Ctrl-D on an empty line reaches readline as Ctrl-\ (which, as SIGQUIT's key, never comes as
// a key itself), so that it quits or cancels instead of ending readline's input.
constexpr unsigned char kCtrlD = 0x04, kEndKey = 0x1c;
// How long the rest of a key's sequence may take to follow its Escape.
constexpr int kSequenceWaitMs = 30;
constexpr int kHistoryLines = 1000;
constexpr std::chrono::milliseconds kLookEvery(20);

bool takeInterrupt() {
    if (!interruptNoted) return false;
    interruptNoted = 0;
    return true;
}

}  // namespace

TerminalLine::TerminalLine(std::string historyFile) : m_historyFile(std::move(historyFile)) {
    CADHOST_DB_CHECK(active == nullptr, "one terminal at a time");
    active = this;
    // Ctrl-C is the user's cancel, not the end of the program. No SA_RESTART: a wait for keys
    // ends when it comes.
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &m_previousInterrupt);
    interruptNoted = 0;
    // While commands run the keys come one by one and unechoed, so that an Escape typed then is
    // seen; readline gets the terminal as it was.
    if (tcgetattr(STDIN_FILENO, &m_original) == 0) {
        m_haveTerminal = true;
        m_commandMode = m_original;
        m_commandMode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        m_commandMode.c_cc[VMIN] = 1;
        m_commandMode.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &m_commandMode);
    }
    rl_readline_name = "cadhost";
    rl_catch_signals = 0;
    rl_getc_function = onGetc;
    rl_prep_term_function = onPrepare;
    rl_deprep_term_function = onRestore;
    rl_initialize();
    rl_bind_key(kCancelKey, onCancelKey);
    rl_bind_key(' ', onSpaceKey);
    rl_bind_key(kEndKey, onEndKey);
    rl_bind_keyseq("\\eOP", onHelpKey);    // F1 (xterm, tmux)
    rl_bind_keyseq("\\e[11~", onHelpKey);  // F1 (older terminals)
    using_history();
    stifle_history(kHistoryLines);
    if (!m_historyFile.empty()) {
        read_history(m_historyFile.c_str());
        const int fd = open(m_historyFile.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0) {
            close(fd);
            m_historyWritable = true;
            history_truncate_file(m_historyFile.c_str(), kHistoryLines);
        }
    }
}

TerminalLine::~TerminalLine() {
    if (m_haveTerminal) tcsetattr(STDIN_FILENO, TCSANOW, &m_original);
    sigaction(SIGINT, &m_previousInterrupt, nullptr);
    active = nullptr;
}

TerminalLine::Fill TerminalLine::fill(int timeoutMs) {
    if (m_closed) return Fill::Closed;
    // SIGINT is held while the note is looked at, and let in only while waiting, so that a
    // Ctrl-C just before the wait still ends it.
    sigset_t interrupt, open;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    pthread_sigmask(SIG_BLOCK, &interrupt, &open);
    pollfd ready{STDIN_FILENO, POLLIN, 0};
    int count = -1;
    errno = EINTR;
    if (!interruptNoted) {
        const timespec wait{timeoutMs / 1000, (timeoutMs % 1000) * 1000000L};
        count = ::ppoll(&ready, 1, timeoutMs < 0 ? nullptr : &wait, &open);
    }
    const int why = errno;
    pthread_sigmask(SIG_SETMASK, &open, nullptr);
    if (count < 0 && why == EINTR) return Fill::Signal;
    if (count == 0) return Fill::Nothing;
    unsigned char bytes[256];
    const ssize_t got = count < 0 ? -1 : ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (got < 0 && errno == EINTR) return Fill::Signal;
    if (got <= 0) {
        m_closed = true;
        return Fill::Closed;
    }
    std::string burst(reinterpret_cast<const char*>(bytes), static_cast<size_t>(got));
    for (size_t i = 0; i < burst.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(burst[i]);
        if (c != kEscape) {
            m_keys.push_back(c);
            continue;
        }
        // A terminal sends a key's sequence ("ESC [ A", "ESC O P") at once: an Escape that
        // nothing follows, or that a plain key follows, is the Escape key.
        if (i + 1 == burst.size()) {
            pollfd more{STDIN_FILENO, POLLIN, 0};
            unsigned char next = 0;
            if (::poll(&more, 1, kSequenceWaitMs) > 0 && ::read(STDIN_FILENO, &next, 1) == 1)
                burst += static_cast<char>(next);
        }
        const bool sequence = i + 1 < burst.size() && (burst[i + 1] == '[' || burst[i + 1] == 'O');
        m_keys.push_back(sequence ? kEscape : kCancelKey);
    }
    return Fill::Bytes;
}

TerminalLine::Result TerminalLine::read(const std::string& prompt, bool commandPrompt,
                                        bool spaceEnds, std::string& line) {
    line.clear();
    if (m_closed) return Result::Closed;
    // A Ctrl-C that came after the last command's last prompt has nothing left to cancel.
    takeInterrupt();
    m_done = false;
    m_result = Result::Line;
    m_line.clear();
    m_commandPrompt = commandPrompt;
    m_spaceEnds = spaceEnds;
    rl_callback_handler_install(prompt.c_str(), onLine);
    while (!m_done) {
        if (m_keys.empty()) {
            const Fill got = fill(-1);
            if (got == Fill::Signal && takeInterrupt()) m_keys.push_front(kCancelKey);
            if (got == Fill::Closed) {
                rl_callback_handler_remove();
                std::fputs("\n", rl_outstream ? rl_outstream : stdout);
                return Result::Closed;
            }
        }
        while (!m_keys.empty() && !m_done) rl_callback_read_char();
    }
    line = m_line;
    if (m_result == Result::Line && !line.empty()) {
        add_history(line.c_str());
        if (m_historyWritable) append_history(1, m_historyFile.c_str());
    }
    return m_result;
}

bool TerminalLine::pollBreak() {
    bool cancel = takeInterrupt();
    // The keys are looked at now and then: often enough for a hand on Escape, seldom enough
    // that a command running many small commands does not pay a system call for each.
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastLook < kLookEvery) return cancel;
    m_lastLook = now;
    while (fill(0) == Fill::Bytes) {
    }
    cancel = takeInterrupt() || cancel;
    for (auto it = m_keys.rbegin(); it != m_keys.rend(); ++it) {
        if (*it != kCancelKey) continue;
        m_keys.erase(m_keys.begin(), it.base());
        cancel = true;
        break;
    }
    return cancel;
}

// --- readline's callbacks ------------------------------------------------------------------

int TerminalLine::onGetc(FILE*) {
    TerminalLine& terminal = *active;
    while (terminal.m_keys.empty()) {
        const Fill got = terminal.fill(-1);
        if (got == Fill::Signal && takeInterrupt()) terminal.m_keys.push_back(kCancelKey);
        if (got == Fill::Closed) return EOF;
    }
    const unsigned char key = terminal.m_keys.front();
    terminal.m_keys.pop_front();
    return key == kCtrlD && rl_end == 0 ? kEndKey : key;
}

void TerminalLine::onLine(char* text) {
    TerminalLine& terminal = *active;
    if (text) {
        terminal.m_line = text;
        std::free(text);
    } else {
        terminal.m_result = Result::Closed;
    }
    rl_callback_handler_remove();
    terminal.m_done = true;
}

void TerminalLine::onPrepare(int meta) {
    TerminalLine& terminal = *active;
    if (terminal.m_haveTerminal) tcsetattr(STDIN_FILENO, TCSANOW, &terminal.m_original);
    rl_prep_terminal(meta);
}

void TerminalLine::onRestore() {
    TerminalLine& terminal = *active;
    rl_deprep_terminal();
    if (terminal.m_haveTerminal) tcsetattr(STDIN_FILENO, TCSANOW, &terminal.m_commandMode);
}

int TerminalLine::onCancelKey(int, int key) {
    active->m_result = Result::Cancel;
    return rl_newline(1, key);
}

int TerminalLine::onSpaceKey(int count, int key) {
    if (active->m_spaceEnds && rl_end == 0) return rl_newline(1, '\n');
    return rl_insert(count, key);
}

int TerminalLine::onEndKey(int, int key) {
    TerminalLine& terminal = *active;
    if (terminal.m_commandPrompt) {
        rl_replace_line("QUIT", 0);
        rl_point = rl_end;
        rl_redisplay();
        terminal.m_result = Result::Quit;
    } else {
        terminal.m_result = Result::Cancel;
    }
    return rl_newline(1, key);
}

int TerminalLine::onHelpKey(int, int key) {
    TerminalLine& terminal = *active;
    if (!terminal.m_commandPrompt && !terminal.m_spaceEnds) return rl_ding();
    rl_replace_line(terminal.m_commandPrompt ? "HELP " : "'HELP", 0);
    rl_point = rl_end;
    rl_redisplay();
    return rl_newline(1, key);
}

}  // namespace cadhost
