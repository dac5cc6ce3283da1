// Command aliases: short names typed for commands ("L" for LINE), read from alias files whose
// lines read "ALIAS, *COMMAND". A later file's alias replaces an earlier one of the same name.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace cadhost {

class CommandAliases {
public:
    using Report = std::function<void(const std::wstring&)>;

    // Reads an alias file (UTF-8): "ALIAS, *COMMAND" per line, ';' starts a comment, blank
    // lines are ignored. A line that is no alias is reported with the file and its line and
    // skipped. false, with nothing reported, when the file cannot be read.
    bool read(const std::string& path, const Report& report);
    // Adds one alias from a line's text; false with why when the text is no alias line.
    bool add(const std::wstring& text, std::wstring& why);

    // The command an alias stands for as the file spells it ("-BOUNDARY"), or empty.
    std::wstring commandFor(const std::wstring& alias) const;
    // The aliases of a command (any case), sorted.
    std::vector<std::wstring> aliasesOf(const std::wstring& command) const;

private:
    std::map<std::wstring, std::wstring> m_commands;  // by the alias in capitals
};

}  // namespace cadhost
