// Kill praise: which announcement a kill earns. SingleKill is picked at random for a lone kill;
// MultiKill counts kills in one frame (two: DOUBLE_KILL, three: MULTI_KILL, more: ULTRA_KILL).
// The values index the praise sprites and the praise sounds, so they never change.
#pragma once

#include "game/vocabulary/enum_text.h"

#include <cstdint>

namespace brakko {

enum class SingleKill : int32_t {
    GOOD = 0,
    GREAT = 1,
    PERFECT = 2,
    TOTAL = 3,
};

enum class MultiKill : int32_t {
    DOUBLE_KILL = 0,
    MULTI_KILL = 1,
    ULTRA_KILL = 2,
};

BRAKKO_ENUM_TEXT_DECLARE(SingleKill)
BRAKKO_ENUM_TEXT_DECLARE(MultiKill)

}  // namespace brakko
