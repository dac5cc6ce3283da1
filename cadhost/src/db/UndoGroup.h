// One command's changes, kept so that they can be undone and redone.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "db/ObjectRecord.h"

namespace cadhost {

struct UndoStep {
    enum class Kind { Append, Erase, Unerase, Modify, CurrentLayer };
    Kind kind;
    // For CurrentLayer: the layer that was current before the change (after an undo, the one
    // to redo); undo and redo swap it with the database's current layer.
    ObjectRecord* record;
    // For Modify: the object's other state. Before an undo, the state it had before the
    // change; after an undo, the state to redo. Undo and redo swap it with the object's own.
    std::unique_ptr<AcRxObject> otherState;
};

struct UndoGroup {
    std::wstring name;
    std::vector<UndoStep> steps;  // in the order they happened
    bool mark = false;            // a mark set by UNDO Mark: no steps, a place to go back to
    // In the redo stack: undone by the same U or UNDO as the group above it, so redone with it.
    bool redoneWithAbove = false;
};

}  // namespace cadhost
