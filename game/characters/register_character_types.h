// The content types of the characters, their control and the camera, with the engine's
// animation and audio components they use.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace brakko {

void RegisterCharacterTypes(engine::TypeRegistry& registry);

}  // namespace brakko
