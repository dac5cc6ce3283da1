// Undo and redo of whole command groups.
#include "db/DatabaseImpl.h"
#include "db/HostAssert.h"
#include "db/ObjectAccess.h"
#include "db/UndoGroup.h"

namespace cadhost {

// Keeps two stacks of command groups, m_undoable and m_undone, and moves the top group from one to
// the other as it is undone or redone. Steps join the current group while no replay runs, so a
// replay does not record itself. Before a group is replayed, its objects are checked to be closed.
// A replayed state change or layer change trades its stored value for the present one, so the same
// group serves both directions.
bool DatabaseImpl::recording() const {
    return m_group && !m_replaying;
}

void DatabaseImpl::recordStep(UndoStep step) {
    if (recording()) m_group->steps.push_back(std::move(step));
}

bool DatabaseImpl::canUndo() const {
    return !m_undoable.empty();
}

bool DatabaseImpl::canRedo() const {
    return !m_undone.empty();
}

void DatabaseImpl::addUndoMark() {
    UndoGroup mark;
    // A mark is a group without steps, so undoing one passes the open check, replays nothing and
    // just moves it to m_undone.
    mark.mark = true;
    m_undoable.push_back(std::move(mark));
}

bool DatabaseImpl::removeTopUndoMark() {
    if (!undoTopIsMark()) return false;
    m_undoable.pop_back();
    return true;
}

bool DatabaseImpl::undoTopIsMark() const {
    return !m_undoable.empty() && m_undoable.back().mark;
}

bool DatabaseImpl::redoTopIsMark() const {
    return !m_undone.empty() && m_undone.back().mark;
}

// Tells the caller whether to go on redoing. If C is undone, then B with withLastUndone set, C
// gets the flag; once B is redone, C is on top and this returns true.
bool DatabaseImpl::redoTopGoesWithLastRedone() const {
    return !m_undone.empty() && m_undone.back().redoneWithAbove;
}

bool DatabaseImpl::hasUndoMark() const {
    for (const UndoGroup& group : m_undoable)
        if (group.mark) return true;
    return false;
}

// Runs before the group leaves its stack, so a refused undo or redo changes nothing.
Acad::ErrorStatus DatabaseImpl::checkGroupClosed(const UndoGroup& group) const {
    for (const UndoStep& step : group.steps) {
        if (step.record->writer) return Acad::eWasOpenedForWrite;
        if (step.record->readers > 0) return Acad::eWasOpenedForRead;
    }
    return Acad::eOk;
}

namespace {

// Puts the object's other state in place and keeps its present one for the way back. The
// object is open for write meanwhile (without a snapshot or a notification of its own), so
// that the class's copyFrom finds it writable.
void swapState(ObjectRecord& record, UndoStep& step) {
    AcDbObject* object = record.object.get();
    record.writer = true;
    record.writeAsserted = true;
    // The present state must be copied first, because copyFrom overwrites it.
    std::unique_ptr<AcRxObject> present(object->clone());
    CADHOST_DB_CHECK(present != nullptr, "an object with an undo snapshot cannot be copied");
    const Acad::ErrorStatus es = object->copyFrom(step.otherState.get());
    record.writer = false;
    record.writeAsserted = false;
    record.modified = false;
    CADHOST_DB_CHECK(es == Acad::eOk, "an object did not take back its own snapshot");
    // If the change went from A to B, undoing it leaves A in the object and B in the step; redo
    // swaps them back.
    step.otherState = std::move(present);
}

}  // namespace

bool DatabaseImpl::replay(UndoGroup& group, bool undoing) {
    const size_t count = group.steps.size();
    for (size_t i = 0; i < count; ++i) {
        // Of three steps, undo visits 2, 1, 0 and redo 0, 1, 2, so a change to an appended object
        // is taken back before its append.
        UndoStep& step = group.steps[undoing ? count - 1 - i : i];
        ObjectRecord& record = *step.record;
        AcDbObject* object = record.object.get();
        Event event = Event::Modified;
        switch (step.kind) {
            case UndoStep::Kind::Append:
                // The object is only flagged, not deleted, so that redo can bring the same one
                // back under the same id.
                record.unappended = undoing;
                if (!undoing) revived();
                event = undoing ? Event::UnAppended : Event::ReAppended;
                break;
            case UndoStep::Kind::Erase:
                record.erased = !undoing;
                if (undoing) revived();
                event = undoing ? Event::Unerased : Event::Erased;
                break;
            case UndoStep::Kind::Unerase:
                record.erased = undoing;
                if (!undoing) revived();
                event = undoing ? Event::Erased : Event::Unerased;
                break;
            case UndoStep::Kind::Modify:
                swapState(record, step);
                event = Event::Modified;
                break;
            case UndoStep::Kind::CurrentLayer: {
                // A header value, not an object: no reactor hears of it.
                ObjectRecord* current = ObjectAccess::record(m_clayer);
                m_clayer = ObjectAccess::id(&record);
                step.record = current;
                ++m_changes;
                // Skips the notify after the switch, which would report the layer as modified.
                continue;
            }
        }
        // False means the database is gone, so no member may be touched from here on.
        if (!notify(event, object)) return false;
    }
    return true;
}

Acad::ErrorStatus DatabaseImpl::undo(std::wstring& commandName, bool withLastUndone) {
    if (m_undoable.empty()) return Acad::eNotApplicable;
    const Acad::ErrorStatus es = checkGroupClosed(m_undoable.back());
    if (es != Acad::eOk) return es;
    // Moved into a local, so the group outlives the stacks if a reactor destroys the database
    // during the replay.
    UndoGroup group = std::move(m_undoable.back());
    m_undoable.pop_back();
    commandName = group.name;
    m_replaying = true;
    if (!replay(group, true)) return Acad::eOk;  // a reactor destroyed the database
    m_replaying = false;
    // Must come before the push, while the group undone last time is still on top.
    if (withLastUndone && !m_undone.empty()) m_undone.back().redoneWithAbove = true;
    m_undone.push_back(std::move(group));
    return Acad::eOk;
}

Acad::ErrorStatus DatabaseImpl::redo(std::wstring& commandName) {
    if (m_undone.empty()) return Acad::eNotApplicable;
    const Acad::ErrorStatus es = checkGroupClosed(m_undone.back());
    if (es != Acad::eOk) return es;
    UndoGroup group = std::move(m_undone.back());
    m_undone.pop_back();
    // The link held for one redo only; a later undo sets it afresh.
    group.redoneWithAbove = false;
    commandName = group.name;
    m_replaying = true;
    if (!replay(group, false)) return Acad::eOk;  // a reactor destroyed the database
    m_replaying = false;
    m_undoable.push_back(std::move(group));
    return Acad::eOk;
}

}  // namespace cadhost
