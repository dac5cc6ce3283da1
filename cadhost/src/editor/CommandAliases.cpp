// Alias files: parsing their lines and looking aliases up.
#include "editor/CommandAliases.h"

#include <cwctype>
#include <fstream>

#include "os/Utf8.h"

namespace cadhost {

namespace {

// Turns alias lines into a map keyed by the upper-case alias, with the command kept as it was
// spelled. read() cleans each line and passes it to add(), which checks both names before storing,
// so a rejected line changes nothing. commandFor() is a keyed lookup, while aliasesOf() scans
// every entry.
std::wstring upper(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
    return text;
}

std::wstring trimmed(const std::wstring& text) {
    size_t first = 0, last = text.size();
    while (first < last && std::iswspace(text[first])) ++first;
    while (last > first && std::iswspace(text[last - 1])) --last;
    return text.substr(first, last - first);
}

// A name as a command line takes it: no spaces, commas or quotes.
bool isName(const std::wstring& text) {
    if (text.empty()) return false;
    for (wchar_t c : text)
        if (std::iswspace(c) || c == L',' || c == L'*' || c == L'\'' || c == L'"' || c == L';')
            return false;
    return true;
}

}  // namespace

bool CommandAliases::add(const std::wstring& text, std::wstring& why) {
    // The first comma splits the line, so "l , *Line" stores "Line" under "L". A second comma ends
    // up in the command part and is refused by isName().
    const size_t comma = text.find(L',');
    if (comma == std::wstring::npos) {
        why = L"expected \"ALIAS, *COMMAND\"";
        return false;
    }
    const std::wstring alias = trimmed(text.substr(0, comma));
    std::wstring command = trimmed(text.substr(comma + 1));
    if (!isName(alias)) {
        why = L"\"" + alias + L"\" is not a name for an alias";
        return false;
    }
    if (command.empty() || command[0] != L'*') {
        why = L"the command after the comma must begin with '*'";
        return false;
    }
    command = command.substr(1);
    if (!isName(command)) {
        why = L"\"" + command + L"\" is not a command name";
        return false;
    }
    // Assignment replaces an existing entry, which is how a later line or file overrides an
    // earlier one.
    m_commands[upper(alias)] = command;
    return true;
}

bool CommandAliases::read(const std::string& path, const Report& report) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::string bytes;
    int lineNumber = 0;
    while (std::getline(file, bytes)) {
        ++lineNumber;
        std::wstring line = fromUtf8(bytes);
        if (lineNumber == 1 && !line.empty() && line[0] == 0xFEFF) line = line.substr(1);
        // The file is read in binary, so lines ending in CR LF still carry the CR here, and
        // trimming removes it.
        line = trimmed(line);
        if (line.empty() || line[0] == L';') continue;
        std::wstring why;
        // add() stands first in the test so that lines are stored even when no report function was
        // given.
        if (!add(line, why) && report)
            report(L"Alias file \"" + fromUtf8(path) + L"\", line " + std::to_wstring(lineNumber) +
                   L": " + why + L"; the line is skipped.");
    }
    return true;
}

std::wstring CommandAliases::commandFor(const std::wstring& alias) const {
    const auto it = m_commands.find(upper(alias));
    return it == m_commands.end() ? std::wstring() : it->second;
}

std::vector<std::wstring> CommandAliases::aliasesOf(const std::wstring& command) const {
    std::vector<std::wstring> aliases;
    const std::wstring key = upper(command);
    // The map is ordered by its keys, so the result comes out sorted without a further step.
    for (const auto& [alias, target] : m_commands)
        if (upper(target) == key) aliases.push_back(alias);
    return aliases;
}

}  // namespace cadhost
