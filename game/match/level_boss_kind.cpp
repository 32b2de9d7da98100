/*
 * Finds the object that carries a bar by climbing its parents, and tells boss levels by a cast to
 * their shared base.
 */
#include "game/match/level_boss_kind.h"

#include "engine/scene/game_object.h"
#include "game/arena/level_state.h"
#include "game/characters/character.h"
#include "game/common/cooldown_sprite.h"

namespace brakko {

engine::GameObject& BossHitCount::TopObjectOf(CooldownSprite& bar, Character& owner) {
    engine::Transform* top = &bar.transform();
    // A bar outside `owner` climbs to its topmost parent.
    while (top->parent() != nullptr && top->parent() != &owner.transform()) {
        top = top->parent();
    }
    return top->gameObject();
}

bool IsBossLevel(const LevelState* level) {
    return dynamic_cast<const BossHitCount*>(level) != nullptr;
}

}  // namespace brakko
