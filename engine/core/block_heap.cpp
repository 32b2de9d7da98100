/*
 * Hands out malloc'd blocks rounded up to a power of two and keeps some returned ones in a list
 * per size class. The header in front of the caller's memory records the class, which is how Give
 * finds the right list from a bare pointer. The mutex guards the lists only; the limits are set in
 * the constructor and just read afterwards.
 */
#include "engine/core/block_heap.h"

#include <cstdlib>

namespace engine {
namespace {

// Every block starts with its header; the caller's memory follows it, 16-byte aligned.
struct alignas(16) BlockHeader {
    uint32_t sizeClass;
    uint32_t magic;
};
constexpr uint32_t kMagic = 0x626c6b68;  // "blkh"
constexpr uint32_t kPlainClass = 0xff;   // larger than the largest class: malloc'd as is

}  // namespace

BlockHeap::BlockHeap(int keptSmall, int keptLarge, size_t smallBytes)
    : keptSmall_(keptSmall), keptLarge_(keptLarge), smallClassLimit_(ClassFor(smallBytes)) {
    for (uint32_t c = kMinClass; c <= kMaxClass; ++c) {
        waiting_[c].reserve(size_t(KeptFor(c)));  // giving back never allocates
    }
}

uint32_t BlockHeap::ClassFor(size_t bytes) {
    const size_t total = bytes + sizeof(BlockHeader);
    uint32_t c = kMinClass;
    // The header counts too: 48 bytes need 64 and get class 6, 49 need 65 and get class 7. Past
    // the largest class the result is kMaxClass + 1, which callers test for.
    while (c <= kMaxClass && (size_t(1) << c) < total) {
        ++c;
    }
    return c;
}

int BlockHeap::KeptFor(uint32_t sizeClass) const {
    return sizeClass <= smallClassLimit_ ? keptSmall_ : keptLarge_;
}

void* BlockHeap::Take(size_t bytes) {
    const uint32_t c = ClassFor(bytes);
    BlockHeader* block = nullptr;
    if (c <= kMaxClass) {
        {
            const std::lock_guard lock(mutex_);
            std::vector<void*>& w = waiting_[c];
            if (!w.empty()) {
                block = static_cast<BlockHeader*>(w.back());
                w.pop_back();
            }
        }
        // The lock is already released here, so a slow malloc does not hold up other threads.
        if (block == nullptr) {
            block = static_cast<BlockHeader*>(std::malloc(size_t(1) << c));
        }
    } else {
        block = static_cast<BlockHeader*>(std::malloc(bytes + sizeof(BlockHeader)));
    }
    if (block == nullptr) {
        return nullptr;
    }
    // Written on every take, because a block added by Reserve has no header contents yet.
    block->sizeClass = c <= kMaxClass ? c : kPlainClass;
    block->magic = kMagic;
    return block + 1;
}

void BlockHeap::Give(void* p) {
    if (p == nullptr) {
        return;
    }
    BlockHeader* block = static_cast<BlockHeader*>(p) - 1;
    const uint32_t c = block->sizeClass;
    // kPlainClass is above kMaxClass, so those blocks skip the lists and go to free, as does a
    // block whose list is full.
    if (c <= kMaxClass) {
        const std::lock_guard lock(mutex_);
        std::vector<void*>& w = waiting_[c];
        if (int(w.size()) < KeptFor(c)) {
            w.push_back(block);
            return;
        }
    }
    std::free(block);
}

void BlockHeap::Reserve(size_t bytes, int count) {
    const uint32_t c = ClassFor(bytes);
    if (c > kMaxClass) {
        return;
    }
    const std::lock_guard lock(mutex_);
    std::vector<void*>& w = waiting_[c];
    // Blocks already waiting count towards the limit: with 3 waiting and 8 kept, a count of 10
    // adds 5.
    for (int added = 0; added < count && int(w.size()) < KeptFor(c); ++added) {
        void* block = std::malloc(size_t(1) << c);
        if (block == nullptr) {
            return;
        }
        w.push_back(block);
    }
}

size_t BlockHeap::WaitingCount() const {
    const std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const std::vector<void*>& w : waiting_) {
        n += w.size();
    }
    return n;
}

}  // namespace engine
