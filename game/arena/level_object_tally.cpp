/*
 * Holds the one tally every caller shares, built on first use.
 */
#include "game/arena/level_object_tally.h"

namespace brakko {

LevelObjectTally& LevelObjectTally::Counts() {
    static LevelObjectTally counts;
    return counts;
}

}  // namespace brakko
