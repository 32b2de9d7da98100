// AnimatorControllerAsset: a data asset holding one AnimatorController read from content, so
// every animator of a template shares the same controller. Content names it by path in an
// Animator's "controller" field; the asset file's "controller" field is the controller's JSON.
#pragma once

#include "engine/anim/animator_controller.h"
#include "engine/content/asset.h"

#include <memory>

namespace engine {

class AnimatorControllerAsset : public Asset {
public:
    std::shared_ptr<AnimatorController> controller;
};

}  // namespace engine
