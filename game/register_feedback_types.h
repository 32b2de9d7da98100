// The content types of the game's feedback: the camera shake, the shared effect emitters,
// glints, pick-up pops and the damage flash.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace brakko {

void RegisterFeedbackTypes(engine::TypeRegistry& registry);

}  // namespace brakko
