// Named constants shared by the match, characters and screens.
// Seconds for times, resource amounts for thresholds; change them only with their users.
#pragma once

#include <cstdint>

namespace brakko {

class Constants {
public:
    // Name of the on-screen movement joystick.
    static constexpr const char* MAIN_JOINSTICK = "Movement";
    // Coins offered on the win screen after a won level / a won boss-fight level.
    static constexpr int32_t GOLD_WIN = 100;
    static constexpr int32_t GOLD_WIN_BOSS_FIGHT = 500;
    // Seconds during which the lose screen offers the revive.
    static constexpr float REVIVE_CHOOSING_TIME = 10.0f;
    // Speed-resource amount at or above which a visible character shows its over-speed effect.
    static constexpr float OVERSPEED_THRESHOLD = 8.0f;
    // Minimum seconds between two smoke puffs of a moving character.
    static constexpr float TIME_PRODUCE_SMOKE_WHEN_MOVING = 2.0f;
    // Default delay of a bot's attack, seconds.
    static constexpr float AI_DELAY_ATTACK_TIME = 0.2f;
    // Share of a scale change added to speed: speed + speed * (scaleRatio - 1) * 0.1.
    static constexpr float SCALE_SPEED_RATIO = 0.1f;
};

}  // namespace brakko
