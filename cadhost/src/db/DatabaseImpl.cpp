// The database's object store: the default drawing, adopting new objects, handles, and the
// open, close, erase and change rules every object follows.
#include "db/DatabaseImpl.h"

#include <algorithm>

#include "db/HostAssert.h"
#include "db/ObjectAccess.h"
#include "db/SymbolTableImpl.h"
#include "db/UndoGroup.h"
#include "dbsymtab.h"

namespace cadhost {

std::vector<DatabaseImpl*>& liveDatabases();

DatabaseImpl::DatabaseImpl(AcDbDatabase& owner)
    : m_owner(owner), m_alive(std::make_shared<bool>(true)) {
    // Being listed lets forgetReactorEverywhere reach this database; shutdown takes it off again.
    liveDatabases().push_back(this);
    buildDefaultDrawing();
}

DatabaseImpl::~DatabaseImpl() {
    shutdown();
}

void DatabaseImpl::shutdown() {
    // The owner's destructor calls this first and ~DatabaseImpl calls it again; the flag makes the
    // second call do nothing. It is cleared only after the goodbye, since notify stops telling
    // reactors once it is false.
    if (!*m_alive) return;
    notify(Event::Goodbye, nullptr);
    *m_alive = false;
    auto& live = liveDatabases();
    for (auto it = live.begin(); it != live.end(); ++it)
        if (*it == this) {
            live.erase(it);
            break;
        }
    m_undoable.clear();
    m_undone.clear();
    m_group.reset();
    // All records are marked before the first object is deleted, so a destructor that looks at
    // another object's record already finds it marked.
    for (auto& record : m_records) record->destroying = true;
    // Entities go before the blocks and tables that list them.
    for (auto it = m_records.rbegin(); it != m_records.rend(); ++it) (*it)->object.reset();
    m_open.clear();
    m_reactors.clear();
}

// adopt leaves both tables open for write, so they can be filled here without being opened, and
// have to be closed at the end. They enter first and take handles 1 and 2. Having no owner, they
// are adopted under the null id.
void DatabaseImpl::buildDefaultDrawing() {
    auto* blocks = new AcDbBlockTable;
    m_blockTable = ObjectAccess::id(adopt(blocks, AcDbObjectId::kNull));
    auto* layers = new AcDbLayerTable;
    m_layerTable = ObjectAccess::id(adopt(layers, AcDbObjectId::kNull));

    auto* model = new AcDbBlockTableRecord;
    model->setName(ACDB_MODEL_SPACE);
    CADHOST_DB_CHECK(blocks->add(m_modelSpace, model) == Acad::eOk, "model space not added");
    model->close();
    auto* paper = new AcDbBlockTableRecord;
    paper->setName(ACDB_PAPER_SPACE);
    CADHOST_DB_CHECK(blocks->add(m_paperSpace, paper) == Acad::eOk, "paper space not added");
    paper->close();
    auto* zero = new AcDbLayerTableRecord;
    zero->setName(L"0");
    // The new layer's id goes straight into m_clayer, which makes layer 0 current without the undo
    // step setClayer would record.
    CADHOST_DB_CHECK(layers->add(m_clayer, zero) == Acad::eOk, "layer 0 not added");
    zero->close();

    blocks->close();
    layers->close();
}

ObjectRecord* DatabaseImpl::adopt(AcDbObject* object, AcDbObjectId ownerId) {
    CADHOST_DB_CHECK(object && object->isNewObject(), "only a new object enters a database");
    auto owned = std::make_unique<ObjectRecord>();
    ObjectRecord* record = owned.get();
    record->db = this;
    record->object.reset(object);
    record->handle = AcDbHandle(m_nextHandle++);
    // m_nextHandle is above every handle given, so adding at the end keeps the index sorted for
    // the binary search in idFromHandle.
    m_byHandle.emplace_back(record->handle.value(), record);
    // The serial must be set before the record goes into m_open below, because that set orders its
    // records by it.
    record->serial = nextObjectSerial();
    record->owner = ObjectAccess::record(ownerId);
    // The new object stays open for write to whoever appended it. The append is its undo
    // record, so this opening takes no snapshot and does not report opening for modify.
    record->writer = true;
    record->writeAsserted = true;
    record->openScopes.push_back(currentScopeSerial());
    ObjectAccess::attach(*object, record);
    m_records.push_back(std::move(owned));
    m_open.insert(record);
    recordStep(UndoStep{UndoStep::Kind::Append, record, nullptr});
    return record;
}

// An object has either one writer or up to kMaxReaders readers: with 256 readers the next read
// opening gets eAtMaxReaders, and with a single one a write opening gets eWasOpenedForRead.
// Refusals come before any change to the record.
Acad::ErrorStatus DatabaseImpl::open(ObjectRecord* record, AcDb::OpenMode mode, bool openErased) {
    if (record->isGone() && !openErased) return Acad::eWasErased;
    if (record->writer) return Acad::eWasOpenedForWrite;
    if (mode == AcDb::kForWrite) {
        if (record->readers > 0) return Acad::eWasOpenedForRead;
        record->writer = true;
        // Clearing this makes the first change under the new opening take a fresh undo snapshot in
        // writeAsserted.
        record->writeAsserted = false;
        record->modified = false;
    } else {  // kForRead; kForNotify opens for read as well
        if (record->readers >= kMaxReaders) return Acad::eAtMaxReaders;
        ++record->readers;
    }
    // One entry goes in per opening, so its length matches the readers, or is 1 for a writer.
    // m_open is a set and holds the record once however many readers it has.
    record->openScopes.push_back(currentScopeSerial());
    m_open.insert(record);
    return Acad::eOk;
}

Acad::ErrorStatus DatabaseImpl::close(ObjectRecord* record) {
    if (record->writer) {
        const bool changed = record->modified;
        record->writer = false;
        record->writeAsserted = false;
        record->modified = false;
        record->openScopes.pop_back();
        m_open.erase(record);
        // The notification comes last, when the object is already closed: a reactor may open it
        // again or destroy the database, so nothing of the record is touched afterwards.
        if (changed) notify(Event::Modified, record->object.get());
        return Acad::eOk;
    }
    if (record->readers == 0) return Acad::eNotOpenForRead;
    --record->readers;
    // Readers are not told apart: if scopes 1 and 2 each opened the object for read, the first
    // close drops the entry of scope 2, the newest.
    record->openScopes.pop_back();
    if (record->readers == 0) m_open.erase(record);
    return Acad::eOk;
}

// Only a sole reader can become the writer. The opening is converted, not added, so its entry in
// openScopes and its place in m_open stay as they are.
Acad::ErrorStatus DatabaseImpl::upgradeOpen(ObjectRecord* record) {
    if (record->writer) return Acad::eWasOpenedForWrite;
    if (record->readers == 0) return Acad::eNotOpenForRead;
    if (record->readers > 1) return Acad::eWasOpenedForRead;
    record->readers = 0;
    record->writer = true;
    record->writeAsserted = false;
    record->modified = false;
    return Acad::eOk;
}

Acad::ErrorStatus DatabaseImpl::downgradeOpen(ObjectRecord* record) {
    if (!record->writer) return Acad::eNotOpenForWrite;
    // Ends the write opening as a close would, with its notification, and keeps a read one.
    const bool changed = record->modified;
    record->writer = false;
    record->writeAsserted = false;
    record->modified = false;
    // Set before the notification, so that reactors find the object open for read.
    record->readers = 1;
    if (changed) notify(Event::Modified, record->object.get());
    return Acad::eOk;
}

// Layer 0 is looked up by name, so it stays protected while another layer is current. The table is
// peeked at, so no opening is needed and an open table does not get in the way.
bool DatabaseImpl::protectedFromErase(const ObjectRecord* record) const {
    const AcDbObjectId id = ObjectAccess::id(const_cast<ObjectRecord*>(record));
    const AcDbObjectId zero = findSymbolRecord(
        *static_cast<AcDbSymbolTable*>(ObjectAccess::peek(m_layerTable)), L"0", false);
    return id == m_blockTable || id == m_layerTable || id == m_modelSpace || id == m_paperSpace ||
           id == zero || id == m_clayer;
}

Acad::ErrorStatus DatabaseImpl::erase(ObjectRecord* record, bool erasing) {
    if (!record->writer) return Acad::eNotOpenForWrite;
    if (record->unappended) return erasing ? Acad::eWasErased : Acad::eNotApplicable;
    // Asking for the state the object already has records no step and notifies nobody; only a
    // second erase is answered as an error.
    if (erasing == record->erased) return erasing ? Acad::eWasErased : Acad::eOk;
    if (erasing && protectedFromErase(record)) return Acad::eCannotBeErasedByCaller;
    record->erased = erasing;
    if (!erasing) revived();
    recordStep(
        UndoStep{erasing ? UndoStep::Kind::Erase : UndoStep::Kind::Unerase, record, nullptr});
    notify(erasing ? Event::Erased : Event::Unerased, record->object.get());
    return Acad::eOk;
}

// Has to run before the object's data changes, since the clone is the state undo goes back to.
// Three changes under one write opening give one snapshot and one OpenedForModify here, then one
// Modified when the opening ends.
void DatabaseImpl::writeAsserted(ObjectRecord* record, bool autoUndo, bool recordModified) {
    if (!record->writeAsserted) {
        record->writeAsserted = true;
        if (autoUndo && recording()) {
            std::unique_ptr<AcRxObject> before(record->object->clone());
            // A class that cannot copy itself keeps no undo record of its changes.
            if (before) recordStep(UndoStep{UndoStep::Kind::Modify, record, std::move(before)});
        }
        if (recordModified) record->modified = true;
        notify(Event::OpenedForModify, record->object.get());
        return;
    }
    if (recordModified) record->modified = true;
}

std::vector<AcDbObjectId> DatabaseImpl::modelSpaceEntityIds() const {
    auto* model = static_cast<AcDbBlockTableRecord*>(ObjectAccess::peek(m_modelSpace));
    std::vector<AcDbObjectId> ids;
    for (const AcDbObjectId& id : ObjectAccess::block(*model).entities)
        if (!ObjectAccess::record(id)->unappended) ids.push_back(id);
    return ids;
}

AcDbObjectId DatabaseImpl::lastLiveModelSpaceEntity() const {
    auto* model = static_cast<AcDbBlockTableRecord*>(ObjectAccess::peek(m_modelSpace));
    const std::vector<AcDbObjectId>& entities = ObjectAccess::block(*model).entities;
    // Places not seen before start out pointing at themselves, so the search below steps over them
    // one at a time.
    for (size_t k = m_goneFrom.size(); k < entities.size(); ++k) m_goneFrom.push_back(k);
    size_t end = entities.size();  // everything from here on is gone
    while (end > 0 && ObjectAccess::record(entities[end - 1])->isGone()) end = m_goneFrom[end - 1];
    // Every gone entity the search passed lies in the run from end on: the next search
    // jumps there.
    for (size_t k = entities.size(); k > end;) {
        // With places 0 and 1 live and 2, 3 and 4 gone, the first search steps from 5 down to 2.
        // This loop then sets places 4, 3 and 2 to 2, and the next search goes from 5 to 2 in one
        // jump.
        const size_t from = m_goneFrom[k - 1];
        m_goneFrom[k - 1] = end;
        k = from;
    }
    return end > 0 ? entities[end - 1] : AcDbObjectId();
}

bool DatabaseImpl::nextLiveModelSpaceEntity(AcDbObjectId from, AcDbObjectId& next) const {
    auto* model = static_cast<AcDbBlockTableRecord*>(ObjectAccess::peek(m_modelSpace));
    const std::vector<AcDbObjectId>& entities = ObjectAccess::block(*model).entities;
    next = AcDbObjectId();
    auto start = entities.begin();
    if (!from.isNull()) {
        const ObjectRecord* record = ObjectAccess::record(from);
        if (!record || record->unappended) return false;
        // The stored position is only a hint: it is used when the list really holds from at that
        // place, otherwise the list is searched.
        if (record->position < entities.size() && entities[record->position] == from) {
            start = entities.begin() + static_cast<std::ptrdiff_t>(record->position) + 1;
        } else {
            const auto found = std::find(entities.rbegin(), entities.rend(), from);
            if (found == entities.rend()) return false;
            start = found.base();  // the entity after from
        }
    }
    // An erased from is still a valid start. When nothing live follows, next stays null and the
    // answer is still true.
    for (auto it = start; it != entities.end(); ++it) {
        if (!ObjectAccess::record(*it)->unappended && !it->isErased()) {
            next = *it;
            break;
        }
    }
    return true;
}

Acad::ErrorStatus DatabaseImpl::setClayer(AcDbObjectId layerId) {
    if (layerId.isNull()) return Acad::eNullObjectId;
    ObjectRecord* record = ObjectAccess::record(layerId);
    if (record->db != this) return Acad::eWrongDatabase;
    if (!AcDbLayerTableRecord::cast(record->object.get())) return Acad::eWrongObjectType;
    if (record->isGone()) return Acad::eWasErased;
    if (layerId == m_clayer) return Acad::eOk;
    if (!m_clayer.isNull()) {
        // The step holds the layer that was current until now, so it must be recorded before
        // m_clayer changes. No notification goes out for this, so the change is counted here by
        // hand.
        recordStep(UndoStep{UndoStep::Kind::CurrentLayer, ObjectAccess::record(m_clayer), nullptr});
        ++m_changes;
    }
    m_clayer = layerId;
    return Acad::eOk;
}

Acad::ErrorStatus DatabaseImpl::idFromHandle(const AcDbHandle& handle, AcDbObjectId& id) const {
    const Adesk::UInt64 value = handle.value();
    // The search stops at the first handle not below the value, so the match must be checked:
    // among 1, 2 and 7, looking for 5 lands on 7 and gives eKeyNotFound.
    const auto found = std::lower_bound(m_byHandle.begin(), m_byHandle.end(), value,
                                        [](const std::pair<Adesk::UInt64, ObjectRecord*>& entry,
                                           Adesk::UInt64 v) { return entry.first < v; });
    if (value == 0 || found == m_byHandle.end() || found->first != value) return Acad::eKeyNotFound;
    CADHOST_DB_CHECK(found->second->handle == handle, "handle index out of date");
    id = ObjectAccess::id(found->second);
    return Acad::eOk;
}

// Handles are counted up from the highest: a file's handle or seed near the top of the range
// counts as none.
constexpr Adesk::UInt64 kHandleLimit = Adesk::UInt64(1) << 62;

void DatabaseImpl::takeFileHandles(
    const std::vector<std::pair<AcDbObjectId, Adesk::UInt64>>& handles, Adesk::UInt64 seed) {
    // Clearing every handle first lets a null one mean "still to be numbered" in the steps below,
    // also for objects the file does not mention.
    for (const std::unique_ptr<ObjectRecord>& record : m_records) record->handle = AcDbHandle();
    for (const auto& [id, value] : handles) {
        ObjectRecord* record = ObjectAccess::record(id);
        CADHOST_DB_CHECK(record && record->db == this, "a handle for another drawing's object");
        if (record->handle.isNull() && value < kHandleLimit) record->handle = AcDbHandle(value);
    }
    m_byHandle.clear();
    for (const std::unique_ptr<ObjectRecord>& record : m_records)
        if (!record->handle.isNull()) m_byHandle.emplace_back(record->handle.value(), record.get());
    // A handle the file gives twice stays with the object that comes first in the drawing;
    // the other takes a new one below.
    std::stable_sort(m_byHandle.begin(), m_byHandle.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Keeps the first of each run of equal handles and moves it forward; the others lose theirs.
    // Handles 5, 5, 9 shrink to 5, 9.
    size_t kept = 0;
    for (size_t k = 0; k < m_byHandle.size(); ++k) {
        if (kept > 0 && m_byHandle[k].first == m_byHandle[kept - 1].first)
            m_byHandle[k].second->handle = AcDbHandle();
        else
            m_byHandle[kept++] = m_byHandle[k];
    }
    m_byHandle.resize(kept);
    if (seed >= kHandleLimit) seed = 1;
    // With 5 and 9 kept and a seed of 7, numbering goes on at 10; with a seed of 20, at 20. Either
    // way it is above every kept handle, so the entries added below keep the index sorted.
    m_nextHandle = std::max(seed, m_byHandle.empty() ? 1 : m_byHandle.back().first + 1);
    for (const std::unique_ptr<ObjectRecord>& record : m_records) {
        if (!record->handle.isNull()) continue;
        record->handle = AcDbHandle(m_nextHandle++);
        m_byHandle.emplace_back(record->handle.value(), record.get());
    }
}

// Openings made outside any command get 0, which no scope has, so endCommandScope never counts
// them.
std::uint64_t DatabaseImpl::currentScopeSerial() const {
    return m_scopes.empty() ? 0 : m_scopes.back().serial;
}

// Ordering by serial rather than by address makes the left-open report follow the order in which
// objects entered.
bool DatabaseImpl::OpenOrder::operator()(const ObjectRecord* a, const ObjectRecord* b) const {
    return a->serial < b->serial;
}

}  // namespace cadhost
