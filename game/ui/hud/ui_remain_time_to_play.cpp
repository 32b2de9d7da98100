/*
 * Writes the remaining time into a label and raises a warning near the end. SetLayout compares the
 * new text with the old, so frequent calls warn once per displayed second.
 */
#include "game/ui/hud/ui_remain_time_to_play.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/common/helper.h"
#include "game/sound/sound_manager.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace brakko {

void UiRemainTimeToPlay::ActiveUI(bool isActive) {
    gameObject().SetActive(isActive);
    // SetLayout only ever turns the text red, so the white has to be restored here.
    if (engine::Text* t = txtTime.Get()) {
        t->color = glm::vec4(1.0f);
    }
}

void UiRemainTimeToPlay::SetLayout(float time) {
    timeRemain = std::max(0.0f, time);
    engine::Text* t = txtTime.Get();
    if (t == nullptr) {
        return;
    }
    const int32_t whole = int32_t(std::lround(timeRemain));
    char buffer[32];
    const size_t n = Helper::FormatTime(whole / 60, whole % 60, false, buffer, sizeof buffer);
    const std::string_view text(buffer, n);
    const bool changed = t->text != text;
    t->text.assign(text);
    // Rounding delays the first warning in a countdown: 5.4 and 4.9 both show 5, so it comes when
    // 4.4 shows 4.
    if (timeRemain < kWarnBelow && changed) {
        t->color = glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
        engine::Tween::PunchScale(t->transform(), glm::vec3(1.2f), 0.2f, 5, 1.0f);
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlaySoundOverTime();
        }
    }
}

}  // namespace brakko
