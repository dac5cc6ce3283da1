// Reply splitting for scripts and the terminal, and the command-list source.
#include "editor/Input.h"

#include "editor/TerminalLine.h"
#include "os/Utf8.h"

namespace cadhost {

// Turns input into single replies for the prompts. LineInput::next gets a line from readLine,
// which the script, terminal and stream sources each supply, and hands it out piece by piece
// before asking for another. ListInput holds finished replies and skips the splitting. A false
// result means that no reply is available; at the terminal m_lastKey then tells a cancel or quit
// from a closed input.
bool LineInput::next(const std::wstring& prompt, bool spacesEnd, Reply& reply) {
    m_startedLine = !m_haveLine;
    while (!m_haveLine) {
        std::wstring raw;
        if (!readLine(prompt, raw)) return false;
        ++m_lineNumber;
        if (!raw.empty() && raw.back() == L'\r') raw.pop_back();
        // Only a semicolon in the first column counts. The line number has already gone up, so it
        // stays in step with the source.
        if (!raw.empty() && raw[0] == L';') continue;  // a comment line
        m_line = raw;
        m_position = 0;
        m_haveLine = true;
    }
    reply = Reply();
    m_replyLine = m_lineNumber;
    const size_t space = spacesEnd ? m_line.find(L' ', m_position) : std::wstring::npos;
    if (space == std::wstring::npos) {
        reply.text = m_line.substr(m_position);
        m_haveLine = false;
    } else {
        reply.text = m_line.substr(m_position, space - m_position);
        m_position = space + 1;
    }
    return true;
}

ScriptInput::ScriptInput(const std::wstring& text, std::wstring fileName)
    : m_fileName(std::move(fileName)) {
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) {
            m_lines.push_back(text.substr(start));
            break;
        }
        m_lines.push_back(text.substr(start, end - start));
        // A final newline adds no extra line, but an empty line in between is kept and read as an
        // empty reply.
        start = end + 1;
    }
}

bool ScriptInput::readLine(const std::wstring&, std::wstring& line) {
    if (m_next >= m_lines.size()) return false;
    line = m_lines[m_next++];
    return true;
}

bool TerminalInput::next(const std::wstring& prompt, bool spacesEnd, Reply& reply) {
    m_spacesEnd = spacesEnd;
    // Both members are set before the base call, since readLine uses m_spacesEnd and may set
    // m_lastKey.
    m_lastKey = Key::None;
    return LineInput::next(prompt, spacesEnd, reply);
}

bool TerminalInput::readLine(const std::wstring& prompt, std::wstring& line) {
    if (m_before) m_before();
    // The leading newline is dropped only for display; the comparison with kCommandPrompt needs
    // the full prompt.
    const std::wstring shown = !prompt.empty() && prompt[0] == L'\n' ? prompt.substr(1) : prompt;
    std::string text;
    switch (m_terminal.read(toUtf8(shown), prompt == kCommandPrompt, m_spacesEnd, text)) {
        case TerminalLine::Result::Line: line = fromUtf8(text); return true;
        case TerminalLine::Result::Cancel: m_lastKey = Key::Cancel; return false;
        case TerminalLine::Result::Quit: m_lastKey = Key::Quit; return false;
        case TerminalLine::Result::Closed: return false;
    }
    return false;
}

bool StreamInput::readLine(const std::wstring&, std::wstring& line) {
    std::string bytes;
    if (!std::getline(m_stream, bytes)) return false;
    line = fromUtf8(bytes);
    return true;
}

bool ListInput::next(const std::wstring&, bool, Reply& reply) {
    if (m_next >= m_replies.size()) return false;
    // Handed out whole, so a text containing spaces stays one reply whatever the prompt allows.
    reply = m_replies[m_next++];
    return true;
}

}  // namespace cadhost
