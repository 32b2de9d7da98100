// Pressable buttons: the buttons a tap at their centre would reach now. A button counts when it
// is interactable, its centre is on the screen, and the topmost raycast target there is the
// button or one of its children (nothing covers it, no hidden control takes the press).
// For tools and tests that press buttons from outside; it allocates, so not for a frame's path.
#pragma once

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class Button;
class UiSystem;
class World;

struct PressableButton {
    Button* button = nullptr;
    glm::vec2 center{0.0f};  // screen pixels, top-left origin, y down
};

// Fills `out` (cleared first) in the World's object order.
void ListPressableButtons(const World& world, UiSystem& ui, std::vector<PressableButton>& out);

}  // namespace engine
