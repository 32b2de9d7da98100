/*
 * Serves small requests from per-class free lists and falls back to malloc when a list is empty. A
 * header in front of each block records its class and usable size, which lets Free, UsableSize and
 * Reallocate work from the pointer alone. One mutex guards the lists; malloc and free run outside
 * it.
 */
#include "engine/core/recycling_heap.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace engine::recycling_heap {
namespace {

constexpr size_t kHeader = 16;  // keeps the block 16-byte aligned
constexpr int kClasses = 15;    // 16 B .. 256 KiB
constexpr size_t kLargest = size_t(16) << (kClasses - 1);
constexpr uint32_t kLarge = 0xffffffffu;

struct Header {
    uint32_t sizeClass;  // kLarge for a block straight from malloc
    uint32_t unused;
    uint64_t bytes;  // usable bytes
};
// Callers' blocks begin kHeader bytes after the header, so a change in its size would break both
// the alignment and HeaderOf.
static_assert(sizeof(Header) == kHeader);

// Overlays the caller's bytes of a freed block, not its header. The smallest class has 16 bytes,
// enough for the link.
struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    std::mutex mutex;
    FreeBlock* free[kClasses] = {};
};

// Never destroyed: the libraries may free blocks while the process exits.
Lists& TheLists() {
    static Lists* lists = new Lists();
    return *lists;
}

// Finds the smallest class that holds the bytes: 100 passes 16, 32 and 64 and stops at 128, class
// 3. Zero bytes give class 0. Callers rule out sizes above kLargest first, since the result
// indexes the lists.
int ClassOf(size_t bytes) {
    int c = 0;
    for (size_t size = 16; size < bytes; size <<= 1) {
        ++c;
    }
    return c;
}

Header* HeaderOf(const void* block) {
    return reinterpret_cast<Header*>(static_cast<unsigned char*>(const_cast<void*>(block)) -
                                     kHeader);
}

}  // namespace

size_t RoundUp(size_t bytes) {
    return bytes > kLargest ? bytes : size_t(16) << ClassOf(bytes);
}

void* Allocate(size_t bytes) {
    if (bytes > kLargest) {
        auto* header = static_cast<Header*>(std::malloc(kHeader + bytes));
        if (header == nullptr) {
            return nullptr;
        }
        *header = Header{kLarge, 0, bytes};
        return reinterpret_cast<unsigned char*>(header) + kHeader;
    }
    const int c = ClassOf(bytes);
    Lists& lists = TheLists();
    {
        std::lock_guard<std::mutex> lock(lists.mutex);
        if (FreeBlock* block = lists.free[c]) {
            // The header is still valid from the block's first allocation, so it isn't written
            // again.
            lists.free[c] = block->next;
            return block;
        }
    }
    const size_t size = size_t(16) << c;
    auto* header = static_cast<Header*>(std::malloc(kHeader + size));
    if (header == nullptr) {
        return nullptr;
    }
    *header = Header{uint32_t(c), 0, size};
    return reinterpret_cast<unsigned char*>(header) + kHeader;
}

void Free(void* block) {
    if (block == nullptr) {
        return;
    }
    Header* header = HeaderOf(block);
    if (header->sizeClass == kLarge) {
        std::free(header);
        return;
    }
    Lists& lists = TheLists();
    std::lock_guard<std::mutex> lock(lists.mutex);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = lists.free[header->sizeClass];
    lists.free[header->sizeClass] = freed;
}

size_t UsableSize(const void* block) {
    return block != nullptr ? size_t(HeaderOf(block)->bytes) : 0;
}

void* Reallocate(void* block, size_t bytes) {
    if (block == nullptr) {
        return Allocate(bytes);
    }
    const size_t have = UsableSize(block);
    // A small block stays in place whenever the new size fits its class, even when shrinking. A
    // large block stays only at the same size; otherwise it moves, so shrinking one releases the
    // excess.
    if (bytes <= have && (HeaderOf(block)->sizeClass != kLarge || bytes == have)) {
        return block;
    }
    void* grown = Allocate(bytes);
    // As with realloc, a failure leaves the old block untouched and still owned by the caller.
    if (grown == nullptr) {
        return nullptr;
    }
    std::memcpy(grown, block, have < bytes ? have : bytes);
    Free(block);
    return grown;
}

}  // namespace engine::recycling_heap
