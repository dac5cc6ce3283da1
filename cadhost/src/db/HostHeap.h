// The host heap's bookkeeping, for tests and diagnostics.
#pragma once

#include <cstddef>

namespace cadhost {

// Blocks taken from the host heap (AcHeapOperators::allocRawMem) and not yet given back.
std::size_t liveHeapBlocks();

}  // namespace cadhost
