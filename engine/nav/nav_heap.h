// Detour's memory for a live level: obstacles carve by rebuilding tiles inside a frame, so what
// a rebuild takes must come back for the next one instead of from the system heap. Private to
// engine/nav.
// - NavTileArena: the tile cache's scratch (layers, contours, polygon mesh) from one buffer
//   rewound at every tile build; it grows, between builds, only past its largest build so far.
// - InstallNavBlockHeap: every Detour allocation (tile data above all) from a BlockHeap, so a
//   rebuilt tile's data takes the block its previous version gave back.
#pragma once

#include <DetourTileCacheBuilder.h>

#include <cstddef>
#include <vector>

namespace engine {

class NavTileArena : public dtTileCacheAlloc {
public:
    NavTileArena();
    ~NavTileArena() override;
    NavTileArena(const NavTileArena&) = delete;
    NavTileArena& operator=(const NavTileArena&) = delete;

    void reset() override;
    void* alloc(size_t size) override;
    void free(void* ptr) override;

    size_t capacity() const { return buffer_.size(); }
    // Allocations the buffer could not hold since the last reset (from the system heap).
    size_t overflowCount() const { return overflow_.size(); }

private:
    std::vector<unsigned char> buffer_;
    size_t used_ = 0;
    size_t wanted_ = 0;  // what the current build asked for in all
    std::vector<void*> overflow_;
};

// Routes Detour's dtAlloc/dtFree through the block heap (idempotent; before the first mesh).
void InstallNavBlockHeap();
// Adds `count` waiting blocks for allocations of `size` bytes (up to the few a size keeps):
// allocates now, at load, what later rebuilds of that size will take.
void ReserveNavBlocks(size_t size, int count);

}  // namespace engine
