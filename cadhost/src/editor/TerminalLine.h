// The interactive terminal: GNU readline in its callback mode over the program's own reading of
// the keys, so that Escape and Ctrl-C cancel at a prompt and while a command runs, F1 asks for
// help, Ctrl-D at the command prompt quits and Space on an empty line is Enter. The history
// is kept in a file between runs.
#pragma once

#include <termios.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <deque>
#include <string>

namespace cadhost {

class TerminalLine {
public:
    enum class Result { Line, Cancel, Quit, Closed };

    // Takes over the terminal on standard input until destroyed (one at a time). The history is
    // read from historyFile and every line read is added to it; none when the name is empty, and
    // a file that cannot be written is only read.
    explicit TerminalLine(std::string historyFile);
    ~TerminalLine();
    TerminalLine(const TerminalLine&) = delete;
    TerminalLine& operator=(const TerminalLine&) = delete;

    // Reads one line after showing prompt. Escape and Ctrl-C cancel. At the command prompt
    // Ctrl-D on an empty line shows QUIT and quits, and F1 gives "HELP " (the list); at other
    // prompts Ctrl-D on an empty line cancels and F1 gives "'HELP" (where spaces end replies).
    // With spaceEnds, Space on an empty line is Enter.
    Result read(const std::string& prompt, bool commandPrompt, bool spaceEnds, std::string& line);
    // Whether Escape or Ctrl-C came since the last read or poll, while no line was being read;
    // keys typed before the cancel are dropped, later ones kept for the next read.
    bool pollBreak();

private:
    enum class Fill { Bytes, Nothing, Signal, Closed };
    // Reads the keys waiting, for up to timeoutMs (-1: until one comes). A lone Escape is
    // queued as the cancel key; an Escape that begins a key's sequence is kept.
    Fill fill(int timeoutMs);

    // readline's callbacks, which take no context: they act on the terminal reading now.
    static int onGetc(FILE*);
    static void onLine(char* text);
    static void onPrepare(int meta);
    static void onRestore();
    static int onCancelKey(int count, int key);
    static int onSpaceKey(int count, int key);
    static int onEndKey(int count, int key);
    static int onHelpKey(int count, int key);

    std::string m_historyFile;
    bool m_historyWritable = false;
    bool m_haveTerminal = false;
    termios m_original{};     // the terminal's settings before the program took it
    termios m_commandMode{};  // keys one by one and unechoed, while no line is read
    struct sigaction m_previousInterrupt {};
    std::deque<unsigned char> m_keys;  // read from the terminal, not yet handed to readline
    bool m_closed = false;
    std::chrono::steady_clock::time_point m_lastLook;  // when pollBreak last read the keys

    // The read in progress.
    bool m_done = false, m_commandPrompt = false, m_spaceEnds = false;
    Result m_result = Result::Line;
    std::string m_line;
};

}  // namespace cadhost
