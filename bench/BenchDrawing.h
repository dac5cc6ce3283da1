// What the benchmarks ask of a drawing between runs.
#pragma once

#include <vector>

#include "arx.h"

namespace bench {

// Model space's entities in order, erased ones left out.
std::vector<AcDbObjectId> liveEntities(AcDbDatabase& db);

}  // namespace bench
