// What symbol tables and block table records hold: the ids of their records and entities.
#pragma once

#include <string>
#include <vector>

#include "dbobject.h"

namespace cadhost {

struct SymbolTableImpl {
    std::vector<AcDbObjectId> records;  // in the order they were added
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

}  // namespace cadhost
