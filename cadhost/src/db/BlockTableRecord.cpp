// Block table records (model space, paper space) and the iterator over their entities.
#include "db/DatabaseImpl.h"
#include "db/ObjectAccess.h"
#include "db/SymbolTableImpl.h"
#include "dbentities.h"
#include "os/FaultInjection.h"

// A block keeps its entities as a list of ids in the order they were appended, and an iterator
// walks a copy of that list, so later appends do not disturb it. Unappended entities are left out
// when the copy is made, whereas erased ones are tested as the iterator moves. One index serves
// both directions, and running off either end gives a value that done() recognises.
ACRX_DEFINE_MEMBERS(AcDbBlockTableRecord, AcDbSymbolTableRecord)

AcDbBlockTableRecord::AcDbBlockTableRecord()
    : m_block(std::make_unique<cadhost::BlockRecordImpl>()) {}

AcDbBlockTableRecord::~AcDbBlockTableRecord() = default;

// All checks come before the first change, so a failure leaves the block and id as they were and
// the entity not handed over.
Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity) {
    if (cadhost::injectFault(cadhost::FaultKind::Append)) return Acad::eLockViolation;
    if (!entity) return Acad::eNullEntityPointer;
    cadhost::ObjectRecord* mine = cadhost::ObjectAccess::record(*this);
    if (!mine) return Acad::eNoDatabase;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (!entity->isNewObject()) return Acad::eAlreadyInDb;
    assertWriteEnabled();
    cadhost::ObjectRecord* added = mine->db->adopt(entity, objectId());
    const AcDbObjectId addedId = cadhost::ObjectAccess::id(added);
    // Taken before the push, so it equals the entity's index: with three entities listed, the new
    // one gets 3.
    added->position = m_block->entities.size();
    m_block->entities.push_back(addedId);
    id = addedId;
    // Sent last, so whoever is notified finds the entity already listed and its position set.
    mine->db->notify(cadhost::DatabaseImpl::Event::Appended, entity);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& iterator,
                                                    bool atBeginning, bool skipDeleted) const {
    // The caller receives a raw pointer and has to delete it.
    iterator = new AcDbBlockTableRecordIterator(entityIds(), skipDeleted);
    iterator->start(atBeginning, skipDeleted);
    return Acad::eOk;
}

std::vector<AcDbObjectId> AcDbBlockTableRecord::entityIds() const {
    assertReadEnabled();
    std::vector<AcDbObjectId> ids;
    // Skipped entries stay in the block's own list, so the stored positions still match it.
    for (const AcDbObjectId& id : m_block->entities)
        if (!cadhost::ObjectAccess::record(id)->unappended) ids.push_back(id);
    return ids;
}

// The iterator walks the entities the block held when it was made.
AcDbBlockTableRecordIterator::AcDbBlockTableRecordIterator(std::vector<AcDbObjectId> ids,
                                                           bool skipDeleted)
    : m_ids(std::move(ids)), m_skipDeleted(skipDeleted) {}

AcDbBlockTableRecordIterator::~AcDbBlockTableRecordIterator() = default;

namespace {
// The largest size_t, which is also what stepping back from 0 wraps to; no list is that long, so
// done() holds.
constexpr size_t kBeforeFirst = static_cast<size_t>(-1);
}

void AcDbBlockTableRecordIterator::start(bool atBeginning, bool skipDeleted) {
    m_skipDeleted = skipDeleted;
    m_pos = atBeginning ? 0 : (m_ids.empty() ? kBeforeFirst : m_ids.size() - 1);
    // Going backwards over three ids with the last erased, the index moves from 2 to 1. If all are
    // erased it wraps past 0 and the loop ends.
    while (!done() && m_skipDeleted && m_ids[m_pos].isErased())
        m_pos = atBeginning ? m_pos + 1 : m_pos - 1;
}

bool AcDbBlockTableRecordIterator::done() const {
    return m_pos >= m_ids.size();
}

void AcDbBlockTableRecordIterator::step(bool forward, bool skipDeleted) {
    // Without this, a forward step from before the first would wrap to 0 and revive a finished
    // iterator.
    if (done()) return;
    do {
        m_pos = forward ? m_pos + 1 : m_pos - 1;  // from 0 backwards: before the first, done
    } while (!done() && skipDeleted && m_ids[m_pos].isErased());
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntityId(AcDbObjectId& id) const {
    if (done()) return Acad::eInvalidIndex;
    id = m_ids[m_pos];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& entity, AcDb::OpenMode mode,
                                                          bool openErased) const {
    // Cleared first, so the caller gets null when the iterator is done.
    entity = nullptr;
    if (done()) return Acad::eInvalidIndex;
    return acdbOpenAcDbEntity(entity, m_ids[m_pos], mode, openErased);
}
