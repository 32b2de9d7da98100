// The animation components content may create: Animator (its controller named by the path of
// an AnimatorControllerAsset) and the controller asset itself.
#pragma once

namespace engine {

class TypeRegistry;

void RegisterAnimTypes(TypeRegistry& registry);

}  // namespace engine
