/*
 * Holds the clocks' shared state and checks a new time scale before storing it.
 */
#include "engine/core/time.h"

#include "engine/core/log.h"

#include <cmath>
#include <string>

namespace engine {

TimeState Time::s_;

void Time::SetTimeScale(float scale) {
    // The negated comparison also catches NaN; isfinite is needed for positive infinity.
    if (!(scale >= 0.0f) || !std::isfinite(scale)) {
        EngineLogWarning("Time: refused time scale " + std::to_string(scale) + ", kept " +
                         std::to_string(s_.timeScale));
        return;
    }
    s_.timeScale = scale;
}

}  // namespace engine
