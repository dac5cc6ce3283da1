// The database's bookkeeping for one object: what an object id points to. A record lives as
// long as its database, so an id stays comparable (and reports erasure) after its object has
// been un-appended.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "dbobject.h"

namespace cadhost {

struct ObjectRecord {
    DatabaseImpl* db = nullptr;
    std::unique_ptr<AcDbObject> object;  // owned by the database through this record
    AcDbHandle handle;
    Adesk::IntDbId serial = 0;  // the id's integer value, unique in the process
    ObjectRecord* owner = nullptr;

    bool erased = false;
    bool unappended = false;   // its append was undone: out of the drawing until redone
    std::size_t position = 0;  // an entity's place among its block's entities

    // Open state: many readers or one writer. Each open opening remembers the command scope
    // that made it (0 outside every scope), newest last.
    int readers = 0;
    bool writer = false;
    std::vector<std::uint64_t> openScopes;
    bool writeAsserted = false;  // assertWriteEnabled already seen in this write opening
    bool modified = false;       // changed in this write opening
    int notifying = 0;           // reactors are being told about it: readable meanwhile

    bool destroying = false;  // the database is deleting the object

    bool isGone() const { return erased || unappended; }
    bool isOpen() const { return writer || readers > 0; }
};

// The next process-wide object id value.
Adesk::IntDbId nextObjectSerial();

}  // namespace cadhost
