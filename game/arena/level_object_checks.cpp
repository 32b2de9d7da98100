/*
 * Walks a scene once and appends one line of text for every broken rule it finds on teleport holes
 * and puddles. CheckLevelObjects looks up the components and passes each hole to CheckHole, while
 * puddles are judged in place. Trigger areas are worked out from component fields and transforms,
 * and the navigation mesh is queried only when one is given. A problem does not stop the walk, so
 * one hole can add several lines.
 */
#include "game/arena/level_object_checks.h"

#include "engine/nav/nav_world.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/arena/puddle.h"
#include "game/arena/teleportation_hole.h"
#include "game/vocabulary/level_checks.h"

#include <cmath>

namespace brakko {
namespace {

void Add(std::vector<std::string>* problems, std::string_view level, const engine::GameObject& o,
         const char* rule) {
    problems->push_back(std::string(level) + ": " + o.name() + ": " + rule);
}

// Whether (x, z) of `p` lies in the box's footprint, from its fields (a scene built without
// hooks has no physics bodies to ask).
bool InFootprint(const engine::BoxCollider& box, const glm::vec3& p) {
    // The point is turned into the box's axes but not unscaled, so the size and centre are scaled
    // instead: a size of 2 at scale 3 reaches 3 metres to each side. Points on the edge count as
    // inside.
    const engine::Transform& t = box.transform();
    const glm::vec3 local = glm::inverse(t.rotation()) * (p - t.position());
    const glm::vec3 half = 0.5f * box.size() * t.lossyScale();
    const glm::vec3 c = box.center() * t.lossyScale();
    return std::abs(local.x - c.x) <= half.x && std::abs(local.z - c.z) <= half.z;
}

void CheckHole(const TeleportationHole& hole, engine::NavWorld* nav, std::string_view level,
               std::vector<std::string>* problems) {
    const engine::GameObject& o = hole.gameObject();
    const TeleportationHole* pair = hole.ConnectedHole();
    if (pair == nullptr) {
        Add(problems, level, o, "teleport hole without its pair (connectedHole)");
    } else if (pair == &hole) {
        Add(problems, level, o, "teleport hole paired with itself");
    } else if (pair->ConnectedHole() != &hole) {
        // With A leading to B and B to C, it is A that gets this line; B is judged when the walk
        // reaches it.
        Add(problems, level, o, "teleport hole's pair does not pair back");
    }
    if (hole.portalCollider.Get() == nullptr || hole.holeCenter.Get() == nullptr) {
        Add(problems, level, o, "teleport hole without portalCollider or holeCenter");
    }
    const engine::GameObject* landing = hole.positionAfterTeleportation.Get();
    if (landing == nullptr) {
        Add(problems, level, o, "teleport hole without positionAfterTeleportation");
        // The remaining rules all measure from the landing point.
        return;
    }
    const glm::vec3 at = landing->transform().position();
    if (const engine::BoxCollider* box = hole.portalCollider.Get();
        box != nullptr && InFootprint(*box, at)) {
        Add(problems, level, o, "landing point inside the hole's own trigger area");
    }
    glm::vec3 onMesh;
    // The search reaches four times the allowed distance, so a mesh point at another height can
    // still be found; the second test then bounds the sideways offset alone. That offset is the
    // sum of both axes: 0.3 in x and 0.4 in z count as 0.7, not 0.5. onMesh is read only after a
    // successful search.
    if (nav != nullptr &&
        (!nav->SamplePosition(at, kSpawnOnMeshDistance * 4.0f, &onMesh) ||
         std::abs(onMesh.x - at.x) + std::abs(onMesh.z - at.z) > kSpawnOnMeshDistance)) {
        Add(problems, level, o, "landing point off the navigation mesh");
    }
}

}  // namespace

void CheckLevelObjects(const engine::Scene& scene, engine::NavWorld* nav, std::string_view name,
                       std::vector<std::string>* problems) {
    for (size_t i = 0; i < scene.objectCount(); ++i) {
        const engine::GameObject& o = scene.object(i);
        if (const auto* hole = o.GetComponent<TeleportationHole>()) {
            CheckHole(*hole, nav, name, problems);
        }
        if (const auto* puddle = o.GetComponent<Puddle>()) {
            if (puddle->puddleSprite.Get() == nullptr || puddle->footprint == nullptr) {
                Add(problems, name, o, "puddle without puddleSprite or footprint");
            }
        }
    }
}

}  // namespace brakko
