// UiLayer: the user interface as Input sees it: a layer over every stick and region that is
// told of each finger first. A press it takes (a finger landing on a widget) reaches no stick
// or region; its moves and its end still go to the layer. Positions are Input's: pixels, origin
// bottom-left, y up. Called from Input::BeginFrame.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

class UiLayer {
public:
    virtual ~UiLayer() = default;
    // True when the UI takes the finger.
    virtual bool OnFingerDown(int fingerId, glm::vec2 position) = 0;
    // Every move and end of every finger, taken or not (the UI ignores those it never saw).
    virtual void OnFingerMove(int fingerId, glm::vec2 position) = 0;
    virtual void OnFingerUp(int fingerId, glm::vec2 position, bool canceled) = 0;
};

}  // namespace engine
