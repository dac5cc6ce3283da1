// One scope per command: which objects a command left open, and its undo group.
#include "db/DatabaseImpl.h"
#include "db/HostAssert.h"
#include "db/ObjectAccess.h"
#include "db/UndoGroup.h"

namespace cadhost {

void DatabaseImpl::beginCommandScope(const std::wstring& commandName) {
    // Serials start at 1 and are not reused, so an opening tagged with one belongs to this scope
    // alone; 0 stands for no scope.
    m_scopes.push_back(Scope{m_nextScopeSerial++, commandName});
    if (m_scopes.size() == 1) {
        m_group = std::make_unique<UndoGroup>();
        m_group->name = commandName;
    }
}

ScopeResult DatabaseImpl::endCommandScope() {
    CADHOST_DB_CHECK(!m_scopes.empty(), "a command scope ended that was never begun");
    const Scope scope = m_scopes.back();
    ScopeResult result;
    result.name = scope.name;
    for (ObjectRecord* record : m_open) {
        int openings = 0;
        // Openings are counted by serial: an object read once in the outer scope and twice here
        // reports 2, and one opened only outside is passed over.
        for (std::uint64_t serial : record->openScopes)
            if (serial == scope.serial) ++openings;
        if (openings == 0) continue;
        result.leftOpen.push_back(OpenObjectReport{
            ObjectAccess::id(record), record->object->isA()->name(), record->handle,
            record->writer ? AcDb::kForWrite : AcDb::kForRead, openings});
    }
    m_scopes.pop_back();
    if (m_scopes.empty()) {
        if (m_group && !m_group->steps.empty()) {
            // The undo group moves out before the reset below, and an empty one leaves the redo
            // list alone.
            m_undoable.push_back(std::move(*m_group));
            m_undone.clear();
        }
        m_group.reset();
    }
    return result;
}

}  // namespace cadhost
