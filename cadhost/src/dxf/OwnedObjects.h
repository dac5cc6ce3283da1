// The objects of a drawing file that go with erased entities: what these own (an extension
// dictionary) and what that owns in turn, found by the owner handle each object names.
#pragma once

#include <set>
#include <string>

#include "dxf/DxfScan.h"

namespace cadhost {

// The object's owner handle: its first 330 group outside the 102 groups; empty when it has
// none (R12, or an object of no owner).
std::string ownerOf(const DxfObject& object);

// The indices of the scan's objects owned, directly or through one another, by the objects
// whose handles are in owners.
std::set<size_t> ownedObjects(const DxfScan& scan, const std::set<unsigned long long>& owners);

}  // namespace cadhost
