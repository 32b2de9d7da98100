// UiTimeCountdown: the big "Starting in" 3, 2, 1 of the pre-start and revive countdowns.
// Setup shows the first number and activates the widget; each second of game time after that
// the number drops by one, and at 0 the widget hides itself.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <cstdint>

namespace engine {
class Text;
}

namespace brakko {

class UiTimeCountdown : public engine::Component {
public:
    static constexpr const char* kTitle = "Starting in";

    int32_t timeCountdown = 3;  // the first number shown
    float time = 0.0f;          // seconds since the last step
    int32_t indexTime = 0;      // the number shown
    engine::Ref<engine::Text> txtTime;
    engine::Ref<engine::Text> txtTitle;

    void Setup();
    void Update() override;

private:
    void ShowNumber();
};

}  // namespace brakko
