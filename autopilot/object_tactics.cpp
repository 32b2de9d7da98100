/*
 * Answers three yes-or-no questions about level objects: whether to hide now, whether a teleport
 * hole shortens the way to a target, and whether a hiding power-up is near. Nothing is kept
 * between calls. The two searches start from a limit and tighten it with each better find, writing
 * the out parameter only when they return true.
 */
#include "autopilot/object_tactics.h"

#include "autopilot/tactics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/arena/teleportation_hole.h"
#include "game/characters/character.h"
#include "game/collectibles/collectible.h"
#include "game/collectibles/collectible_parameter.h"
#include "game/collectibles/stealth_resource_processor.h"
#include "game/match/level_manager.h"

#include <glm/geometric.hpp>

namespace brakko::tactics {
namespace {

// Height is ignored, and so are walls: this is a straight line on the ground.
float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec3(a.x - b.x, 0.0f, a.z - b.z));
}

bool IsHidingPowerUp(const Collectible& c) {
    const CollectibleParameter* kind = c.parameter;
    if (kind == nullptr) {
        return false;
    }
    // One hiding resource is enough, whatever else the collectible gives.
    for (const CollectibleResource& r : kind->Resources()) {
        if (r.collectibleType == CollectibleType::Invisible ||
            r.collectibleType == CollectibleType::Stealth) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool ShouldHide(const LevelManager& level, const Character& player) {
    const StealthResourseProcessor* stealth = StealthResourseProcessor::Of(player);
    if (stealth == nullptr || !stealth->CanEnterStealthMode()) {
        return false;
    }
    return DangerAt(level, player, player.transform().position(), kHideMargin) > 0;
}

bool Shortcut(const Character& player, const Character& target, glm::vec3* mouth) {
    const glm::vec3 p = player.transform().position();
    const glm::vec3 t = target.transform().position();
    const float walk = FlatDistance(p, t);
    // A hole must save more than kShortcutGain: if that were 4 and the walk 20, only trips under
    // 16 would count. A target nearer than the gain makes the limit negative, so no hole
    // qualifies.
    float best = walk - kShortcutGain;
    bool found = false;
    for (const TeleportationHole* hole : TeleportationHole::ActiveHoles()) {
        const TeleportationHole* exit = hole->ConnectedHole();
        const engine::GameObject* landing =
            exit != nullptr ? exit->positionAfterTeleportation.Get() : nullptr;
        if (landing == nullptr) {
            continue;
        }
        const glm::vec3 in = hole->transform().position();
        // The jump itself costs nothing; only the walk to the mouth and the walk from the landing
        // point count.
        const float trip = FlatDistance(p, in) + FlatDistance(landing->transform().position(), t);
        if (trip < best) {
            best = trip;
            *mouth = in;
            found = true;
        }
    }
    return found;
}

bool PowerUpNearby(const LevelManager& level, const Character& player, glm::vec3* at) {
    const glm::vec3 p = player.transform().position();
    // Starting at the reach makes one comparison serve as both the range limit and the
    // nearest-so-far test.
    float best = kPowerUpReach;
    bool found = false;
    for (const engine::Ref<Collectible>& ref : level.collectibles) {
        const Collectible* c = ref.Get();
        if (c == nullptr || !c->IsAlive() || !c->gameObject().activeInHierarchy() ||
            !IsHidingPowerUp(*c)) {
            continue;
        }
        const float d = FlatDistance(p, c->transform().position());
        if (d < best) {
            best = d;
            *at = c->transform().position();
            found = true;
        }
    }
    return found;
}

}  // namespace brakko::tactics
