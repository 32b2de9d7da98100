/*
 * Keeps one obstacle of the current NavWorld in step with a scene object: enabling registers the
 * component and creates the obstacle, Follow pushes the object's pose, and disabling destroys it.
 * Without a world only the registration remains, and NavSystem attaches the component when a world
 * is installed.
 */
#include "engine/nav/nav_mesh_obstacle.h"

#include "engine/nav/nav_system.h"
#include "engine/nav/nav_world.h"
#include "engine/scene/transform.h"

namespace engine {

NavObstacleDef NavMeshObstacle::Def() const {
    const Transform& t = transform();
    NavObstacleDef def;
    def.shape = shape;
    def.center = t.position() + t.rotation() * center;
    def.radius = radius;
    def.height = height;
    def.halfExtents = size * 0.5f;
    def.yawDegrees = t.eulerAngles().y;
    def.carve = carve;
    return def;
}

bool NavMeshObstacle::IsActiveOnNavMesh() const {
    NavWorld* current = NavSystem::Get().navWorld();
    // The pointer test comes before the lookup, so a handle is not tried in a world that did not
    // issue it.
    return current && current == world_ && current->IsValid(id_);
}

void NavMeshObstacle::OnEnable() {
    NavSystem::Get().Add(this);
    Attach();
}

void NavMeshObstacle::Attach() {
    NavWorld* world = NavSystem::Get().navWorld();
    if (world && !IsActiveOnNavMesh()) {
        world_ = world;
        id_ = world->CreateObstacle(Def());
    }
}

void NavMeshObstacle::OnDisable() {
    NavSystem& system = NavSystem::Get();
    if (IsActiveOnNavMesh()) {
        world_->DestroyObstacle(id_);
    }
    world_ = nullptr;
    id_ = {};
    system.Remove(this);
}

void NavMeshObstacle::Follow() {
    if (IsActiveOnNavMesh()) {
        const NavObstacleDef def = Def();
        world_->SetObstaclePose(id_, def.center, def.yawDegrees);
    }
}

}  // namespace engine
