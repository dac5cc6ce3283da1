// Symbol tables: the block table with its records (model and paper space) and the layer table.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dbobject.h"

namespace cadhost {
struct SymbolTableImpl;
struct BlockRecordImpl;
}  // namespace cadhost

class CADHOST_API AcDbSymbolTableRecord : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbSymbolTableRecord);
    ~AcDbSymbolTableRecord() override;
    const ACHAR* getName() const;
    Acad::ErrorStatus getName(const ACHAR*& name) const;
    Acad::ErrorStatus setName(const ACHAR* name);

protected:
    AcDbSymbolTableRecord();
    AcDbSymbolTableRecord(const AcDbSymbolTableRecord&);
    AcDbSymbolTableRecord& operator=(const AcDbSymbolTableRecord&);

private:
    void rename(const std::wstring& name);  // keeps the owning table's index in step
    std::wstring m_name;
};

class AcDbSymbolTableIterator;

// A table of named records, owned by the database; the records are objects of their own.
class CADHOST_API AcDbSymbolTable : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbSymbolTable);
    ~AcDbSymbolTable() override;
    bool has(const ACHAR* name) const;
    Acad::ErrorStatus getAt(const ACHAR* name, AcDbObjectId& id,
                            bool getErasedRecord = false) const;
    Acad::ErrorStatus getAt(const ACHAR* name, AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                            bool openErasedRecord = false) const;
    Acad::ErrorStatus add(AcDbObjectId& id, AcDbSymbolTableRecord* record);
    Acad::ErrorStatus add(AcDbSymbolTableRecord* record) {
        AcDbObjectId id;
        return add(id, record);
    }
    std::vector<AcDbObjectId> recordIds() const;  // in table order, erased ones included

protected:
    AcDbSymbolTable();

private:
    friend struct cadhost::ObjectAccess;
    std::unique_ptr<cadhost::SymbolTableImpl> m_table;
};

class AcDbBlockTableRecord;

class CADHOST_API AcDbBlockTable : public AcDbSymbolTable {
public:
    ACRX_DECLARE_MEMBERS(AcDbBlockTable);
    AcDbBlockTable();
    ~AcDbBlockTable() override;
    using AcDbSymbolTable::getAt;
    Acad::ErrorStatus getAt(const ACHAR* name, AcDbBlockTableRecord*& record, AcDb::OpenMode mode,
                            bool openErasedRecord = false) const;
};

class AcDbBlockTableRecordIterator;

// A block's record: model space, paper space or a block, holding its entities in order.
class CADHOST_API AcDbBlockTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbBlockTableRecord);
    AcDbBlockTableRecord();
    ~AcDbBlockTableRecord() override;
    // Adds a new entity (not yet in a database) at the end of this block, writes its id and
    // leaves it open for write to the caller, who closes it.
    Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity);
    Acad::ErrorStatus appendAcDbEntity(AcDbEntity* entity) {
        AcDbObjectId id;
        return appendAcDbEntity(id, entity);
    }
    // Iterates the block's entities in order, skipping erased ones unless asked.
    Acad::ErrorStatus newIterator(AcDbBlockTableRecordIterator*& iterator, bool atBeginning = true,
                                  bool skipDeleted = true) const;
    std::vector<AcDbObjectId> entityIds() const;  // in order, erased ones included

private:
    friend struct cadhost::ObjectAccess;
    std::unique_ptr<cadhost::BlockRecordImpl> m_block;
};

class CADHOST_API AcDbBlockTableRecordIterator {
public:
    ~AcDbBlockTableRecordIterator();
    void start(bool atBeginning = true, bool skipDeleted = true);
    bool done() const;
    void step(bool forward = true, bool skipDeleted = true);
    Acad::ErrorStatus getEntityId(AcDbObjectId& id) const;
    Acad::ErrorStatus getEntity(AcDbEntity*& entity, AcDb::OpenMode mode,
                                bool openErased = false) const;

private:
    friend class AcDbBlockTableRecord;
    AcDbBlockTableRecordIterator(std::vector<AcDbObjectId> ids, bool skipDeleted);
    std::vector<AcDbObjectId> m_ids;
    size_t m_pos = 0;
    bool m_skipDeleted = true;
};

class CADHOST_API AcDbLayerTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbLayerTableRecord);
    AcDbLayerTableRecord();
    ~AcDbLayerTableRecord() override;
    // A layer copies itself, so that changes of its state can be undone.
    AcRxObject* clone() const override;
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;
    bool isOff() const { return m_off; }
    void setIsOff(bool off);
    bool isFrozen() const { return m_frozen; }
    void setIsFrozen(bool frozen);
    bool isLocked() const { return m_locked; }
    void setIsLocked(bool locked);
    int colorIndex() const { return m_color; }
    void setColorIndex(int color);

private:
    bool m_off = false, m_frozen = false, m_locked = false;
    int m_color = 7;
};

class CADHOST_API AcDbLayerTable : public AcDbSymbolTable {
public:
    ACRX_DECLARE_MEMBERS(AcDbLayerTable);
    AcDbLayerTable();
    ~AcDbLayerTable() override;
    using AcDbSymbolTable::getAt;
    Acad::ErrorStatus getAt(const ACHAR* name, AcDbLayerTableRecord*& record, AcDb::OpenMode mode,
                            bool openErasedRecord = false) const;
};

#define ACDB_MODEL_SPACE L"*Model_Space"
#define ACDB_PAPER_SPACE L"*Paper_Space"
