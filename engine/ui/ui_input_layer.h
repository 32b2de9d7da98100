// UiInputLayer: feeds the EventSystem from Input, so a finger on a widget is the UI's alone.
// Input reports every finger's press, moves and end to it (inside Input::BeginFrame); it turns
// Input's pixels (origin bottom-left, y up) into the UI's (origin top-left, y down, scaled when
// the two screen sizes differ) and hands them to EventSystem::Process. A press the UI takes is
// kept from Input's sticks and regions. Add it to the World after Input and the EventSystem;
// it lives as long as they do.
#pragma once

#include "engine/input/ui_layer.h"
#include "engine/scene/world.h"

namespace engine {

class EventSystem;
class Input;
class UiSystem;

class UiInputLayer : public FrameSystem, public UiLayer {
public:
    UiInputLayer(Input& input, EventSystem& events, UiSystem& ui);

    bool OnFingerDown(int fingerId, glm::vec2 position) override;
    void OnFingerMove(int fingerId, glm::vec2 position) override;
    void OnFingerUp(int fingerId, glm::vec2 position, bool canceled) override;

    // An Input position in UI pixels.
    glm::vec2 ToUi(glm::vec2 inputPosition) const;

private:
    Input& input_;
    EventSystem& events_;
    UiSystem& ui_;
};

}  // namespace engine
