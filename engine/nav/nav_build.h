// Building the tiled navigation mesh: Recast voxelises the level per tile into layers that the
// tile cache keeps, so obstacles can later be carved by rebuilding only the tiles they touch.
// Private to engine/nav.
#pragma once

#include <DetourNavMesh.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include "engine/nav/nav_heap.h"
#include "engine/nav/nav_types.h"

namespace engine {

// Layers are stored uncompressed: levels are small and this keeps rebuilds cheap.
struct NavRawCompressor : dtTileCacheCompressor {
    int maxCompressedSize(int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, int bufferSize, unsigned char* compressed,
                      int maxCompressedSize, int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, int compressedSize, unsigned char* buffer,
                        int maxBufferSize, int* bufferSize) override;
};

// Marks every built polygon walkable for the default query filter.
struct NavMeshProcess : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override;
};

// Owns the tile cache, the mesh and the helpers the tile cache points at; move-only.
struct NavMeshData {
    dtNavMesh* navMesh = nullptr;
    dtTileCache* tileCache = nullptr;
    int polyCount = 0;
    float bmin[3] = {0, 0, 0};
    float bmax[3] = {0, 0, 0};
    NavTileArena alloc;  // the tile builds' scratch, sized by the first build
    NavRawCompressor compressor;
    NavMeshProcess process;

    NavMeshData() = default;
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;
    ~NavMeshData();
};

// Builds into *out. Returns false (logged) only when Detour cannot be initialised; degenerate
// geometry gives a mesh with no polygons.
bool BuildNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings, NavMeshData* out);

}  // namespace engine
