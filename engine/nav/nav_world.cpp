/*
 * Creates a navigation world from level geometry, answers queries on it and advances it. Create
 * repairs the settings, builds the mesh and sets up a Detour query and crowd over it. Raycast and
 * CalculatePath snap their start to a polygon and let Detour search from there; both write to the
 * same scratch buffer, so they must not run at the same time on one world. Update rebuilds the
 * tiles that obstacle changes touched, up to a step limit, and then moves the crowd.
 */
#include "engine/nav/nav_world.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cfloat>
#include <string>

#include "engine/core/library_clock.h"
#include "engine/core/log.h"
#include "engine/nav/nav_internal.h"

namespace engine {
namespace {

constexpr int kQueryNodes = 2048;
// Detour cuts a longer path off at this many polygons; CalculatePath then reports it as Partial.
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxTileCacheSteps = 256;  // one tile per step; bounds a frame's rebuild work

// Settings are code, not data, but a wrong one must not break the build.
NavBuildSettings Checked(const NavBuildSettings& in) {
    NavBuildSettings s = in;
    const NavBuildSettings d;
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    auto fix = [](const char* field, float& v, float fallback) {
        EngineLogWarning(std::string("nav settings: ") + field + " is out of range; using " +
                         std::to_string(fallback));
        v = fallback;
    };
    if (!positive(s.agentRadius))
        fix("agentRadius", s.agentRadius, d.agentRadius);
    if (!positive(s.agentHeight))
        fix("agentHeight", s.agentHeight, d.agentHeight);
    if (!(std::isfinite(s.agentClimb) && s.agentClimb >= 0)) {
        fix("agentClimb", s.agentClimb, d.agentClimb);
    }
    // The negated range test also catches NaN, for which both comparisons are false.
    if (!(s.maxSlopeDegrees > 0 && s.maxSlopeDegrees < 90)) {
        fix("maxSlopeDegrees", s.maxSlopeDegrees, d.maxSlopeDegrees);
    }
    if (!positive(s.cellSize))
        fix("cellSize", s.cellSize, d.cellSize);
    if (!positive(s.cellHeight))
        fix("cellHeight", s.cellHeight, d.cellHeight);
    if (!positive(s.maxAgentRadius))
        fix("maxAgentRadius", s.maxAgentRadius, d.maxAgentRadius);
    // A layer's edge, borders included, is stored in a byte.
    s.tileSizeCells = std::clamp(s.tileSizeCells, 16, 192);
    // Create starts both free lists at slot 1, so each array needs at least one slot.
    s.maxAgents = std::max(s.maxAgents, 1);
    s.maxObstacles = std::max(s.maxObstacles, 1);
    return s;
}

// Nearest polygon point to `point` among the polygons a box touches.
class NearestPolyQuery : public dtPolyQuery {
public:
    // Detour hands polygons over in batches, so the best match is kept across process calls; best
    // stays 0 when nothing qualified.
    NearestPolyQuery(const dtNavMeshQuery* query, const float* point) : query_(query) {
        dtVcopy(point_, point);
    }
    void process(const dtMeshTile*, dtPoly** polys, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            if (polys[i]->getType() != DT_POLYTYPE_GROUND) {
                continue;
            }
            float closest[3];
            if (dtStatusFailed(query_->closestPointOnPoly(refs[i], point_, closest, nullptr))) {
                continue;
            }
            const float d2 = dtVdistSqr(point_, closest);
            if (d2 < bestDistSq) {
                bestDistSq = d2;
                best = refs[i];
                dtVcopy(bestPoint, closest);
            }
        }
    }
    dtPolyRef best = 0;
    float bestDistSq = FLT_MAX;
    float bestPoint[3] = {0, 0, 0};

private:
    const dtNavMeshQuery* query_;
    float point_[3];
};

}  // namespace

// The body runs before the mesh member is destroyed, and the crowd and query still refer to that
// mesh. Create may drop the object before either is allocated, so both have to start out null,
// which Detour's free functions accept.
NavWorldImpl::~NavWorldImpl() {
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
}

// A handle resolves only while its slot is alive and of the same generation. index1 is one above
// the slot, so 1 reads agents[0] and 0 is refused.
NavAgentSlot* NavWorldImpl::Agent(NavAgentId id) {
    if (id.index1 == 0 || id.index1 > agents.size()) {
        return nullptr;
    }
    NavAgentSlot& slot = agents[id.index1 - 1];
    return slot.alive && slot.generation == id.generation ? &slot : nullptr;
}

const NavAgentSlot* NavWorldImpl::Agent(NavAgentId id) const {
    return const_cast<NavWorldImpl*>(this)->Agent(id);
}

NavObstacleSlot* NavWorldImpl::Obstacle(NavObstacleId id) {
    if (id.index1 == 0 || id.index1 > obstacles.size()) {
        return nullptr;
    }
    // DestroyObstacle raises the generation, so an old handle stays dead when the slot is used
    // again: generation 0 no longer matches 1.
    NavObstacleSlot& slot = obstacles[id.index1 - 1];
    return slot.alive && slot.generation == id.generation ? &slot : nullptr;
}

const NavObstacleSlot* NavWorldImpl::Obstacle(NavObstacleId id) const {
    return const_cast<NavWorldImpl*>(this)->Obstacle(id);
}

dtPolyRef NavWorldImpl::Place(glm::vec3 p, glm::vec3* onMesh) const {
    if (!IsFinite(p)) {
        return 0;
    }
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour reports success with a zero ref when the box holds no polygon, so both are tested.
    if (dtStatusFailed(query->findNearestPoly(Ptr(p), placementExtents, &filter, &ref, nearest)) ||
        ref == 0) {
        return 0;
    }
    *onMesh = Vec(nearest);
    return ref;
}

NavWorld::NavWorld(std::unique_ptr<NavWorldImpl> impl) : impl_(std::move(impl)) {}
NavWorld::~NavWorld() = default;

std::unique_ptr<NavWorld> NavWorld::Create(const NavGeometry& geometry,
                                           const NavBuildSettings& settings) {
    auto impl = std::make_unique<NavWorldImpl>();
    impl->settings = Checked(settings);
    const NavBuildSettings& s = impl->settings;
    if (!BuildNavMesh(geometry, s, &impl->mesh)) {
        return nullptr;
    }
    impl->query = dtAllocNavMeshQuery();
    impl->crowd = dtAllocCrowd();
    // Non-carving obstacles are crowd members too, so the crowd needs room for both: 64 + 128 =
    // 192 by default.
    if (!impl->query || !impl->crowd ||
        dtStatusFailed(impl->query->init(impl->mesh.navMesh, kQueryNodes)) ||
        !impl->crowd->init(s.maxAgents + s.maxObstacles, s.maxAgentRadius, impl->mesh.navMesh)) {
        EngineLogError("nav: Detour query or crowd could not be initialised");
        return nullptr;
    }
    // Sharing the crowd's search box keeps Place and the crowd in agreement on what is near enough
    // to the mesh.
    dtVcopy(impl->placementExtents, impl->crowd->getQueryHalfExtents());

    impl->agents.resize(static_cast<size_t>(s.maxAgents));
    // Links are one-based, so slot i points to i + 2: three slots hold 2, 3 and 0, where 0 ends
    // the list.
    for (size_t i = 0; i < impl->agents.size(); ++i) {
        impl->agents[i].nextFree = i + 1 < impl->agents.size() ? static_cast<uint32_t>(i + 2) : 0;
    }
    impl->freeAgent = 1;
    impl->obstacles.resize(static_cast<size_t>(s.maxObstacles));
    for (size_t i = 0; i < impl->obstacles.size(); ++i) {
        impl->obstacles[i].nextFree =
            i + 1 < impl->obstacles.size() ? static_cast<uint32_t>(i + 2) : 0;
    }
    impl->freeObstacle = 1;
    impl->pathPolys.resize(kMaxPathPolys);
    impl->straightPath.resize(kMaxPathPolys * 3);
    return std::unique_ptr<NavWorld>(new NavWorld(std::move(impl)));
}

bool NavWorld::HasMesh() const {
    return impl_->mesh.polyCount > 0;
}

bool NavWorld::SamplePosition(glm::vec3 point, float maxDistance, glm::vec3* outPoint) {
    if (!IsFinite(point) || !(maxDistance >= 0.0f)) {
        return false;
    }
    // Clip the search box to the mesh: an unbounded distance must not walk a huge tile range.
    const NavMeshData& mesh = impl_->mesh;
    const float margin = 1.0f;
    float lo[3], hi[3], center[3], half[3];
    // An infinite distance is allowed and shrinks to the mesh bounds plus the margin. With a mesh
    // from 0 to 10 on an axis, p = 12 and distance 3 give 9 to 11, so centre 10 and half 1. An
    // empty range means no mesh is in reach.
    for (int i = 0; i < 3; ++i) {
        const float p = (&point.x)[i];
        lo[i] = std::max(p - maxDistance, mesh.bmin[i] - margin);
        hi[i] = std::min(p + maxDistance, mesh.bmax[i] + margin);
        if (lo[i] > hi[i]) {
            return false;
        }
        center[i] = 0.5f * (lo[i] + hi[i]);
        half[i] = 0.5f * (hi[i] - lo[i]);
    }
    NearestPolyQuery nearest(impl_->query, Ptr(point));
    impl_->query->queryPolygons(center, half, &impl_->filter, &nearest);
    // The box reaches further than the radius at its corners: with distance 2, an offset of (2, 0,
    // 2) lies in it but is 2.83 away.
    if (nearest.best == 0 || nearest.bestDistSq > maxDistance * maxDistance) {
        return false;
    }
    *outPoint = Vec(nearest.bestPoint);
    return true;
}

bool NavWorld::Raycast(glm::vec3 from, glm::vec3 to, NavRayHit* hit) {
    *hit = NavRayHit{};
    // The early returns below hand out this result: stopped at the start, distance 0.
    hit->hit = true;
    hit->position = IsFinite(from) ? from : glm::vec3(0.0f);
    glm::vec3 start;
    const dtPolyRef startRef = IsFinite(to) ? impl_->Place(from, &start) : 0;
    if (startRef == 0) {
        return true;
    }
    hit->position = start;
    float t = 0.0f;
    float normal[3] = {0, 0, 0};
    int polyCount = 0;
    dtPolyRef* polys = impl_->pathPolys.data();
    if (dtStatusFailed(impl_->query->raycast(startRef, Ptr(start), Ptr(to), &impl_->filter, &t,
                                             normal, polys, &polyCount, kMaxPathPolys)) ||
        polyCount == 0) {
        return true;
    }
    // Detour sets t to the largest float when the ray reaches its end, and to a fraction of the
    // way at a wall: t = 0.4 from x 0 to x 10 stops at x 4.
    hit->hit = t <= 1.0f;
    glm::vec3 end = hit->hit ? start + (to - start) * t : to;
    float height = 0.0f;
    // Detour walks the ray in the horizontal plane, so the height comes from the last polygon
    // reached, or from the straight line between the ends when that fails.
    end.y = dtStatusSucceed(impl_->query->getPolyHeight(polys[polyCount - 1], Ptr(end), &height))
                ? height
                : start.y + (to.y - start.y) * std::min(t, 1.0f);
    hit->position = end;
    hit->normal = hit->hit ? Vec(normal) : glm::vec3(0.0f);
    hit->distance = std::hypot(end.x - start.x, end.z - start.z);
    return hit->hit;
}

NavPathStatus NavWorld::CalculatePath(glm::vec3 from, glm::vec3 to, glm::vec3* corners,
                                      int maxCorners, int* cornerCount) {
    if (cornerCount) {
        *cornerCount = 0;
    }
    glm::vec3 start, end;
    const dtPolyRef startRef = impl_->Place(from, &start);
    const dtPolyRef endRef = startRef ? impl_->Place(to, &end) : 0;
    if (endRef == 0) {
        return NavPathStatus::Invalid;
    }
    dtPolyRef* polys = impl_->pathPolys.data();
    int polyCount = 0;
    const dtStatus status = impl_->query->findPath(
        startRef, endRef, Ptr(start), Ptr(end), &impl_->filter, polys, &polyCount, kMaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) {
        return NavPathStatus::Invalid;
    }
    // Detour can succeed without reaching the target and then returns the way to the closest
    // polygon it found, so the last polygon tells the two cases apart.
    const bool partial = polys[polyCount - 1] != endRef;
    if (partial) {
        float closest[3];
        // The corner search needs an end on the last polygon of the path, so the target is pulled
        // onto it.
        if (dtStatusFailed(impl_->query->closestPointOnPoly(polys[polyCount - 1], Ptr(end), closest,
                                                            nullptr))) {
            return NavPathStatus::Invalid;
        }
        end = Vec(closest);
    }
    // Corners include the start and the end. Those beyond maxCorners are dropped without changing
    // the status, and the count stays 0 when no array is given.
    if (corners && maxCorners > 0) {
        int count = 0;
        float* buffer = impl_->straightPath.data();
        impl_->query->findStraightPath(Ptr(start), Ptr(end), polys, polyCount, buffer, nullptr,
                                       nullptr, &count, kMaxPathPolys, 0);
        count = std::min(count, maxCorners);
        for (int i = 0; i < count; ++i) {
            corners[i] = Vec(buffer + i * 3);
        }
        if (cornerCount) {
            *cornerCount = count;
        }
    }
    return partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

void NavWorld::Update(float dt) {
    NavWorldImpl& w = *impl_;
    // Runs whatever dt is, so cuts still appear while time stands still.
    if (w.tileCacheDirty) {
        bool pending = false;
        // Retries come before the tile cache steps. If the queue is still full they stay pending,
        // the steps below drain it, and the flag kept at the end brings them back next frame.
        for (NavObstacleSlot& slot : w.obstacles) {
            if (slot.pendingCarve) {
                w.ApplyObstacle(slot);
                pending |= slot.pendingCarve;
            }
        }
        bool upToDate = false;
        for (int i = 0; i < kMaxTileCacheSteps && !upToDate; ++i) {
            if (dtStatusFailed(w.mesh.tileCache->update(0.0f, w.mesh.navMesh, &upToDate))) {
                break;
            }
        }
        w.tileCacheDirty = pending || !upToDate;
    }
    if (std::isfinite(dt) && dt > 0.0f) {
        const LibraryClock::Scope library;
        w.crowd->update(dt, nullptr);
    }
}

}  // namespace engine
