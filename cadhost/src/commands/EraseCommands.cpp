// ERASE erases the selected objects; OOPS brings back what the last ERASE erased.
#include "db/Opened.h"
#include "editor/CommandContext.h"
#include "editor/Editor.h"

namespace cadhost {

namespace {

// Erases (or unerases) one object; false when it cannot be opened for it.
bool setErased(AcDbObjectId id, bool erasing) {
    const Opened<AcDbObject> object(id, AcDb::kForWrite, true);
    return object && (object->isErased() == erasing || object->erase(erasing) == Acad::eOk);
}

CommandResult eraseCommand(CommandContext& context) {
    std::vector<AcDbObjectId> ids;
    const PromptStatus status = context.selectObjects(ids);
    if (status == PromptStatus::Cancel) return RTCAN;
    if (ids.empty()) return RTNORM;
    std::vector<AcDbObjectId> erased;
    for (AcDbObjectId id : ids) {
        if (setErased(id, true))
            erased.push_back(id);
        else
            context.message(L"An object could not be erased: it is open.");
    }
    context.editor().lastErased() = erased;
    return RTNORM;
}

CommandResult oopsCommand(CommandContext& context) {
    std::vector<AcDbObjectId>& erased = context.editor().lastErased();
    if (erased.empty()) {
        context.message(L"Nothing to restore.");
        return RTNORM;
    }
    for (AcDbObjectId id : erased)
        if (!setErased(id, false)) context.message(L"An object could not be restored: it is open.");
    erased.clear();
    return RTNORM;
}

}  // namespace

CADHOST_BUILTIN(L"ERASE", eraseCommand, {L"Erases objects", L"Select objects:"});
CADHOST_BUILTIN(L"OOPS", oopsCommand, {L"Brings back what the last ERASE erased", nullptr});

}  // namespace cadhost
