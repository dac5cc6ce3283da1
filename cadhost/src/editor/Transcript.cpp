// The transcript's line bookkeeping.
#include "editor/Transcript.h"

namespace cadhost {

namespace {
// Sends text to two places, memory and the sink, with a column kept for each, because they drift
// apart when the terminal shows a prompt itself. A column above 0 means an open line, and prompt
// and line then put a line break first. columnAfter counts what follows the last break: "ab\ncd"
// gives 2.
size_t columnAfter(size_t column, const std::wstring& text) {
    const size_t newline = text.rfind(L'\n');
    return newline == std::wstring::npos ? column + text.size() : text.size() - newline - 1;
}
}  // namespace

void Transcript::toMemory(const std::wstring& text) {
    m_text += text;
    m_column = columnAfter(m_column, text);
}

void Transcript::toSink(const std::wstring& text) {
    if (!m_sink || text.empty()) return;
    // The flag lasts for one non-empty text, whether or not that text starts with a break.
    const bool dropLineStart = m_afterTerminal && text[0] == L'\n';
    m_afterTerminal = false;
    const std::wstring shown = dropLineStart ? text.substr(1) : text;
    if (shown.empty()) return;
    m_sink(shown);
    m_sinkColumn = columnAfter(m_sinkColumn, shown);
}

void Transcript::write(const std::wstring& text) {
    if (text.empty()) return;
    const bool ownLineStart = text[0] == L'\n';
    toMemory(m_answered && m_column && !ownLineStart ? L"\n" + text : text);
    toSink(m_sinkAnswered && m_sinkColumn && !ownLineStart ? L"\n" + text : text);
    m_answered = m_sinkAnswered = false;
}

void Transcript::prompt(const std::wstring& prompt, const std::wstring& answer,
                        bool shownByTerminal) {
    const std::wstring body = !prompt.empty() && prompt[0] == L'\n' ? prompt.substr(1) : prompt;
    toMemory((m_column ? L"\n" : L"") + body + answer);
    m_answered = true;
    if (!shownByTerminal) {
        toSink((m_sinkColumn ? L"\n" : L"") + body + answer);
        m_sinkAnswered = true;
    }
}

void Transcript::line(const std::wstring& text) {
    toMemory((m_column ? L"\n" : L"") + text);
    toSink((m_sinkColumn ? L"\n" : L"") + text);
    m_answered = m_sinkAnswered = false;
}

void Transcript::endLine() {
    if (m_column) toMemory(L"\n");
    if (m_sinkColumn) toSink(L"\n");
    m_answered = m_sinkAnswered = false;
}

void Transcript::beforeTerminalRead() {
    // This must come before m_afterTerminal is set, or toSink would drop the very break that ends
    // the line.
    if (m_sinkColumn) toSink(L"\n");
    m_sinkColumn = 0;
    m_sinkAnswered = false;
    m_afterTerminal = true;
}

}  // namespace cadhost
