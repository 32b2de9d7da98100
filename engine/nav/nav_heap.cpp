#include "engine/nav/nav_heap.h"

#include <DetourAlloc.h>

#include "engine/core/block_heap.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace engine {
namespace {

constexpr size_t kAlign = 16;

size_t AlignUp(size_t n) {
    return (n + kAlign - 1) & ~(kAlign - 1);
}

}  // namespace

// --- NavTileArena ---

NavTileArena::NavTileArena() {
    overflow_.reserve(64);
}

NavTileArena::~NavTileArena() {
    reset();
}

void NavTileArena::reset() {
    for (void* p : overflow_) {
        std::free(p);
    }
    const bool overflowed = !overflow_.empty();
    overflow_.clear();
    if (overflowed && wanted_ > buffer_.size()) {
        buffer_.assign(wanted_ + wanted_ / 4, 0);
    }
    used_ = 0;
    wanted_ = 0;
}

void* NavTileArena::alloc(size_t size) {
    const size_t rounded = AlignUp(std::max<size_t>(size, 1));
    wanted_ += rounded;
    if (used_ + rounded <= buffer_.size()) {
        void* p = buffer_.data() + used_;
        used_ += rounded;
        return p;
    }
    void* p = std::malloc(size);
    if (p != nullptr) {
        overflow_.push_back(p);
    }
    return p;
}

void NavTileArena::free(void*) {
    // Arena memory comes back at reset, overflow blocks with it.
}

// --- Detour's blocks ---

namespace {

// Tiles are few and large: a few blocks of each size wait.
BlockHeap& Blocks() {
    static BlockHeap* heap = new BlockHeap(8, 8, 0);  // never destroyed: Detour frees at exit
    return *heap;
}

void* DetourAlloc(size_t size, dtAllocHint) {
    return Blocks().Take(size);
}

void DetourFree(void* ptr) {
    Blocks().Give(ptr);
}

}  // namespace

void InstallNavBlockHeap() {
    static std::once_flag installed;
    std::call_once(installed, [] { dtAllocSetCustom(&DetourAlloc, &DetourFree); });
}

void ReserveNavBlocks(size_t size, int count) {
    Blocks().Reserve(size, count);
}

}  // namespace engine
