// Stats: the player's bought upgrade levels (speed, attack speed, size), one whole level each,
// 0 on a new profile. Saved as the JSON object {"speed":n,"atkSpeed":n,"size":n}; the caller
// moves that text to and from the preference store and applies a size upgrade to the player.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/vocabulary/enum_text.h"

namespace brakko {

class Stats {
public:
    enum class Type : int32_t {
        Speed = 0,
        AtkSpeed = 1,
        Size = 2,
    };

    // Bonus per upgrade level: a share of speed, of attack speed, of scale.
    static constexpr float SpeedIncreasePerLevel = 0.05f;
    static constexpr float AtkSpeedIncreasePerLevel = 0.0025f;
    static constexpr float SizeIncreasePerLevel = 0.005f;

    // The level of the type.
    int32_t GetStat(Type type) const;
    // The bonus of the type: its level times its increase per level.
    float GetValue(Type type) const;
    // Raises the level by one. The caller then saves (ToJson) and, for Size, grows the current
    // player by SizeIncreasePerLevel.
    void Upgrade(Type type);

    std::string ToJson() const;
    // Reads a saved text into `out`. Empty or white-space text gives fresh stats (true); a
    // missing key reads as 0. Text that is not a JSON object is refused: returns false and
    // leaves `out` untouched. A key that is not a whole number in [0, INT32_MAX] reads as 0 and
    // is named in `problems`; the other keys keep what they hold.
    static bool FromJson(std::string_view text, Stats& out,
                         std::vector<std::string>* problems = nullptr);

    int32_t speed = 0;
    int32_t atkSpeed = 0;
    int32_t size = 0;
};

// Text form of a statistic type ("Speed", "AtkSpeed", "Size"): fills the upgrade placement and
// the analytics labels.
BRAKKO_ENUM_TEXT_DECLARE(Stats::Type)

}  // namespace brakko
