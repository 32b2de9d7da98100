/*
 * A tap spans two calls: Tap presses at a button's centre and remembers the point, and the next
 * Step lifts at that same point, so one tap must be finished before another can begin.
 */
#include "autopilot/button_presser.h"

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace brakko {

bool ButtonPresser::Tap(engine::Button* button) {
    if (down_ || button == nullptr || !button->gameObject().activeInHierarchy() ||
        !button->IsInteractable()) {
        return false;
    }
    engine::RectTransform* rect = button->GetComponent<engine::RectTransform>();
    if (rect == nullptr || rect->canvas() == nullptr) {
        return false;
    }
    // Screen rects are pixels from the top-left; Input's y runs up from the bottom.
    const glm::vec2 centre = rect->screenRect().center();
    // On a screen 1920 pixels high, a centre 500 from the top becomes y = 1420.
    at_ = glm::vec2(centre.x, float(input_.screenHeight()) - centre.y);
    script_.TouchBegan(kFinger, at_);
    down_ = true;
    return true;
}

bool ButtonPresser::Step() {
    if (!down_) {
        return false;
    }
    script_.TouchEnded(kFinger, at_);
    down_ = false;
    return true;
}

}  // namespace brakko
