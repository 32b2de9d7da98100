/*
 * Moves the handle along the bar and turns its place into a multiplier. StartRunning builds an
 * endless back-and-forth tween that writes the handle's x, and GetValue works from that x alone,
 * so it answers the same way whether the sweep is running or paused.
 */
#include "game/ui/match_flow/force_bar.h"

#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace brakko {

void ForceBar::StartRunning() {
    sweep_.Kill();
    engine::RectTransform* h = handle.Get();
    if (h == nullptr) {
        engine::LogWarning("ForceBar.handle is not set; the bar does not move");
        return;
    }
    engine::Ref<engine::RectTransform> target = h;
    const float width = MaxPosition - MinPosition;
    h->anchoredPosition.x = 0.0f;
    // The lower bound keeps the duration above zero when sweepSeconds is set to 0 or less.
    sweep_ = engine::Tween::Float(0.0f, width, std::max(sweepSeconds, 0.01f),
                                  [target](float x) {
                                      if (engine::RectTransform* t = target.Get()) {
                                          t->anchoredPosition.x = x;
                                      }
                                  })
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(-1, engine::LoopType::Yoyo)
                 .SetLink(&gameObject());
}

void ForceBar::StopRunning() {
    sweep_.Pause();
}

int32_t ForceBar::GetValue() const {
    const engine::RectTransform* h = handle.Get();
    const int32_t count = static_cast<int32_t>(values.size());
    const float width = (MaxPosition - MinPosition) / static_cast<float>(count);
    // Written as a negated test so that a NaN width is caught along with zero and negative ones,
    // before the division below.
    if (h == nullptr || !(width > 0.0f)) {
        return values[0];
    }
    // With the default 800 units a segment is 160 wide: x = 350 gives index 2, which pays 6. At
    // the right end x = 800 gives 5, which the clamp brings back to 4.
    const int32_t index = static_cast<int32_t>(std::floor(h->anchoredPosition.x / width));
    return values[static_cast<size_t>(std::clamp(index, 0, count - 1))];
}

}  // namespace brakko
