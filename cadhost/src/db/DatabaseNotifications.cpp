// The one place a database tells its reactors about changes, and the reactors it holds.
#include <algorithm>
#include <exception>
#include <string>

#include "db/DatabaseImpl.h"
#include "db/ObjectAccess.h"

namespace cadhost {

// The databases that exist now, so that a reactor going away can leave all of them. Never
// destroyed, so that databases that outlive static destruction can still leave it.
std::vector<DatabaseImpl*>& liveDatabases() {
    static auto* databases = new std::vector<DatabaseImpl*>;
    return *databases;
}

void DatabaseImpl::addReactor(AcDbDatabaseReactor* reactor) {
    if (!reactor || !*m_alive) return;
    // A reactor added twice is held once, so it hears each change once.
    if (std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end()) return;
    m_reactors.push_back(reactor);
}

void DatabaseImpl::removeReactor(AcDbDatabaseReactor* reactor) {
    auto found = std::find(m_reactors.begin(), m_reactors.end(), reactor);
    if (found != m_reactors.end()) m_reactors.erase(found);
}

void DatabaseImpl::setReactorErrorSink(std::function<void(const std::wstring&)> sink) {
    m_reactorErrorSink = std::move(sink);
}

void DatabaseImpl::forgetReactorEverywhere(AcDbDatabaseReactor* reactor) {
    for (DatabaseImpl* db : liveDatabases()) db->removeReactor(reactor);
}

namespace {

void dispatch(AcDbDatabaseReactor& reactor, DatabaseImpl::Event event, const AcDbDatabase* db,
              const AcDbObject* object) {
    using Event = DatabaseImpl::Event;
    switch (event) {
        case Event::Appended: reactor.objectAppended(db, object); break;
        case Event::UnAppended: reactor.objectUnAppended(db, object); break;
        case Event::ReAppended: reactor.objectReAppended(db, object); break;
        case Event::OpenedForModify: reactor.objectOpenedForModify(db, object); break;
        case Event::Modified: reactor.objectModified(db, object); break;
        case Event::Erased: reactor.objectErased(db, object, Adesk::kTrue); break;
        case Event::Unerased: reactor.objectErased(db, object, Adesk::kFalse); break;
        case Event::Goodbye: reactor.goodbye(db); break;
    }
}

std::wstring widen(const char* text) {
    std::wstring wide;
    for (const char* c = text; *c; ++c)
        wide += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    return wide;
}

}  // namespace

bool DatabaseImpl::notify(Event event, const AcDbObject* object) {
    // The host's own attachments only take note, first.
    if (object && event != Event::OpenedForModify && event != Event::Goodbye)
        for (const std::unique_ptr<DatabaseAttachment>& attachment : m_attachments)
            attachment->objectChanged(*object);
    // Reactors may add or remove reactors, change objects or destroy this database while
    // they are told: work on a copy of the list, skip every reactor no longer held, and stop
    // when the database has gone.
    const std::shared_ptr<bool> alive = m_alive;
    const std::vector<AcDbDatabaseReactor*> reactors = m_reactors;
    ObjectRecord* record = object ? ObjectAccess::record(*object) : nullptr;
    if (event != Event::OpenedForModify && event != Event::Goodbye) ++m_changes;
    if (record) ++record->notifying;
    for (AcDbDatabaseReactor* reactor : reactors) {
        if (!*alive) return false;
        if (std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end()) continue;
        std::wstring failure;
        try {
            dispatch(*reactor, event, &m_owner, object);
        } catch (const std::exception& e) {
            failure = L"A database reactor failed: " + widen(e.what());
        } catch (...) {
            failure = L"A database reactor failed.";
        }
        if (!*alive) return false;
        if (!failure.empty() && m_reactorErrorSink) m_reactorErrorSink(failure);
    }
    if (!*alive) return false;
    if (record) --record->notifying;
    return true;
}

}  // namespace cadhost
