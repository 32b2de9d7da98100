// Yielders: shared wait objects, so routines wait without making a new one each time.
// Get(seconds) rounds to hundredths of a second and hands out one object per rounded length;
// the waits are of game (scaled) time. The objects live for the whole run. Main thread only.
#pragma once

#include "engine/scene/routine.h"

namespace brakko {

class Yielders {
public:
    // "co_await Yielders::Get(0.5f);". `seconds` is rounded to 2 decimals (0.499 and 0.5 share
    // one object, 0.494 is 0.49); negative or non-finite lengths count as 0. The first call
    // for a length allocates; later ones do not.
    static const engine::WaitForSeconds& Get(float seconds);
    static const engine::WaitForEndOfFrame& EndOffFrame();
};

}  // namespace brakko
