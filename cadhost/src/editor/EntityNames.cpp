// The name table behind entity names, and the open selection sets.
#include "editor/EntityNames.h"

#include <algorithm>
#include <functional>

#include "db/ObjectAccess.h"

namespace cadhost {

namespace {
// The second word tells entity names and selection-set names apart.
constexpr std::int64_t kEntityTag = 0x454E414D45;  // "ENAME"
constexpr std::int64_t kSetTag = 0x5353455453;     // "SSETS"
}  // namespace

size_t EntityNames::IdHash::operator()(AcDbObjectId id) const {
    // Hashes the address of the id's record, not anything stored in the object, so editing an
    // entity does not disturb its entry.
    return std::hash<const void*>()(ObjectAccess::record(id));
}

void EntityNames::nameOf(AcDbObjectId id, ads_name name) {
    if (id.isNull()) {
        name[0] = name[1] = 0;
        return;
    }
    auto it = m_index.find(id);
    if (it == m_index.end()) {
        m_ids.push_back(id);
        // The size after the push is the one-based position: the first id gets 1, stored at index
        // 0. No entity name therefore has a zero first word.
        it = m_index.emplace(id, static_cast<std::int64_t>(m_ids.size())).first;
    }
    name[0] = it->second;
    name[1] = kEntityTag;
}

AcDbObjectId EntityNames::idOf(const ads_name name) const {
    if (isNull(name) || name[1] != kEntityTag || name[0] < 1 ||
        name[0] > static_cast<std::int64_t>(m_ids.size()))
        return AcDbObjectId();
    // The slot of a forgotten id holds a null id, so a stale name comes back as null.
    return m_ids[static_cast<size_t>(name[0] - 1)];
}

void EntityNames::forget(const AcDbDatabase* database) {
    for (AcDbObjectId& id : m_ids) {
        if (!id.isNull() && id.database() == database) {
            // The index entry has to go first, while id still holds its key. The slot is only
            // nulled, because removing it would shift later ids and make their names point to the
            // wrong entities.
            m_index.erase(id);
            id.setNull();
        }
    }
}

bool SelectionSets::create(const std::vector<AcDbObjectId>& members, ads_name name) {
    if (openCount() >= kMaxOpenSets) return false;
    // Serials only go up, so the name of a freed set never matches a later one.
    const std::int64_t serial = m_nextSerial++;
    m_sets[serial] = members;
    name[0] = serial;
    name[1] = kSetTag;
    return true;
}

std::vector<AcDbObjectId>* SelectionSets::find(const ads_name name) {
    if (!name || name[1] != kSetTag) return nullptr;
    auto it = m_sets.find(name[0]);
    return it == m_sets.end() ? nullptr : &it->second;
}

bool SelectionSets::free(const ads_name name) {
    if (!name || name[1] != kSetTag) return false;
    return m_sets.erase(name[0]) == 1;
}

void SelectionSets::forget(const AcDbDatabase* database) {
    // Only the members go; the sets stay open, possibly empty, and still count towards the limit.
    for (auto& entry : m_sets)
        entry.second.erase(
            std::remove_if(entry.second.begin(), entry.second.end(),
                           [&](AcDbObjectId id) { return id.database() == database; }),
            entry.second.end());
}

}  // namespace cadhost
