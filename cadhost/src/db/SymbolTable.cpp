// Symbol tables and their records: named records owned by a table, looked up by name.
#include <algorithm>
#include <cwctype>

#include "db/DatabaseImpl.h"
#include "db/HostAssert.h"
#include "db/ObjectAccess.h"
#include "db/SymbolTableImpl.h"
#include "dbsymtab.h"

namespace cadhost {

// Keeps a symbol table's records in two structures that must agree: a list in the order of adding,
// and an index from the upper-cased name to ids. Adding a record fills both, and a rename moves
// the id from its old name's bucket to the new one's. Look-ups by name go through
// findSymbolRecord, which also guards against duplicate names; the getAt overloads that hand out a
// record then open the id it found. Both structures can hold ids of erased or un-appended records,
// so readers test the flags that matter to them.
bool sameSymbolName(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towupper(a[i]) != std::towupper(b[i])) return false;
    return true;
}

namespace {

// The key of a name in a table's index: sameSymbolName holds exactly for equal keys.
std::wstring foldedName(const std::wstring& name) {
    std::wstring folded(name);
    for (wchar_t& c : folded) c = static_cast<wchar_t>(std::towupper(c));
    return folded;
}

// Both ids must resolve to a record, which is why add() indexes a record only after it has been
// adopted.
bool serialBefore(AcDbObjectId a, AcDbObjectId b) {
    return ObjectAccess::record(a)->serial < ObjectAccess::record(b)->serial;
}

}  // namespace

void indexSymbolRecord(SymbolTableImpl& table, AcDbObjectId id, const std::wstring& name) {
    // Records are added in the order of their serials, so serials give the table order.
    std::vector<AcDbObjectId>& ids = table.byName[foldedName(name)];
    // A renamed record goes to its place by age, not to the end: with serials 3 and 9 in the
    // bucket, serial 5 lands between them. findSymbolRecord relies on this order when it chooses
    // among erased namesakes.
    ids.insert(std::upper_bound(ids.begin(), ids.end(), id, serialBefore), id);
}

// The name must be the one the record is filed under, so rename() calls this while m_name still
// holds the old name.
void unindexSymbolRecord(SymbolTableImpl& table, AcDbObjectId id, const std::wstring& name) {
    const auto bucket = table.byName.find(foldedName(name));
    CADHOST_DB_CHECK(bucket != table.byName.end(), "a table record is missing from its index");
    std::vector<AcDbObjectId>& ids = bucket->second;
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    // Dropping an emptied bucket keeps the index from collecting names that no record bears any
    // more.
    if (ids.empty()) table.byName.erase(bucket);
}

AcDbObjectId findSymbolRecord(const AcDbSymbolTable& table, const std::wstring& name,
                              bool includeErased) {
    const SymbolTableImpl& impl = ObjectAccess::table(table);
    const auto bucket = impl.byName.find(foldedName(name));
    if (bucket == impl.byName.end()) return AcDbObjectId::kNull;
    AcDbObjectId erasedMatch;
    // The first live record ends the search. Otherwise erasedMatch is left at the last erased one,
    // the latest in table order: if "Walls" was added and erased twice, the second record is the
    // match.
    for (const AcDbObjectId& id : bucket->second) {
        ObjectRecord* record = ObjectAccess::record(id);
        if (record->unappended) continue;
        if (!record->erased) return id;
        erasedMatch = id;
    }
    return includeErased ? erasedMatch : AcDbObjectId::kNull;
}

namespace {

// Opens the record of that name as the record type the caller asks for; record is null unless
// it opened.
template <typename Record>
Acad::ErrorStatus openSymbolRecord(const AcDbSymbolTable& table, const ACHAR* name, Record*& record,
                                   AcDb::OpenMode mode, bool openErasedRecord) {
    record = nullptr;
    AcDbObjectId id;
    // Called through the base type, so this reaches the overload that yields an id, whichever
    // table the caller has.
    const Acad::ErrorStatus es = table.getAt(name, id, openErasedRecord);
    if (es != Acad::eOk) return es;
    return acdbOpenObject(record, id, mode, openErasedRecord);
}

}  // namespace

}  // namespace cadhost

ACRX_DEFINE_MEMBERS(AcDbSymbolTableRecord, AcDbObject)

AcDbSymbolTableRecord::AcDbSymbolTableRecord() = default;

AcDbSymbolTableRecord::~AcDbSymbolTableRecord() = default;

AcDbSymbolTableRecord::AcDbSymbolTableRecord(const AcDbSymbolTableRecord&) = default;

// Keeps this record's place in its database and its table's index under the new name (undo
// takes a record's earlier state back this way).
AcDbSymbolTableRecord& AcDbSymbolTableRecord::operator=(const AcDbSymbolTableRecord& other) {
    AcDbObject::operator=(other);
    // Copying m_name directly would leave the id filed under the old name, where look-ups by the
    // new one would miss it.
    rename(other.m_name);
    return *this;
}

void AcDbSymbolTableRecord::rename(const std::wstring& name) {
    const cadhost::ObjectRecord* mine = cadhost::ObjectAccess::record(*this);
    AcDbSymbolTable* table =
        mine && mine->owner ? AcDbSymbolTable::cast(mine->owner->object.get()) : nullptr;
    // Only a record owned by a symbol table has an index entry to move; a new record outside a
    // database just takes the name.
    if (!table) {
        m_name = name;
        return;
    }
    cadhost::SymbolTableImpl& impl = cadhost::ObjectAccess::table(*table);
    cadhost::unindexSymbolRecord(impl, objectId(), m_name);
    m_name = name;
    cadhost::indexSymbolRecord(impl, objectId(), m_name);
}

// A name is readable without opening the record, as the tables' look-ups need.
const ACHAR* AcDbSymbolTableRecord::getName() const {
    return m_name.c_str();
}

// The pointer leads into m_name, so it must not be used after the record is renamed or destroyed.
Acad::ErrorStatus AcDbSymbolTableRecord::getName(const ACHAR*& name) const {
    name = m_name.c_str();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::setName(const ACHAR* name) {
    if (!name || !*name) return Acad::eInvalidInput;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (AcDbObject* owner = cadhost::ObjectAccess::peek(ownerId())) {
        // Erased records do not block a name, since the search leaves them out. Finding this same
        // record is allowed, so that "walls" can become "Walls".
        const AcDbObjectId other =
            cadhost::findSymbolRecord(*static_cast<AcDbSymbolTable*>(owner), name, false);
        if (!other.isNull() && other != objectId()) return Acad::eDuplicateKey;
    }
    // Reached only once the checks have passed, so a refused name leaves the record as it was.
    assertWriteEnabled();
    rename(name);
    return Acad::eOk;
}

ACRX_DEFINE_MEMBERS(AcDbSymbolTable, AcDbObject)

AcDbSymbolTable::AcDbSymbolTable() : m_table(std::make_unique<cadhost::SymbolTableImpl>()) {}

AcDbSymbolTable::~AcDbSymbolTable() = default;

bool AcDbSymbolTable::has(const ACHAR* name) const {
    assertReadEnabled();
    return name && !cadhost::findSymbolRecord(*this, name, false).isNull();
}

// On failure id keeps the value the caller gave it.
Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbObjectId& id,
                                         bool getErasedRecord) const {
    assertReadEnabled();
    if (!name) return Acad::eInvalidInput;
    const AcDbObjectId found = cadhost::findSymbolRecord(*this, name, getErasedRecord);
    if (found.isNull()) return Acad::eKeyNotFound;
    id = found;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbSymbolTableRecord*& record,
                                         AcDb::OpenMode mode, bool openErasedRecord) const {
    return cadhost::openSymbolRecord(*this, name, record, mode, openErasedRecord);
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbObjectId& id, AcDbSymbolTableRecord* record) {
    if (!record) return Acad::eNullObjectPointer;
    cadhost::ObjectRecord* mine = cadhost::ObjectAccess::record(*this);
    if (!mine) return Acad::eNoDatabase;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (!record->isNewObject()) return Acad::eAlreadyInDb;
    // A block table takes only block table records and a layer table only layer records; other
    // tables take whatever symbol table record they are given.
    const bool fits = AcDbBlockTable::cast(this)   ? AcDbBlockTableRecord::cast(record) != nullptr
                      : AcDbLayerTable::cast(this) ? AcDbLayerTableRecord::cast(record) != nullptr
                                                   : true;
    if (!fits) return Acad::eWrongObjectType;
    if (!*record->getName()) return Acad::eInvalidInput;
    // An erased namesake does not count, so its name can be used again; the bucket then holds both
    // ids.
    if (!cadhost::findSymbolRecord(*this, record->getName(), false).isNull())
        return Acad::eDuplicateKey;
    assertWriteEnabled();
    // Adoption comes first because it gives the record the id and serial that the list and the
    // index need.
    cadhost::ObjectRecord* added = mine->db->adopt(record, objectId());
    const AcDbObjectId addedId = cadhost::ObjectAccess::id(added);
    m_table->records.push_back(addedId);
    cadhost::indexSymbolRecord(*m_table, addedId, record->getName());
    id = addedId;
    // Sent last, so that a listener can already find the record by name and in the list.
    mine->db->notify(cadhost::DatabaseImpl::Event::Appended, record);
    return Acad::eOk;
}

std::vector<AcDbObjectId> AcDbSymbolTable::recordIds() const {
    assertReadEnabled();
    std::vector<AcDbObjectId> ids;
    // Erased records are included, so a caller who wants only live ones must check for that.
    for (const AcDbObjectId& id : m_table->records)
        if (!cadhost::ObjectAccess::record(id)->unappended) ids.push_back(id);
    return ids;
}

ACRX_DEFINE_MEMBERS(AcDbBlockTable, AcDbSymbolTable)

AcDbBlockTable::AcDbBlockTable() = default;

AcDbBlockTable::~AcDbBlockTable() = default;

Acad::ErrorStatus AcDbBlockTable::getAt(const ACHAR* name, AcDbBlockTableRecord*& record,
                                        AcDb::OpenMode mode, bool openErasedRecord) const {
    return cadhost::openSymbolRecord(*this, name, record, mode, openErasedRecord);
}

ACRX_DEFINE_MEMBERS(AcDbLayerTable, AcDbSymbolTable)

AcDbLayerTable::AcDbLayerTable() = default;

AcDbLayerTable::~AcDbLayerTable() = default;

Acad::ErrorStatus AcDbLayerTable::getAt(const ACHAR* name, AcDbLayerTableRecord*& record,
                                        AcDb::OpenMode mode, bool openErasedRecord) const {
    return cadhost::openSymbolRecord(*this, name, record, mode, openErasedRecord);
}
