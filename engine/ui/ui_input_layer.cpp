/*
 * Passes Input's finger events to the EventSystem as pointer events, keeping the finger id and
 * converting each position.
 */
#include "engine/ui/ui_input_layer.h"

#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"

namespace engine {

UiInputLayer::UiInputLayer(Input& input, EventSystem& events, UiSystem& ui)
    : input_(input), events_(events), ui_(ui) {
    input_.SetUiLayer(this);
}

glm::vec2 UiInputLayer::ToUi(glm::vec2 p) const {
    const glm::vec2 ui(ui_.screenSize());
    const glm::vec2 in(float(input_.screenWidth()), float(input_.screenHeight()));
    // With Input at 540 x 960 and the UI at 1080 x 1920, (100, 60) becomes (200, 1800). Input's
    // screen size must not be zero.
    return {p.x * ui.x / in.x, (in.y - p.y) * ui.y / in.y};
}

bool UiInputLayer::OnFingerDown(int fingerId, glm::vec2 position) {
    // The result tells Input whether the UI took the press.
    return events_.Process(UiPointerInput{fingerId, ToUi(position), UiPointerPhase::Down});
}

void UiInputLayer::OnFingerMove(int fingerId, glm::vec2 position) {
    events_.Process(UiPointerInput{fingerId, ToUi(position), UiPointerPhase::Move});
}

void UiInputLayer::OnFingerUp(int fingerId, glm::vec2 position, bool canceled) {
    events_.Process(UiPointerInput{fingerId, ToUi(position),
                                   canceled ? UiPointerPhase::Cancel : UiPointerPhase::Up});
}

}  // namespace engine
