/*
 * Turns level triangles and boxes into a Detour navigation mesh split into square tiles.
 * BuildNavMesh gathers the input into one triangle soup, derives the cell-based settings and the
 * tile grid, and initialises the tile cache and mesh held by the caller's NavMeshData.
 * BuildTileLayers then voxelises the soup once per tile and stores the height layers in the tile
 * cache, which turns them into polygons through NavRawCompressor and NavMeshProcess. Unusable
 * triangles and boxes are skipped with a warning, so bad geometry gives a smaller or empty mesh,
 * not a failure.
 */
#include "engine/nav/nav_build.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kMaxLayersPerTile = 8;
// One slot holds one layer, so with 8 layers per tile this allows 16384 / 8 = 2048 grid positions.
// dtNavMesh::init refuses a layout that leaves fewer than 10 salt bits.
constexpr int kMaxTileSlots = 1 << 14;  // keeps 10 salt bits in a 32-bit dtPolyRef

// Forwards Recast's build messages to the engine log.
class NavBuildContext : public rcContext {
protected:
    // Errors and warnings pass through; progress messages are dropped.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        std::string line = "nav build: ";
        // A negative length cast to size_t would become a huge count, hence the clamp to 0.
        line.append(msg, static_cast<size_t>(std::max(len, 0)));
        if (category == RC_LOG_ERROR) {
            EngineLogError(line);
        } else if (category == RC_LOG_WARNING) {
            EngineLogWarning(line);
        }
    }
};

// Triangles of the whole level in the flat arrays Recast takes: three floats per vertex, three
// vertex indices per triangle.
struct TriangleSoup {
    std::vector<float> verts;  // xyz
    std::vector<int> tris;
    int VertexCount() const { return static_cast<int>(verts.size() / 3); }
    int TriangleCount() const { return static_cast<int>(tris.size() / 3); }
};

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Must run before anything else fills the soup: the indices are copied without an offset, so
// geometry vertex 0 has to be soup vertex 0.
void AddTriangleSoup(const NavGeometry& geometry, TriangleSoup* soup) {
    const size_t vertexCount = geometry.vertices.size();
    // Non-finite vertices are copied too, because dropping one would shift every index after it.
    // The triangles that use them are skipped below instead.
    for (glm::vec3 v : geometry.vertices) {
        soup->verts.insert(soup->verts.end(), {v.x, v.y, v.z});
    }
    if (geometry.indices.size() % 3 != 0) {
        EngineLogWarning("nav build: geometry.indices: count " +
                         std::to_string(geometry.indices.size()) +
                         " is not a multiple of 3; the trailing indices are ignored");
    }
    int skipped = 0;
    // Testing i + 2 against the size leaves out a trailing partial triangle and avoids the
    // unsigned wrap that size() - 2 would have on short input.
    for (size_t i = 0; i + 2 < geometry.indices.size(); i += 3) {
        const uint32_t a = geometry.indices[i], b = geometry.indices[i + 1],
                       c = geometry.indices[i + 2];
        // The range checks come first, so the vertex lookups after them stay in bounds.
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount ||
            !Finite(geometry.vertices[a]) || !Finite(geometry.vertices[b]) ||
            !Finite(geometry.vertices[c])) {
            ++skipped;
            continue;
        }
        soup->tris.insert(soup->tris.end(),
                          {static_cast<int>(a), static_cast<int>(b), static_cast<int>(c)});
    }
    if (skipped > 0) {
        EngineLogWarning("nav build: geometry.indices: " + std::to_string(skipped) +
                         " triangles with an out-of-range index or a non-finite vertex skipped");
    }
}

// Twelve outward-facing triangles per box; only the top faces up, so only it can be walkable.
void AddBoxes(std::span<const NavBox> boxes, TriangleSoup* soup) {
    // Corner numbers are bit masks: 4 selects +x, 2 selects +y, 1 selects +z. Row {2, 3, 7, 6} has
    // bit 2 set in each corner, so it is the top. Corners run around the face's edge, which lets
    // it split into a fan from the first one.
    static const int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                     {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    int skipped = 0;
    for (const NavBox& box : boxes) {
        const glm::vec3 h = box.halfExtents;
        // Zero extents are refused as well: a flat box has faces without area, whose zero normal
        // could not be oriented below.
        if (!Finite(box.center) || !Finite(h) || !std::isfinite(box.yawDegrees) || h.x <= 0 ||
            h.y <= 0 || h.z <= 0) {
            ++skipped;
            continue;
        }
        const float yaw = glm::radians(box.yawDegrees);
        const float c = std::cos(yaw), s = std::sin(yaw);
        // Taken before the eight corners are appended, so base + corner number is the index in the
        // soup.
        const int base = soup->VertexCount();
        for (int i = 0; i < 8; ++i) {
            const float x = (i & 4) ? h.x : -h.x, y = (i & 2) ? h.y : -h.y,
                        z = (i & 1) ? h.z : -h.z;
            // Yaw turns +z towards +x.
            soup->verts.insert(soup->verts.end(), {box.center.x + x * c + z * s, box.center.y + y,
                                                   box.center.z - x * s + z * c});
        }
        for (const auto& f : kFaces) {
            for (int t = 0; t < 2; ++t) {
                // The fan gives (f0, f1, f2) for t = 0 and (f0, f2, f3) for t = 1; the top face
                // becomes 2, 3, 7 and 2, 7, 6.
                int tri[3] = {base + f[0], base + f[1 + t], base + f[2 + t]};
                // Orient by the outward direction so the top reads as floor.
                const float* v0 = &soup->verts[tri[0] * 3];
                // These pointers stay valid through the loop body because only tris grows here,
                // not verts.
                const float* v1 = &soup->verts[tri[1] * 3];
                const float* v2 = &soup->verts[tri[2] * 3];
                float e0[3], e1[3], n[3], out[3];
                dtVsub(e0, v1, v0);
                dtVsub(e1, v2, v0);
                dtVcross(n, e0, e1);
                const float mid[3] = {(v0[0] + v1[0] + v2[0]) / 3, (v0[1] + v1[1] + v2[1]) / 3,
                                      (v0[2] + v1[2] + v2[2]) / 3};
                dtVsub(out, mid, &box.center.x);
                // A normal pointing back towards the box centre means the winding is inward;
                // swapping two corners reverses it. Recast takes a triangle's up side from its
                // winding, so a top face left inward would not count as floor.
                if (dtVdot(n, out) < 0) {
                    std::swap(tri[1], tri[2]);
                }
                soup->tris.insert(soup->tris.end(), {tri[0], tri[1], tri[2]});
            }
        }
    }
    if (skipped > 0) {
        EngineLogWarning("nav build: geometry.boxes: " + std::to_string(skipped) +
                         " boxes with a non-finite or non-positive size skipped");
    }
}

// Owns the Recast objects of one tile, so each early return in BuildTileLayers frees whatever was
// allocated up to then.
struct TileScratch {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcHeightfieldLayerSet* layers = nullptr;
    ~TileScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeHeightfieldLayerSet(layers);
    }
};

// Voxelises one tile and hands its layers to the tile cache. Returns the layers added.
int BuildTileLayers(rcContext* ctx, const rcConfig& base, int tx, int ty, const TriangleSoup& soup,
                    const std::vector<unsigned char>& areas, NavMeshData* out) {
    rcConfig cfg = base;
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // The tile's box is widened by the border on each side, so erosion and filtering see the
    // neighbouring geometry and edges match across tiles. With 48 cells of 0.3 and a border of 5,
    // tile 1 spans 12.9 to 30.3 from the origin: 17.4, or 58 cells, which is cfg.width. The y
    // range stays that of the whole level.
    cfg.bmin[0] = base.bmin[0] + static_cast<float>(tx) * tileWorld - border;
    cfg.bmin[2] = base.bmin[2] + static_cast<float>(ty) * tileWorld - border;
    cfg.bmax[0] = base.bmin[0] + static_cast<float>(tx + 1) * tileWorld + border;
    cfg.bmax[2] = base.bmin[2] + static_cast<float>(ty + 1) * tileWorld + border;

    TileScratch s;
    s.solid = rcAllocHeightfield();
    s.chf = rcAllocCompactHeightfield();
    s.layers = rcAllocHeightfieldLayerSet();
    // The whole soup is passed for each tile; Recast clips it to the heightfield's bounds. A
    // failure gives 0 layers, so the caller skips this tile and goes on with the rest.
    if (!s.solid || !s.chf || !s.layers ||
        !rcCreateHeightfield(ctx, *s.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch) ||
        !rcRasterizeTriangles(ctx, soup.verts.data(), soup.VertexCount(), soup.tris.data(),
                              areas.data(), soup.TriangleCount(), *s.solid, cfg.walkableClimb)) {
        return 0;
    }
    // The order matters: this filter can make spans walkable again, so the ledge and headroom
    // filters have to run after it or their result would be undone.
    rcFilterLowHangingWalkableObstacles(ctx, cfg.walkableClimb, *s.solid);
    rcFilterLedgeSpans(ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid);
    rcFilterWalkableLowHeightSpans(ctx, cfg.walkableHeight, *s.solid);
    // Erosion pulls the walkable area back by the agent's radius, so a path for the agent's centre
    // keeps its body clear of walls. The layer step then cuts the border off again, leaving
    // tileSize cells a side.
    if (!rcBuildCompactHeightfield(ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid, *s.chf) ||
        !rcErodeWalkableArea(ctx, cfg.walkableRadius, *s.chf) ||
        !rcBuildHeightfieldLayers(ctx, *s.chf, cfg.borderSize, cfg.walkableHeight, *s.layers)) {
        return 0;
    }
    int added = 0;
    for (int i = 0; i < std::min(s.layers->nlayers, kMaxLayersPerTile); ++i) {
        const rcHeightfieldLayer& layer = s.layers->layers[i];
        dtTileCacheLayerHeader header;
        std::memset(&header, 0, sizeof(header));
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = ty;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        // The header keeps cell counts in single bytes, so a tile may be at most 255 cells wide.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int dataSize = 0;
        // A layer that fails is left out and the others are still tried. On success data is a
        // dtAlloc block owned by this function until addTile accepts it.
        if (dtStatusFailed(dtBuildTileCacheLayer(&out->compressor, &header, layer.heights,
                                                 layer.areas, layer.cons, &data, &dataSize))) {
            continue;
        }
        // With DT_COMPRESSEDTILE_FREE_DATA the tile cache frees the block when it drops the tile,
        // but only if the call succeeded. After a failure the block is still ours to free.
        if (dtStatusFailed(
                out->tileCache->addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(data);
            continue;
        }
        ++added;
    }
    if (s.layers->nlayers > kMaxLayersPerTile) {
        EngineLogWarning("nav build: tile " + std::to_string(tx) + "," + std::to_string(ty) +
                         " has " + std::to_string(s.layers->nlayers) +
                         " height layers; only the lowest " + std::to_string(kMaxLayersPerTile) +
                         " are kept");
    }
    return added;
}

// Smallest power of two not below v: 24 gives 32, 32 stays 32, and 0 gives 1.
unsigned int NextPow2(unsigned int v) {
    unsigned int p = 1;
    while (p < v) {
        p <<= 1;
    }
    return p;
}

// Rounds down, so it is exact only for powers of two such as NextPow2 returns: 32 gives 5.
int Log2(unsigned int v) {
    int r = 0;
    while (v > 1) {
        v >>= 1;
        ++r;
    }
    return r;
}

}  // namespace

// A plain copy. The size is checked before anything is written, so a failure leaves both the
// buffer and *compressedSize untouched.
dtStatus NavRawCompressor::compress(const unsigned char* buffer, int bufferSize,
                                    unsigned char* compressed, int maxCompressedSize,
                                    int* compressedSize) {
    if (bufferSize > maxCompressedSize) {
        return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    }
    std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
}

dtStatus NavRawCompressor::decompress(const unsigned char* compressed, int compressedSize,
                                      unsigned char* buffer, int maxBufferSize, int* bufferSize) {
    if (compressedSize > maxBufferSize) {
        return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    }
    std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
}

// The tile cache calls this for each mesh tile it builds, later rebuilds included. The flag has to
// be non-zero, since a dtQueryFilter rejects a polygon that shares no bit with its include flags.
void NavMeshProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                             unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i) {
        polyAreas[i] = 0;
        polyFlags[i] = 1;
    }
}

// The body runs before the members are destroyed, so the allocator and compressor the tile cache
// points at are still alive while it is freed.
NavMeshData::~NavMeshData() {
    dtFreeTileCache(tileCache);
    dtFreeNavMesh(navMesh);
}

// Expects a freshly constructed *out: its pointers are overwritten and polyCount is added to. On
// false the partly built objects stay in *out for its destructor.
bool BuildNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings, NavMeshData* out) {
    InstallNavBlockHeap();  // before Detour's first allocation: its blocks carry our header
    NavBuildContext ctx;
    TriangleSoup soup;
    AddTriangleSoup(geometry, &soup);
    AddBoxes(geometry.boxes, &soup);

    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.maxSlopeDegrees;
    // Each rounding goes the cautious way: height and radius up, climb down. With ch 0.2 and cs
    // 0.3, a height of 1.9 gives 10 cells, a climb of 0.5 gives 2 and a radius of 0.5 gives 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = settings.tileSizeCells;
    // The border must cover the cells erosion reaches, plus a margin; a radius of 2 cells gives 5,
    // and a 48-cell tile is then voxelised as 58 by 58.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;

    int tilesX = 1, tilesY = 1;
    bool empty = soup.TriangleCount() == 0;
    if (!empty) {
        // Bounds of the vertices triangles use: unused vertices do not widen the mesh.
        float bmin[3] = {INFINITY, INFINITY, INFINITY}, bmax[3] = {-INFINITY, -INFINITY, -INFINITY};
        for (int index : soup.tris) {
            dtVmin(bmin, &soup.verts[index * 3]);
            dtVmax(bmax, &soup.verts[index * 3]);
        }
        dtVcopy(cfg.bmin, bmin);
        dtVcopy(cfg.bmax, bmax);
        // Sized in double first: a stray far vertex must not overflow the grid size.
        const double tileWorld = static_cast<double>(cfg.cs) * cfg.tileSize;
        // A span of 100 with tiles of 14.4 gives ceil(6.94) = 7 tiles. A level flat along one axis
        // gives 0, so the counts are raised to at least 1.
        const double spanX = std::ceil((static_cast<double>(bmax[0]) - bmin[0]) / tileWorld);
        const double spanY = std::ceil((static_cast<double>(bmax[2]) - bmin[2]) / tileWorld);
        if (std::max(spanX, 1.0) * std::max(spanY, 1.0) * kMaxLayersPerTile <= kMaxTileSlots) {
            int gw = 0, gh = 0;
            rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gw, &gh);
            tilesX = std::max(1, (gw + cfg.tileSize - 1) / cfg.tileSize);
            tilesY = std::max(1, (gh + cfg.tileSize - 1) / cfg.tileSize);
        } else {
            tilesX = tilesY = kMaxTileSlots;
        }
        if (static_cast<long long>(tilesX) * tilesY * kMaxLayersPerTile > kMaxTileSlots) {
            EngineLogError(
                "nav build: geometry is too large for one navigation mesh; the mesh is left empty");
            empty = true;
        }
    }
    // Detour is still initialised for an empty level, with one grid position and small fixed
    // bounds, so callers get a usable mesh object without polygons.
    if (empty) {
        tilesX = tilesY = 1;
        std::memset(cfg.bmin, 0, sizeof(cfg.bmin));
        std::memset(cfg.bmax, 0, sizeof(cfg.bmax));
        cfg.bmax[1] = 1.0f;
        if (geometry.vertices.empty() && geometry.boxes.empty()) {
            EngineLogWarning("nav build: geometry is empty; the mesh is left empty");
        }
    }
    dtVcopy(out->bmin, cfg.bmin);
    dtVcopy(out->bmax, cfg.bmax);

    // A power of two makes Log2 exact when the reference bits are divided below.
    const int maxTiles = static_cast<int>(NextPow2(tilesX * tilesY * kMaxLayersPerTile));
    dtTileCacheParams tcParams;
    std::memset(&tcParams, 0, sizeof(tcParams));
    // Tile cache and mesh share origin and tile size, so tile (tx, ty) covers the same ground in
    // both. Agent sizes here are in world units, unlike the cell counts in cfg.
    dtVcopy(tcParams.orig, cfg.bmin);
    tcParams.cs = cfg.cs;
    tcParams.ch = cfg.ch;
    tcParams.width = cfg.tileSize;
    tcParams.height = cfg.tileSize;
    tcParams.walkableHeight = settings.agentHeight;
    tcParams.walkableRadius = settings.agentRadius;
    tcParams.walkableClimb = settings.agentClimb;
    tcParams.maxSimplificationError = cfg.maxSimplificationError;
    tcParams.maxTiles = maxTiles;
    tcParams.maxObstacles = std::max(settings.maxObstacles, 1);

    dtNavMeshParams navParams;
    std::memset(&navParams, 0, sizeof(navParams));
    dtVcopy(navParams.orig, cfg.bmin);
    navParams.tileWidth = static_cast<float>(cfg.tileSize) * cfg.cs;
    navParams.tileHeight = navParams.tileWidth;
    navParams.maxTiles = maxTiles;
    // Tile and polygon index share 22 bits. A single grid position needs 8 slots, or 3 bits,
    // leaving 2^19 polygons per tile; the full 2^14 slots leave 256.
    navParams.maxPolys = 1 << (22 - Log2(static_cast<unsigned int>(maxTiles)));

    out->tileCache = dtAllocTileCache();
    out->navMesh = dtAllocNavMesh();
    // The tile cache keeps the addresses of these three members, so *out must stay where it is for
    // as long as the tile cache lives.
    if (!out->tileCache || !out->navMesh ||
        dtStatusFailed(
            out->tileCache->init(&tcParams, &out->alloc, &out->compressor, &out->process)) ||
        dtStatusFailed(out->navMesh->init(&navParams))) {
        EngineLogError("nav build: Detour could not be initialised");
        return false;
    }
    if (empty) {
        return true;
    }

    // Triangles start as area 0, unwalkable, and only those within the slope limit are marked.
    // Steep ones are still voxelised, so they block instead of vanishing.
    std::vector<unsigned char> areas(static_cast<size_t>(soup.TriangleCount()), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, soup.verts.data(), soup.VertexCount(),
                            soup.tris.data(), soup.TriangleCount(), areas.data());
    for (int ty = 0; ty < tilesY; ++ty) {
        for (int tx = 0; tx < tilesX; ++tx) {
            if (BuildTileLayers(&ctx, cfg, tx, ty, soup, areas, out) > 0) {
                out->tileCache->buildNavMeshTilesAt(tx, ty, out->navMesh);
            }
        }
    }
    const dtNavMesh* mesh = out->navMesh;
    // Slots that hold no tile have a null header and are passed over.
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        if (tile && tile->header) {
            out->polyCount += tile->header->polyCount;
            // A carved rebuild takes a block for the new data before it gives the old one
            // back, and carving may need the next size up: both wait from now on.
            ReserveNavBlocks(size_t(tile->dataSize), 2);
            // A tile of 6000 bytes thus asks for two blocks of 6000 and one of 12000.
            ReserveNavBlocks(size_t(tile->dataSize) * 2, 1);
        }
    }
    if (out->polyCount == 0) {
        EngineLogWarning("nav build: geometry has no walkable surface; the mesh is empty");
    }
    return true;
}

}  // namespace engine
