/*
 * Registers the controller asset and the Animator component with the type registry under the names
 * content uses. Animator values go through its getters and setters, and the small free functions
 * adapt those whose types need converting, such as the culling mode held as an integer.
 */
#include "engine/anim/register_anim_types.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_codec.h"
#include "engine/content/type_registry.h"

#include <algorithm>

namespace engine {

namespace {

std::shared_ptr<AnimatorController> ControllerOf(const Animator& a) {
    return a.controller();
}
void SetControllerOf(Animator& a, std::shared_ptr<AnimatorController> c) {
    a.SetController(std::move(c));
}
int32_t CullingOf(const Animator& a) {
    return int32_t(a.cullingMode());
}
void SetCullingOf(Animator& a, int32_t mode) {
    // Clamped before the cast so the enum gets a value from 0 to 2: 7 becomes 2 and -1 becomes 0.
    a.SetCullingMode(AnimatorCullingMode(std::clamp(mode, 0, 2)));
}

}  // namespace

void RegisterAnimTypes(TypeRegistry& r) {
    r.Asset<AnimatorControllerAsset>("AnimatorControllerAsset")
        .Field("controller", &AnimatorControllerAsset::controller);
    r.Component<Animator>("Animator")
        .Property("controller", &ControllerOf, &SetControllerOf)
        .Property("speed", &Animator::speed, &Animator::SetSpeed, {0, 100})
        // 0 always animate, 1 cull transform updates, 2 cull completely.
        .Property("cullingMode", &CullingOf, &SetCullingOf, {0, 2});
}

}  // namespace engine
