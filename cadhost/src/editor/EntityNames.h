// Entity names and selection sets: the editor's two-word names. An entity name stands for an
// object id through the editor's name table; a selection set name for one of the open sets.
#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "dbobject.h"

namespace cadhost {

class EntityNames {
public:
    // The name of id (the same name for the same id every time); a null id gives a null name.
    void nameOf(AcDbObjectId id, ads_name name);
    // The id of an entity name; null for a null, stale or foreign name.
    AcDbObjectId idOf(const ads_name name) const;
    // Drops the names of a database's objects (the database is going away).
    void forget(const AcDbDatabase* database);

    static bool isNull(const ads_name name) { return !name || (name[0] == 0 && name[1] == 0); }

private:
    struct IdHash {
        size_t operator()(AcDbObjectId id) const;
    };
    std::vector<AcDbObjectId> m_ids;  // name[0] - 1 indexes it
    std::unordered_map<AcDbObjectId, std::int64_t, IdHash> m_index;
};

class SelectionSets {
public:
    static constexpr int kMaxOpenSets = 128;

    // A new set with the given members; false when the limit of open sets is reached.
    bool create(const std::vector<AcDbObjectId>& members, ads_name name);
    // The members of an open set; null for anything else.
    std::vector<AcDbObjectId>* find(const ads_name name);
    bool free(const ads_name name);
    int openCount() const { return static_cast<int>(m_sets.size()); }
    void forget(const AcDbDatabase* database);

private:
    std::int64_t m_nextSerial = 1;
    std::map<std::int64_t, std::vector<AcDbObjectId>> m_sets;
};

}  // namespace cadhost
