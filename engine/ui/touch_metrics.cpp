/*
 * Converts dp and millimetres to pixels and raises touch targets to a minimum; each conversion
 * resolves the DPI itself, so callers may pass a raw reported value.
 */
#include "engine/ui/touch_metrics.h"

#include <algorithm>

namespace engine {

float ResolveDpi(float reported) {
    // NaN fails both comparisons and also gives the default.
    return reported >= 50.0f && reported <= 2000.0f ? reported : kDefaultDpi;
}

float DpToPixels(float dp, float dpi) {
    return dp * ResolveDpi(dpi) / 160.0f;
}

float MmToPixels(float mm, float dpi) {
    return mm * ResolveDpi(dpi) / 25.4f;
}

float MinTouchTargetPixels(float dpi) {
    return std::max(DpToPixels(kMinTouchTargetDp, dpi), MmToPixels(kMinTouchTargetMm, dpi));
}

float TouchTargetPixels(float dp, float dpi) {
    return std::max(DpToPixels(dp, dpi), MinTouchTargetPixels(dpi));
}

}  // namespace engine
