/*
 * Counts down on a label: Setup resets the state and activates the object, Update gathers frame
 * time and ShowNumber writes the current value.
 */
#include "game/ui/hud/ui_time_countdown.h"

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <string>

namespace brakko {

void UiTimeCountdown::Setup() {
    time = 0.0f;
    indexTime = timeCountdown;
    ShowNumber();
    if (engine::Text* title = txtTitle.Get()) {
        title->SetText(kTitle);
    }
    gameObject().SetActive(true);
}

void UiTimeCountdown::Update() {
    time += engine::Time::deltaTime();
    if (time <= 1.0f) {
        return;
    }
    // The excess over one second is dropped, so a long frame still takes just one step.
    time = 0.0f;
    indexTime = std::max(0, indexTime - 1);
    ShowNumber();
    if (indexTime == 0) {
        gameObject().SetActive(false);
    }
}

void UiTimeCountdown::ShowNumber() {
    if (engine::Text* t = txtTime.Get()) {
        t->SetText(std::to_string(indexTime));
    }
}

}  // namespace brakko
