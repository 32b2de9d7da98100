// BossHitCount: what the two boss levels (the dragon fight and the cyclops fight) share with the
// screens: the hits the boss still needs, announced on every change, so the level header shows
// that number instead of players left. IsBossLevel tells a boss level from the others.
#pragma once

#include "engine/core/event.h"

#include <cstdint>

namespace engine {
class GameObject;
}

namespace brakko {

class CooldownSprite;
class Character;
class LevelState;

class BossHitCount {
public:
    // Hits still needed, raised with every hit and when a fight (re)starts.
    engine::Event<int32_t> OnHitsLeft;

    int32_t HitsLeft() const { return hitsLeft_; }
    void SetHitInfo(int32_t hitsLeft) {
        hitsLeft_ = hitsLeft;
        OnHitsLeft.Raise(hitsLeft);
    }

    // The object right under `owner` that holds `bar` (the health bar's top object).
    static engine::GameObject& TopObjectOf(CooldownSprite& bar, Character& owner);

protected:
    ~BossHitCount() = default;

private:
    int32_t hitsLeft_ = 0;
};

// Whether `level` is the dragon fight or the cyclops fight; false for null.
bool IsBossLevel(const LevelState* level);

}  // namespace brakko
