// The database object base class: identity, open state and erasure, all kept by the
// object's record in its database.
#include "db/DatabaseImpl.h"
#include "db/HostAssert.h"
#include "db/ObjectAccess.h"
#include "dbentities.h"
#include "os/FaultInjection.h"

// Answers questions about an object from m_record, its entry in a database, and passes closing,
// erasing and changes of open mode on to that database. An object without a record is new: its id
// is null, and its creator may read and change it without opening it. Opening goes the other way,
// from an id to its record and from there to the object.
ACRX_DEFINE_MEMBERS(AcDbObject, AcRxObject)

AcDbObject::AcDbObject() = default;

// Copies no record, so the copy counts as new; otherwise two objects would claim one id.
AcDbObject::AcDbObject(const AcDbObject&) : AcRxObject() {}

// Leaves m_record alone, so a copyFrom that assigns a whole object replaces its data but keeps its
// id, handle and owner.
AcDbObject& AcDbObject::operator=(const AcDbObject&) {
    return *this;
}

AcDbObject::~AcDbObject() {
    // A new object may be deleted by its holder, one with a record only while the database has set
    // destroying.
    CADHOST_DB_CHECK(!m_record || m_record->destroying,
                     "an object in a database was deleted (close it; the database owns it)");
}

AcDbObjectId AcDbObject::objectId() const {
    return cadhost::ObjectAccess::id(m_record);
}

AcDbObjectId AcDbObject::ownerId() const {
    return m_record ? cadhost::ObjectAccess::id(m_record->owner) : AcDbObjectId::kNull;
}

AcDbDatabase* AcDbObject::database() const {
    return m_record ? &m_record->db->database() : nullptr;
}

void AcDbObject::getAcDbHandle(AcDbHandle& handle) const {
    handle = m_record ? m_record->handle : AcDbHandle();
}

AcDbHandle AcDbObject::objectHandle() const {
    return m_record ? m_record->handle : AcDbHandle();
}

Acad::ErrorStatus AcDbObject::close() {
    if (!m_record) return Acad::eNotOpenForRead;
    return m_record->db->close(m_record);
}

Acad::ErrorStatus AcDbObject::erase(Adesk::Boolean erasing) {
    if (!m_record) return Acad::eNotInDatabase;
    return m_record->db->erase(m_record, erasing != 0);
}

Acad::ErrorStatus AcDbObject::upgradeOpen() {
    if (!m_record) return Acad::eNotInDatabase;
    return m_record->db->upgradeOpen(m_record);
}

Acad::ErrorStatus AcDbObject::downgradeOpen() {
    if (!m_record) return Acad::eNotInDatabase;
    return m_record->db->downgradeOpen(m_record);
}

// Also true when the object's append was undone, not just after an erase.
bool AcDbObject::isErased() const {
    return m_record && m_record->isGone();
}

bool AcDbObject::isReadEnabled() const {
    // A reactor being notified may read the object although nobody has it open; isWriteEnabled
    // makes no such allowance.
    return !m_record || m_record->isOpen() || m_record->notifying > 0;
}

bool AcDbObject::isWriteEnabled() const {
    return !m_record || m_record->writer;
}

bool AcDbObject::isNewObject() const {
    return m_record == nullptr;
}

bool AcDbObject::isModified() const {
    return m_record && m_record->modified;
}

void AcDbObject::assertReadEnabled() const {
    CADHOST_DB_CHECK(isReadEnabled(), "an object was read while it was not open");
}

void AcDbObject::assertWriteEnabled(bool autoUndo, bool recordModified) {
    if (!m_record) return;  // a new object is its creator's to change
    CADHOST_DB_CHECK(m_record->writer, "an object was changed while it was not open for write");
    m_record->db->writeAsserted(m_record, autoUndo, recordModified);
}

Acad::ErrorStatus acdbOpenObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode,
                                 bool openErased) {
    // Cleared first, so each failure below leaves the caller with null.
    object = nullptr;
    if (cadhost::injectFault(cadhost::FaultKind::Open)) return Acad::eWasOpenedForWrite;
    // Must precede the lookup, since a null id has no record to follow.
    if (id.isNull()) return Acad::eNullObjectId;
    cadhost::ObjectRecord* record = cadhost::ObjectAccess::record(id);
    const Acad::ErrorStatus es = record->db->open(record, mode, openErased);
    if (es == Acad::eOk) object = record->object.get();
    return es;
}

Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& entity, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased) {
    // An AcDbEntity pointer cannot bind to the AcDbObject reference above, so this call resolves
    // to another overload.
    return acdbOpenObject(entity, id, mode, openErased);
}
