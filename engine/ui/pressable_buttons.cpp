/*
 * Finds the buttons that a tap could press by casting a ray at each button's centre and checking
 * what it meets. Cheap tests on state, canvas and position come first, so the raycast runs only
 * for buttons that could pass.
 */
#include "engine/ui/pressable_buttons.h"

#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace engine {

void ListPressableButtons(const World& world, UiSystem& ui, std::vector<PressableButton>& out) {
    out.clear();
    std::vector<Button*> buttons;
    world.FindObjectsOfType<Button>(buttons);
    const glm::vec2 screen(ui.screenSize());
    for (Button* b : buttons) {
        RectTransform* rect = b->GetComponent<RectTransform>();
        if (!b->IsInteractable() || rect == nullptr || rect->canvas() == nullptr) {
            continue;
        }
        const UiRect r = rect->screenRect();
        const glm::vec2 c = r.center();
        // The far edges are exclusive: on a screen 1920 wide, x = 1920 is already outside.
        if (r.size.x <= 0.0f || r.size.y <= 0.0f || c.x < 0.0f || c.y < 0.0f || c.x >= screen.x ||
            c.y >= screen.y) {
            continue;
        }
        const Graphic* hit = ui.Raycast(c);
        // The hit may be a label or icon below the button, so the hierarchy is compared, not the
        // object.
        if (hit == nullptr || !hit->transform().IsChildOf(b->transform())) {
            continue;  // covered
        }
        out.push_back(PressableButton{b, c});
    }
}

}  // namespace engine
