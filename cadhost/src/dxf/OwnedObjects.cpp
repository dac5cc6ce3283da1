// Owners read from the groups as written: a 102 group opens ("{NAME") or closes ("}") an
// application group, whose 330 groups are reactors, not the owner.
#include "dxf/OwnedObjects.h"

#include <map>
#include <vector>

#include "dxf/FileHandles.h"

namespace cadhost {

std::string ownerOf(const DxfObject& object) {
    std::string owner;
    bool inGroup = false;
    object.forEach([&](int code, std::string_view value) {
        if (code == 102) {
            inGroup = !value.empty() && value.front() == '{';
        } else if (code == 330 && !inGroup) {
            owner = std::string(value);
            return false;
        }
        return true;
    });
    return owner;
}

std::set<size_t> ownedObjects(const DxfScan& scan, const std::set<unsigned long long>& owners) {
    // Each owner's objects, then a walk down from the given owners.
    std::multimap<unsigned long long, size_t> byOwner;
    for (size_t i = 0; i < scan.objects.size(); ++i) {
        const std::string owner = ownerOf(scan.objects[i]);
        if (!owner.empty()) byOwner.emplace(handleValue(owner), i);
    }
    std::set<size_t> owned;
    std::set<unsigned long long> seen(owners);
    std::vector<unsigned long long> pending(owners.begin(), owners.end());
    while (!pending.empty()) {
        const unsigned long long owner = pending.back();
        pending.pop_back();
        const auto range = byOwner.equal_range(owner);
        for (auto it = range.first; it != range.second; ++it) {
            owned.insert(it->second);
            const unsigned long long handle = handleValue(scan.objects[it->second].value(5));
            if (handle != 0 && seen.insert(handle).second) pending.push_back(handle);
        }
    }
    return owned;
}

}  // namespace cadhost
