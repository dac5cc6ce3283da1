// Database objects: ids, handles, the object base class, the database, database reactors and
// the host application services.
#pragma once

#include <memory>

#include "gegeom.h"
#include "rxobject.h"

class AcDbDatabase;
class AcDbObject;
class AcDbHandle;
class AcDbEntity;
class AcDbBlockTable;
class AcDbLayerTable;

namespace cadhost {
struct ObjectRecord;  // the database's bookkeeping for one object (src/db)
class DatabaseImpl;
struct ObjectAccess;  // host-internal access to the private parts below
}  // namespace cadhost

// The database's identity of an object. Null, or a record that outlives the object itself.
class CADHOST_API AcDbObjectId {
public:
    AcDbObjectId() = default;
    static const AcDbObjectId kNull;
    bool isNull() const { return m_record == nullptr; }
    void setNull() { m_record = nullptr; }
    bool isValid() const;
    bool isErased() const;
    AcDbDatabase* database() const;
    Adesk::IntDbId asOldId() const;  // the id's 32-bit integer value
    AcDbHandle handle() const;       // the object's handle; 0 for a null id
    bool operator==(const AcDbObjectId& o) const { return m_record == o.m_record; }
    bool operator!=(const AcDbObjectId& o) const { return m_record != o.m_record; }
    bool operator<(const AcDbObjectId& o) const { return m_record < o.m_record; }

private:
    friend struct cadhost::ObjectAccess;
    cadhost::ObjectRecord* m_record = nullptr;
};

using AcDbObjectIdArray = AcArray<AcDbObjectId>;

// A database handle: a 64-bit number unique within one database, written in hexadecimal.
class CADHOST_API AcDbHandle {
public:
    AcDbHandle() = default;
    explicit AcDbHandle(Adesk::UInt64 value) : m_value(value) {}
    bool isNull() const { return m_value == 0; }
    Adesk::UInt64 value() const { return m_value; }
    // Upper-case hexadecimal without leading zeros; needs room for 16 digits and a terminator.
    bool getIntoAsciiBuffer(ACHAR* buffer, size_t bufferLength = 17) const;
    bool operator==(const AcDbHandle& o) const { return m_value == o.m_value; }

private:
    Adesk::UInt64 m_value = 0;
};

class CADHOST_API AcDbObject : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbObject);
    ~AcDbObject() override;

    AcDbObjectId objectId() const;
    AcDbObjectId ownerId() const;
    AcDbDatabase* database() const;
    void getAcDbHandle(AcDbHandle& handle) const;
    AcDbHandle objectHandle() const;

    // Ends this opening of the object. An object not in a database is not open.
    Acad::ErrorStatus close();
    Acad::ErrorStatus erase(Adesk::Boolean erasing = true);
    Acad::ErrorStatus upgradeOpen();
    Acad::ErrorStatus downgradeOpen();

    bool isErased() const;
    bool isReadEnabled() const;
    bool isWriteEnabled() const;
    bool isNewObject() const;  // not yet in a database
    bool isModified() const;

    // Every modifying member calls assertWriteEnabled first: it checks the open mode and, the
    // first time in an opening, records the object's state for undo and marks it modified.
    void assertReadEnabled() const;
    void assertWriteEnabled(bool autoUndo = true, bool recordModified = true);

protected:
    AcDbObject();
    AcDbObject(const AcDbObject&);             // copies no database membership
    AcDbObject& operator=(const AcDbObject&);  // keeps this object's database membership

private:
    friend struct cadhost::ObjectAccess;
    cadhost::ObjectRecord* m_record = nullptr;
};

CADHOST_API Acad::ErrorStatus acdbOpenObject(AcDbObject*& object, AcDbObjectId id,
                                             AcDb::OpenMode mode, bool openErased = false);
CADHOST_API Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& entity, AcDbObjectId id,
                                                 AcDb::OpenMode mode, bool openErased = false);

// Opens an object as the class T; eNotThatKindOfClass (and nothing open) otherwise.
template <class T>
Acad::ErrorStatus acdbOpenObject(T*& object, AcDbObjectId id, AcDb::OpenMode mode,
                                 bool openErased = false) {
    object = nullptr;
    AcDbObject* opened = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(opened, id, mode, openErased);
    if (es != Acad::eOk) return es;
    T* typed = T::cast(opened);
    if (!typed) {
        opened->close();
        return Acad::eNotThatKindOfClass;
    }
    object = typed;
    return Acad::eOk;
}

class CADHOST_API AcDbDatabaseReactor : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbDatabaseReactor);
    ~AcDbDatabaseReactor() override;
    virtual void objectAppended(const AcDbDatabase* database, const AcDbObject* object);
    virtual void objectUnAppended(const AcDbDatabase* database, const AcDbObject* object);
    virtual void objectReAppended(const AcDbDatabase* database, const AcDbObject* object);
    virtual void objectOpenedForModify(const AcDbDatabase* database, const AcDbObject* object);
    virtual void objectModified(const AcDbDatabase* database, const AcDbObject* object);
    virtual void objectErased(const AcDbDatabase* database, const AcDbObject* object,
                              Adesk::Boolean erased = Adesk::kTrue);
    virtual void headerSysVarWillChange(const AcDbDatabase* database, const ACHAR* name);
    virtual void headerSysVarChanged(const AcDbDatabase* database, const ACHAR* name,
                                     Adesk::Boolean success);
    virtual void proxyResurrectionCompleted(const AcDbDatabase* database, const ACHAR* appName,
                                            AcDbObjectIdArray& objects);
    virtual void goodbye(const AcDbDatabase* database);
};

class CADHOST_API AcDbDatabase : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbDatabase);
    // A new drawing: block table with "*Model_Space" and "*Paper_Space", layer table with "0".
    explicit AcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
    ~AcDbDatabase() override;
    AcDbDatabase(const AcDbDatabase&) = delete;
    AcDbDatabase& operator=(const AcDbDatabase&) = delete;

    Acad::ErrorStatus getSymbolTable(AcDbBlockTable*& table, AcDb::OpenMode mode);
    Acad::ErrorStatus getSymbolTable(AcDbLayerTable*& table, AcDb::OpenMode mode);
    Acad::ErrorStatus getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode) {
        return getSymbolTable(table, mode);
    }
    Acad::ErrorStatus getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode) {
        return getSymbolTable(table, mode);
    }
    AcDbObjectId blockTableId() const;
    AcDbObjectId layerTableId() const;
    AcDbObjectId currentSpaceId() const;  // model space
    AcDbObjectId clayer() const;
    Acad::ErrorStatus setClayer(AcDbObjectId layerId);

    // Looks an object up by its handle.
    Acad::ErrorStatus getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound,
                                      const AcDbHandle& handle, Adesk::UInt32 reserved = 0);

    // A reactor hears every change of this database's objects until it is removed.
    void addReactor(AcDbDatabaseReactor* reactor) const;
    void removeReactor(AcDbDatabaseReactor* reactor) const;

    cadhost::DatabaseImpl& impl() const { return *m_impl; }

private:
    std::unique_ptr<cadhost::DatabaseImpl> m_impl;
};

class CADHOST_API AcDbHostApplicationServices {
public:
    AcDbDatabase* workingDatabase() const { return m_working; }
    void setWorkingDatabase(AcDbDatabase* database) { m_working = database; }

private:
    AcDbDatabase* m_working = nullptr;
};

CADHOST_API AcDbHostApplicationServices* acdbHostApplicationServices();
