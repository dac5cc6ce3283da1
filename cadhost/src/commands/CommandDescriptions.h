// A one-line description and the prompts of the editing, undo and session commands, for the
// command list and the help of each command.
#pragma once

#include <vector>

namespace cadhost {

struct CommandDescription {
    const wchar_t* name;
    const wchar_t* line;     // what the command does, in one line
    const wchar_t* prompts;  // its prompts and options in order, one a line
};

// OPEN, NEW, QUIT, EXIT, UNDO, MOVE, ROTATE, SCALE, MIRROR, OFFSET and LAYER, in that order.
const std::vector<CommandDescription>& editingCommandDescriptions();

}  // namespace cadhost
