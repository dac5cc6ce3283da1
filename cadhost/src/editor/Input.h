// Where commands and prompts take their replies from: script text, the terminal, or the typed
// list of a module's acedCommand / acedCmd call. The editor keeps a stack of them; prompts
// read from the top one.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "dbobject.h"

namespace cadhost {

class TerminalLine;

// One reply. Scripts and the terminal give text; command lists also give typed values.
struct Reply {
    enum class Kind { Text, Point, EntityName, SelectionSet, Real, Integer };
    Kind kind = Kind::Text;
    std::wstring text;  // empty text is Enter
    AcGePoint3d point;
    bool point3d = false;
    std::int64_t name[2] = {0, 0};
    double real = 0.0;
    int integer = 0;
};

// The prompt at which commands are typed.
inline const wchar_t* const kCommandPrompt = L"Command: ";

class InputSource {
public:
    // A key the user pressed at the terminal to end a read: Escape or Ctrl-C (Cancel), or Ctrl-D
    // on an empty line at the command prompt (Quit); next() then gave no reply.
    enum class Key { None, Cancel, Quit };

    virtual ~InputSource() = default;
    // The next reply; false when the source has run out. With spacesEnd a space ends a text
    // reply, otherwise the rest of the line is the reply. prompt is for a terminal to show.
    virtual bool next(const std::wstring& prompt, bool spacesEnd, Reply& reply) = 0;
    // The terminal: an invalid reply is asked again, and running out cancels.
    virtual bool interactive() const { return false; }
    // The terminal showed the last prompt and its answer itself (it read a new line for it).
    virtual bool showedLastReply() const { return false; }
    // For messages: the script's file name, or what the source is.
    virtual std::wstring name() const = 0;
    // The line of the last reply (1-based), 0 where lines mean nothing.
    virtual int line() const { return 0; }
    // Why the last next() gave no reply, when a key of the user's ended it.
    virtual Key lastKey() const { return Key::None; }
    // Forgets the replies left on the line being read (after a cancel).
    virtual void dropRestOfLine() {}

    // The source failed at line: an unknown command or an invalid reply. Stays set.
    void fail(const std::wstring& reason) {
        if (failed) return;
        failed = true;
        failure = reason;
        failureLine = line();
    }

    bool quiet = false;  // nothing read from it is echoed (command echo off)
    bool failed = false;
    std::wstring failure;
    int failureLine = 0;

    // Run-out bookkeeping: the prompt last answered with Enter because the source had run out.
    std::wstring runOutPrompt;
    int runOutAnswers = 0;
};

// Text split into replies: each line and each space outside text ends one; an empty line is
// Enter; lines starting with ';' are comments.
class LineInput : public InputSource {
public:
    bool next(const std::wstring& prompt, bool spacesEnd, Reply& reply) override;
    int line() const override { return m_replyLine; }
    void dropRestOfLine() override { m_haveLine = false; }

protected:
    // The last reply was the first of a line just read.
    bool lastReplyStartedALine() const { return m_startedLine; }

protected:
    // The next raw line (without its line end); false at the end.
    virtual bool readLine(const std::wstring& prompt, std::wstring& line) = 0;

private:
    std::wstring m_line;
    size_t m_position = 0;
    bool m_haveLine = false;
    int m_lineNumber = 0;
    int m_replyLine = 0;
    bool m_startedLine = false;
};

class ScriptInput : public LineInput {
public:
    ScriptInput(const std::wstring& text, std::wstring fileName);
    std::wstring name() const override { return m_fileName; }

protected:
    bool readLine(const std::wstring& prompt, std::wstring& line) override;

private:
    std::vector<std::wstring> m_lines;
    size_t m_next = 0;
    std::wstring m_fileName;
};

// The interactive terminal, with line editing and history (TerminalLine).
class TerminalInput : public LineInput {
public:
    // before: called before each line is read (the transcript ends its line).
    explicit TerminalInput(TerminalLine& terminal, std::function<void()> before = nullptr)
        : m_terminal(terminal), m_before(std::move(before)) {}
    bool next(const std::wstring& prompt, bool spacesEnd, Reply& reply) override;
    bool interactive() const override { return true; }
    bool showedLastReply() const override { return lastReplyStartedALine(); }
    std::wstring name() const override { return L"terminal"; }
    Key lastKey() const override { return m_lastKey; }

protected:
    bool readLine(const std::wstring& prompt, std::wstring& line) override;

private:
    TerminalLine& m_terminal;
    std::function<void()> m_before;
    bool m_spacesEnd = true;
    Key m_lastKey = Key::None;
};

// Lines read from a stream as they are needed (standard input from a pipe).
class StreamInput : public LineInput {
public:
    StreamInput(std::istream& stream, std::wstring name)
        : m_stream(stream), m_name(std::move(name)) {}
    std::wstring name() const override { return m_name; }

protected:
    bool readLine(const std::wstring& prompt, std::wstring& line) override;

private:
    std::istream& m_stream;
    std::wstring m_name;
};

// A command list's typed values, in order.
class ListInput : public InputSource {
public:
    explicit ListInput(std::vector<Reply> replies) : m_replies(std::move(replies)) {}
    bool next(const std::wstring& prompt, bool spacesEnd, Reply& reply) override;
    std::wstring name() const override { return L"command list"; }
    bool empty() const { return m_next >= m_replies.size(); }

private:
    std::vector<Reply> m_replies;
    size_t m_next = 0;
};

}  // namespace cadhost
