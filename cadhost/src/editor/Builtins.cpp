// The table of built-in commands, filled by CADHOST_BUILTIN registrations as the host
// library loads.
#include "editor/CommandContext.h"

#include <cwctype>

namespace cadhost {

namespace {
// Collects built-in commands in a function-local static vector, which is made on first use, so
// registrations run by static initialisers in other source files find it ready in whatever order
// they run. Lookup is a linear scan ignoring case.
std::vector<BuiltinCommand>& table() {
    static std::vector<BuiltinCommand> commands;
    return commands;
}
}  // namespace

BuiltinRegistration::BuiltinRegistration(const wchar_t* name, BuiltinFunction function,
                                         BuiltinDescription description) {
    table().push_back({name, function, description});
}

const std::vector<BuiltinCommand>& builtinCommands() {
    return table();
}

const BuiltinCommand* findBuiltinCommand(const std::wstring& name) {
    for (const BuiltinCommand& command : table()) {
        if (command.name.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; same && i < name.size(); ++i)
            same = std::towupper(command.name[i]) == std::towupper(name[i]);
        // Of two equal names the first registered wins. The pointer holds until a later
        // registration grows the vector.
        if (same) return &command;
    }
    return nullptr;
}

}  // namespace cadhost
