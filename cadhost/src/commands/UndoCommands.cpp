// U, UNDO and REDO: take back commands' changes to the drawing, and put them back. UNDO takes
// a count, sets marks and goes back to the last one.
#include <cwctype>

#include "db/DatabaseImpl.h"
#include "editor/CommandContext.h"

namespace cadhost {
namespace {

enum class Replayed { Done, Nothing, Failed };

// Undoes or redoes one command group, passing the marks on the way (a redo also puts back
// the marks that followed it), and prints the command's name in capitals as commands echo.
// A group that cannot be replayed because one of its objects is still open changes nothing
// and fails. again: not the first group this command undoes, so a REDO puts them back
// together.
Replayed replayOne(CommandContext& context, bool undoing, bool again = false) {
    DatabaseImpl& db = context.database().impl();
    std::wstring name;
    Acad::ErrorStatus es = Acad::eOk;
    do {
        es = undoing ? db.undo(name, again) : db.redo(name);
        again = true;
    } while (es == Acad::eOk && name.empty());
    if (es == Acad::eNotApplicable) return Replayed::Nothing;
    if (es != Acad::eOk) {
        context.message(std::wstring(undoing ? L"Cannot undo " : L"Cannot redo ") +
                        L"while an object it changed is still open (" + acadErrorStatusText(es) +
                        L")");
        return Replayed::Failed;
    }
    std::wstring mark;
    while (!undoing && db.redoTopIsMark()) db.redo(mark);
    for (wchar_t& c : name) c = static_cast<wchar_t>(std::towupper(c));
    context.message(name);
    return Replayed::Done;
}

CommandResult replayCommand(CommandContext& context, bool undoing) {
    Replayed replayed = replayOne(context, undoing);
    if (replayed == Replayed::Nothing)
        context.message(undoing ? L"Nothing to undo" : L"Nothing to redo");
    // A redo puts back everything the one U or UNDO before it took back.
    while (!undoing && replayed == Replayed::Done &&
           context.database().impl().redoTopGoesWithLastRedone())
        replayed = replayOne(context, false);
    return replayed == Replayed::Failed ? RTERROR : RTNORM;
}

// Undoes up to count command groups.
CommandResult undoCount(CommandContext& context, int count) {
    for (int i = 0; i < count; ++i) {
        const Replayed replayed = replayOne(context, true, i > 0);
        if (replayed == Replayed::Failed) return RTERROR;
        if (replayed == Replayed::Nothing) {
            context.message(i == 0 ? L"Nothing to undo" : L"Everything has been undone");
            break;
        }
    }
    return RTNORM;
}

// Undoes every command back to the last mark, which goes too; without a mark, everything,
// once the user agrees.
CommandResult undoBack(CommandContext& context) {
    DatabaseImpl& db = context.database().impl();
    if (!db.hasUndoMark()) {
        std::wstring answer;
        const PromptStatus status = context.getKeyword(
            L"This will undo everything. OK? [Yes/No] <Y>: ", {L"Yes", L"No"}, answer);
        if (status == PromptStatus::Cancel) return RTCAN;
        if (status == PromptStatus::Keyword && answer == L"No") return RTNORM;
        return undoCount(context, db.canUndo() ? 1 << 30 : 1);
    }
    for (bool again = false;; again = true) {
        if (db.removeTopUndoMark()) {
            context.message(L"Mark encountered");
            return RTNORM;
        }
        if (replayOne(context, true, again) == Replayed::Failed) return RTERROR;
    }
}

CommandResult undoCommand(CommandContext& context) {
    for (;;) {
        int count = 1;
        std::wstring keyword;
        const PromptStatus status =
            context.getInteger(L"Enter the number of operations to undo or [Mark/Back] <1>: ",
                               count, {L"Mark", L"Back"}, &keyword);
        if (status == PromptStatus::Cancel) return RTCAN;
        if (status == PromptStatus::Keyword) {
            if (keyword == L"Back") return undoBack(context);
            context.database().impl().addUndoMark();
            return RTNORM;
        }
        if (status == PromptStatus::None) count = 1;
        if (count > 0) return undoCount(context, count);
        context.message(L"Requires a positive integer.");
    }
}

CommandResult uCommand(CommandContext& context) {
    return replayCommand(context, true);
}

CommandResult redoCommand(CommandContext& context) {
    return replayCommand(context, false);
}

}  // namespace

CADHOST_BUILTIN(L"U", uCommand, {L"Undoes the last command's changes to the drawing", nullptr});
CADHOST_BUILTIN(L"UNDO", undoCommand,
                {L"Takes back a number of commands, sets a mark, or goes back to the last mark",
                 L"Enter the number of operations to undo or [Mark/Back] <1>:\n"
                 L"Back without a mark: This will undo everything. OK? [Yes/No] <Y>:"});
CADHOST_BUILTIN(L"REDO", redoCommand, {L"Redoes what the last U undid", nullptr});

}  // namespace cadhost
