// Saving the current drawing, as SAVE does it, for the commands that ask first whether to save.
#pragma once

#include "editor/CommandContext.h"

namespace cadhost {

// Saves the drawing to its file, or, when it has none yet, to a file name asked for (Enter
// offers none). RTNORM when saved; RTCAN when no name was given; RTERROR when the file could
// not be written (the reason is printed).
CommandResult saveCurrentDrawing(CommandContext& context);

}  // namespace cadhost
