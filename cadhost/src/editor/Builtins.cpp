// The table of built-in commands, filled by CADHOST_BUILTIN registrations as the host
// library loads.
#include "editor/CommandContext.h"

namespace cadhost {

namespace {
std::vector<BuiltinCommand>& table() {
    static std::vector<BuiltinCommand> commands;
    return commands;
}
}  // namespace

BuiltinRegistration::BuiltinRegistration(const wchar_t* name, BuiltinFunction function) {
    table().push_back({name, function});
}

const std::vector<BuiltinCommand>& builtinCommands() {
    return table();
}

}  // namespace cadhost
