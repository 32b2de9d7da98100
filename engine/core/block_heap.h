// BlockHeap: allocations for a library whose work in a frame frees and takes blocks of the
// same sizes again (Detour's rebuilt tiles, Bullet's broadphase proxies): power-of-two blocks,
// and a freed block waits for the next request of its size instead of going back to malloc.
// Unlike the recycling heap, only a bounded number wait per size (more for small sizes), so
// what a level once needed and the next does not is returned. Blocks are 16-byte aligned; one
// heap's blocks must go back to that heap. Thread-safe.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

class BlockHeap {
public:
    // Up to `keptSmall` blocks wait per size up to `smallBytes`, `keptLarge` per larger size.
    BlockHeap(int keptSmall, int keptLarge, size_t smallBytes);
    BlockHeap(const BlockHeap&) = delete;
    BlockHeap& operator=(const BlockHeap&) = delete;
    // Never destroyed where a library may free at exit: make it with new and keep it.

    void* Take(size_t bytes);  // null only when the system has no memory left
    void Give(void* block);    // null is ignored
    // Adds `count` waiting blocks for requests of `bytes` (up to what that size keeps): taken
    // now, at load, by what later work of that size will need.
    void Reserve(size_t bytes, int count);
    size_t WaitingCount() const;

private:
    static constexpr uint32_t kMinClass = 6;   // 64 bytes
    static constexpr uint32_t kMaxClass = 26;  // 64 MiB; larger requests go to malloc as is
    static uint32_t ClassFor(size_t bytes);
    int KeptFor(uint32_t sizeClass) const;

    mutable std::mutex mutex_;
    std::array<std::vector<void*>, kMaxClass + 1> waiting_;
    int keptSmall_;
    int keptLarge_;
    uint32_t smallClassLimit_;
};

}  // namespace engine
