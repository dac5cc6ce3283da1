// The command history as the host shows it: commands, prompts with their answers, messages
// and module output. Kept in memory and passed on to a sink (the program's standard output).
#pragma once

#include <functional>
#include <string>

namespace cadhost {

class Transcript {
public:
    using Sink = std::function<void(const std::wstring&)>;
    explicit Transcript(Sink sink = nullptr) : m_sink(std::move(sink)) {}

    // Text exactly as given (module output). After an answer, whose Enter ended its line,
    // text that does not begin with a line break of its own begins on a new line.
    void write(const std::wstring& text);
    // A prompt and the answer given to it. The prompt starts a new line; one leading "\n" of
    // the prompt is that line start. shownByTerminal: the terminal already shows both, so
    // the sink does not get them.
    void prompt(const std::wstring& prompt, const std::wstring& answer, bool shownByTerminal);
    // A line of its own (a message, an alert).
    void line(const std::wstring& text);
    // Ends the current line, if one is open.
    void endLine();
    // The terminal is about to read a line with its own prompt: the sink's line is ended, and
    // as the user's Enter ends the terminal's line, the next line start written is dropped.
    void beforeTerminalRead();

    const std::wstring& text() const { return m_text; }
    void clear() {
        m_text.clear();
        m_column = 0;
        m_answered = false;
    }

private:
    void toMemory(const std::wstring& text);
    void toSink(const std::wstring& text);

    Sink m_sink;
    std::wstring m_text;
    size_t m_column = 0;      // characters on the memory transcript's last line
    size_t m_sinkColumn = 0;  // characters on the sink's last line
    bool m_afterTerminal = false;
    bool m_answered = false;      // the memory transcript's last line ends with an answer
    bool m_sinkAnswered = false;  // the same for the sink
};

}  // namespace cadhost
