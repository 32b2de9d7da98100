#include "engine/nav/nav_heap.h"

#include <DetourAlloc.h>

#include <algorithm>
#include <array>
#include <cstdint>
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

// --- the block heap ---

namespace {

// Every block starts with its header; the caller's memory follows it.
struct alignas(kAlign) BlockHeader {
    uint32_t sizeClass;  // log2 of the block's bytes, header included
    uint32_t magic;
};
constexpr uint32_t kMagic = 0x6e617662;  // "navb"
constexpr uint32_t kMinClass = 6;        // 64-byte blocks
constexpr uint32_t kMaxClass = 26;       // 64 MB: anything larger goes to the system heap as is
constexpr uint32_t kPlainClass = 0xff;
constexpr int kKeptPerClass = 8;

struct Waiting {
    std::array<void*, kKeptPerClass> blocks{};
    int count = 0;
};

struct BlockHeap {
    std::mutex mutex;
    std::array<Waiting, kMaxClass + 1> waiting;
};

BlockHeap& Heap() {
    static BlockHeap* heap = new BlockHeap();  // never destroyed: Detour may free at exit
    return *heap;
}

uint32_t ClassFor(size_t size) {
    const size_t total = size + sizeof(BlockHeader);
    uint32_t c = kMinClass;
    while (c <= kMaxClass && (size_t(1) << c) < total) {
        ++c;
    }
    return c;
}

void* Take(size_t size) {
    const uint32_t c = ClassFor(size);
    BlockHeader* block = nullptr;
    if (c <= kMaxClass) {
        BlockHeap& heap = Heap();
        {
            const std::lock_guard lock(heap.mutex);
            Waiting& w = heap.waiting[c];
            if (w.count > 0) {
                block = static_cast<BlockHeader*>(w.blocks[size_t(--w.count)]);
            }
        }
        if (block == nullptr) {
            block = static_cast<BlockHeader*>(std::malloc(size_t(1) << c));
        }
    } else {
        block = static_cast<BlockHeader*>(std::malloc(size + sizeof(BlockHeader)));
    }
    if (block == nullptr) {
        return nullptr;
    }
    block->sizeClass = c <= kMaxClass ? c : kPlainClass;
    block->magic = kMagic;
    return block + 1;
}

void Give(void* ptr) {
    if (ptr == nullptr) {
        return;
    }
    BlockHeader* block = static_cast<BlockHeader*>(ptr) - 1;
    const uint32_t c = block->sizeClass;
    if (c <= kMaxClass) {
        BlockHeap& heap = Heap();
        const std::lock_guard lock(heap.mutex);
        Waiting& w = heap.waiting[c];
        if (w.count < kKeptPerClass) {
            w.blocks[size_t(w.count++)] = block;
            return;
        }
    }
    std::free(block);
}

void* DetourAlloc(size_t size, dtAllocHint) {
    return Take(size);
}

}  // namespace

void InstallNavBlockHeap() {
    static std::once_flag installed;
    std::call_once(installed, [] { dtAllocSetCustom(&DetourAlloc, &Give); });
}

void ReserveNavBlocks(size_t size, int count) {
    const uint32_t c = ClassFor(size);
    if (c > kMaxClass) {
        return;
    }
    BlockHeap& heap = Heap();
    const std::lock_guard lock(heap.mutex);
    Waiting& w = heap.waiting[c];
    for (int added = 0; added < count && w.count < kKeptPerClass; ++added) {
        void* block = std::malloc(size_t(1) << c);
        if (block == nullptr) {
            return;
        }
        w.blocks[size_t(w.count++)] = block;
    }
}

size_t NavBlocksWaiting() {
    BlockHeap& heap = Heap();
    const std::lock_guard lock(heap.mutex);
    size_t n = 0;
    for (const Waiting& w : heap.waiting) {
        n += size_t(w.count);
    }
    return n;
}

}  // namespace engine
