// The three boosters. Freeze: every living bot of the level freezes for 5 s (or until renewed,
// killed or disabled). Invisible: the player is invisible and cannot die for 15 s of game time,
// from the countdown on into play, whatever the phases set meanwhile. Lightning: of a living
// characters, strikes the living bots in level order until more than a / 2 are struck (at most a /
// 2 + 1).
#pragma once

#include "game/ui/hud/bonus.h"

namespace brakko {

class FreezeBonusUI : public Bonus {
public:
    static constexpr const char* kFlag = "Free_Freeze";
    static constexpr float kFreezeSeconds = 5.0f;
    bool IsFree() const override { return IsFlagFree(kFlag); }
    void Apply() override;
};

class InvisibleBonusUI : public Bonus {
public:
    static constexpr const char* kFlag = "Free_invisible";
    static constexpr float kInvisibleSeconds = 15.0f;
    bool IsFree() const override { return IsFlagFree(kFlag); }
    void Apply() override;
};

class LightningStrikeBonusUI : public Bonus {
public:
    static constexpr const char* kFlag = "Free_Lighting";
    bool IsFree() const override { return IsFlagFree(kFlag); }
    void Apply() override;
};

}  // namespace brakko
