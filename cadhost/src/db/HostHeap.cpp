// The host heap: objects a module creates or deletes on the host's behalf come from here.
#include "db/HostHeap.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "rxobject.h"

namespace {
std::atomic<std::size_t> g_liveBlocks{0};  // the heap's own count, as a real heap keeps one
}

void* AcHeapOperators::allocRawMem(size_t size) {
    void* block = std::malloc(size > 0 ? size : 1);
    if (!block) throw std::bad_alloc();
    ++g_liveBlocks;
    return block;
}

void AcHeapOperators::freeRawMem(void* p) {
    if (!p) return;
    --g_liveBlocks;
    std::free(p);
}

std::size_t cadhost::liveHeapBlocks() {
    return g_liveBlocks.load();
}
