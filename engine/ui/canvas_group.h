// CanvasGroup: settings for a whole subtree. Alpha multiplies down the tree (groups inside
// groups multiply); interactable false makes every Button and Toggle below ignore presses;
// blocksRaycasts false lets pointers pass through the subtree to what lies behind. A disabled
// group has no effect.
#pragma once

#include "engine/scene/component.h"

namespace engine {

class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;  // 0..1
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Whether every enabled group from `component`'s object up to the root is interactable.
bool GroupsAllowInteraction(const Component& component);

}  // namespace engine
