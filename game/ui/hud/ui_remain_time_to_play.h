// UiRemainTimeToPlay: a "mm:ss" label of the time left. Under 5 s, every change of the text
// turns it red, punches its scale and plays the over-time sound.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace brakko {

class UiRemainTimeToPlay : public engine::Component {
public:
    static constexpr float kWarnBelow = 5.0f;  // seconds

    engine::Ref<engine::Text> txtTime;
    engine::Ref<engine::Image> imgTimeRunner;
    float timeRemain = 0.0f;  // seconds, >= 0

    // Shows or hides the label and makes its text white.
    void ActiveUI(bool isActive);
    // `time` in seconds; negative counts as 0.
    void SetLayout(float time);
};

}  // namespace brakko
