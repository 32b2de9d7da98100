// LevelObjectTally: how often the level objects and the hiding power-ups were used since the
// counts were last reset, by every character of the match. The headless run reports them; the
// objects only add to them. Main loop only.
#pragma once

#include <cstdint>

namespace brakko {

struct LevelObjectTally {
    int64_t teleports = 0;            // trips through a teleport hole
    int64_t stealthHides = 0;         // times a stealth holder went under its box
    int64_t invisibilityPickups = 0;  // invisibility processors made (pickups and the booster)
    int64_t crateDrops = 0;           // collectibles thrown out of broken crates
    int64_t footprints = 0;           // prints left after a puddle
    int64_t playerTeleports = 0;      // of the teleports, the player's
    int64_t playerStealthHides = 0;   // of the stealth hides, the player's

    static LevelObjectTally& Counts();
    static void Reset() { Counts() = LevelObjectTally{}; }
};

}  // namespace brakko
