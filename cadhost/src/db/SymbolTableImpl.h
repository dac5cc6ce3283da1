// What symbol tables and block table records hold: the ids of their records and entities.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "dbobject.h"

namespace cadhost {

struct SymbolTableImpl {
    std::vector<AcDbObjectId> records;  // in the order they were added
    // The records by name folded to upper case, each list in the order of records, so that a
    // look-up by name does not read every record.
    std::unordered_map<std::wstring, std::vector<AcDbObjectId>> byName;
};

struct BlockRecordImpl {
    std::vector<AcDbObjectId> entities;  // in the order they were appended
};

}  // namespace cadhost

class AcDbSymbolTable;

namespace cadhost {

// The table's record of that name (names compare without regard to case), preferring one
// that is not erased; null when there is none. Un-appended records are not in the table.
// Reads the table and its records without opening them.
AcDbObjectId findSymbolRecord(const AcDbSymbolTable& table, const std::wstring& name,
                              bool includeErased);

// Whether two symbol names are the same name.
bool sameSymbolName(const std::wstring& a, const std::wstring& b);

// The record's id under its name in the table's index, in table order / out of it again.
void indexSymbolRecord(SymbolTableImpl& table, AcDbObjectId id, const std::wstring& name);
void unindexSymbolRecord(SymbolTableImpl& table, AcDbObjectId id, const std::wstring& name);

}  // namespace cadhost
