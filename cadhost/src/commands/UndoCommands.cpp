// U and REDO: take back the last command's changes to the drawing, and put them back.
#include <cwctype>

#include "db/DatabaseImpl.h"
#include "editor/CommandContext.h"

namespace cadhost {
namespace {

// Prints the command whose changes were undone or redone, in capitals as commands echo; a group
// that cannot be replayed because one of its objects is still open changes nothing and fails.
CommandResult replayCommand(CommandContext& context, bool undoing) {
    std::wstring name;
    DatabaseImpl& db = context.database().impl();
    const Acad::ErrorStatus es = undoing ? db.undo(name) : db.redo(name);
    if (es == Acad::eNotApplicable) {
        context.message(undoing ? L"Nothing to undo" : L"Nothing to redo");
        return RTNORM;
    }
    if (es != Acad::eOk) {
        context.message(std::wstring(undoing ? L"Cannot undo " : L"Cannot redo ") +
                        L"while an object it changed is still open (" + acadErrorStatusText(es) +
                        L")");
        return RTERROR;
    }
    for (wchar_t& c : name) c = static_cast<wchar_t>(std::towupper(c));
    context.message(name);
    return RTNORM;
}

CommandResult undoCommand(CommandContext& context) {
    return replayCommand(context, true);
}

CommandResult redoCommand(CommandContext& context) {
    return replayCommand(context, false);
}

}  // namespace

CADHOST_BUILTIN(L"U", undoCommand, {L"Undoes the last command's changes to the drawing", nullptr});
CADHOST_BUILTIN(L"REDO", redoCommand, {L"Redoes what the last U undid", nullptr});

}  // namespace cadhost
