// Host-internal access to the private parts of ids, objects, symbol tables and blocks.
#pragma once

#include "db/ObjectRecord.h"
#include "dbsymtab.h"

namespace cadhost {

struct SymbolTableImpl;
struct BlockRecordImpl;

struct ObjectAccess {
    static ObjectRecord* record(AcDbObjectId id) { return id.m_record; }
    static ObjectRecord* record(const AcDbObject& object) { return object.m_record; }
    static AcDbObjectId id(ObjectRecord* record) {
        AcDbObjectId id;
        id.m_record = record;
        return id;
    }
    static void attach(AcDbObject& object, ObjectRecord* record) { object.m_record = record; }
    // The object behind an id without opening it (host internals only: names, order).
    static AcDbObject* peek(AcDbObjectId id) {
        return id.m_record ? id.m_record->object.get() : nullptr;
    }
    static SymbolTableImpl& table(const AcDbSymbolTable& table) { return *table.m_table; }
    static BlockRecordImpl& block(const AcDbBlockTableRecord& block) { return *block.m_block; }
};

}  // namespace cadhost
