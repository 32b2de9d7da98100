/*
 * Chooses a burning spot, a place to spray it from and a direction to walk, all from one list of
 * fires gathered per level. Watch has to run first for a level, because both the picking and the
 * steering read that list. A picked fire gives a stand point, and that point is the goal for
 * MoveTowards, where getting clear of a stack about to explode comes before the goal.
 */
#include "autopilot/firefighting.h"

#include "engine/core/time.h"
#include "engine/nav/nav_system.h"
#include "engine/nav/nav_world.h"
#include "engine/scene/world.h"
#include "game/characters/character.h"
#include "game/match/burnable_object.h"
#include "game/match/level_manager.h"
#include "game/weapons/fire.h"

#include <glm/geometric.hpp>

#include <array>
#include <limits>

namespace brakko {
namespace {

constexpr int kMaxCorners = 8;
constexpr float kWarnSeconds = 3.0f;  // a stack this close to its limit is kept clear of

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}

// Lengths up to 1e-4 give exactly zero instead of a division by almost nothing, and callers
// compare with zero to detect "no direction".
glm::vec3 Unit(const glm::vec3& v) {
    const float l = glm::length(v);
    return l > 1e-4f ? v / l : glm::vec3(0.0f);
}

// Only the fire's direct parent is looked at, so a fire nested deeper counts as having no stack.
const BurnableObject* StackOf(const Fire& fire) {
    const engine::Transform* parent = fire.transform().parent();
    return parent != nullptr ? parent->gameObject().GetComponent<BurnableObject>() : nullptr;
}

// Whether the stack may explode within kWarnSeconds: two spots burn and the tracked one is old.
bool AboutToExplode(const BurnableObject& stack) {
    const BurnableObject::BurnableObjectAction* watcher = stack.Watcher();
    if (stack.HasExploded() || watcher == nullptr || watcher->GetTotalBurningFire() < 2) {
        return false;
    }
    const Fire* tracked = watcher->earliestFire.Get();
    // With a fireResistanceTime of 10 s, this turns true once the tracked fire is 7 s old.
    return tracked != nullptr &&
           engine::Time::time() - tracked->StartTime() >= stack.fireResistanceTime - kWarnSeconds;
}

}  // namespace

void Firefighting::Watch(const LevelManager& level) {
    if (watched_.Get() == &level) {
        return;
    }
    watched_ = const_cast<LevelManager*>(&level);
    current_ = nullptr;
    fires_.clear();
    std::vector<Fire*> found;
    engine::World::Current().FindObjectsOfType(found);
    for (Fire* f : found) {
        // The search covers the whole world, so fires of other scenes are dropped here.
        if (f->gameObject().scene() == level.gameObject().scene()) {
            fires_.emplace_back(f);
        }
    }
}

Fire* Firefighting::PickFire(const Character& player) {
    // Staying with the current fire until it is out keeps the player from swinging between two
    // fires at similar distances.
    if (Fire* f = current_.Get(); f != nullptr && f->IsBurning()) {
        return f;
    }
    const glm::vec3 p = player.transform().position();
    Fire* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const engine::Ref<Fire>& ref : fires_) {
        Fire* f = ref.Get();
        if (f == nullptr || !f->IsBurning()) {
            continue;
        }
        const float d = glm::length(Flat(f->transform().position() - p));
        if (d < bestDistance) {
            bestDistance = d;
            best = f;
        }
    }
    current_ = best;
    return best;
}

glm::vec3 Firefighting::StandPoint(const Fire& fire, const Character& player) const {
    const BurnableObject* stack = StackOf(fire);
    const glm::vec3 centre =
        stack != nullptr ? stack->transform().position() : fire.transform().position();
    glm::vec3 out = Unit(Flat(player.transform().position() - centre));
    // A player right on the centre has no side, so a fixed one is used; otherwise the stand point
    // would be the centre itself.
    if (out == glm::vec3(0.0f)) {
        out = glm::vec3(0.0f, 0.0f, -1.0f);
    }
    glm::vec3 stand = centre + out * kStandOff;
    if (engine::NavWorld* nav = engine::NavSystem::Get().navWorld()) {
        glm::vec3 ground;
        if (nav->SamplePosition(stand, kStandOff, &ground)) {
            stand = ground;
        }
    }
    return stand;
}

glm::vec3 Firefighting::MoveTowards(const Character& player, const glm::vec3& to) const {
    const glm::vec3 p = player.transform().position();
    glm::vec3 away(0.0f);
    for (const engine::Ref<Fire>& ref : fires_) {
        const Fire* f = ref.Get();
        const BurnableObject* stack = f != nullptr ? StackOf(*f) : nullptr;
        if (stack == nullptr || !AboutToExplode(*stack)) {
            continue;
        }
        const glm::vec3 off = Flat(p - stack->transform().position());
        if (glm::length(off) < kKeepClear) {
            away += Unit(off);
        }
    }
    // Tested before arrival, so a player already at the stand point still leaves.
    if (away != glm::vec3(0.0f)) {
        return Unit(away);
    }
    if (glm::length(Flat(to - p)) < kArrived) {
        return glm::vec3(0.0f);
    }
    glm::vec3 next = to;
    if (engine::NavWorld* nav = engine::NavSystem::Get().navWorld()) {
        std::array<glm::vec3, kMaxCorners> corners;
        int count = 0;
        nav->CalculatePath(p, to, corners.data(), kMaxCorners, &count);
        for (int i = 1; i < count; ++i) {
            // Corners within 0.3 m are passed over, since they give a jittery heading. If none is
            // left, or no path came back, the walk goes straight at `to`.
            if (glm::length(Flat(corners[size_t(i)] - p)) > 0.3f) {
                next = corners[size_t(i)];
                break;
            }
        }
    }
    return Unit(Flat(next - p));
}

}  // namespace brakko
