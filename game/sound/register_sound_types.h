// The sound components content may name: the SoundManager, its SoundData catalogue and the
// SoundFxIngame marker.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace brakko {

void RegisterSoundTypes(engine::TypeRegistry& registry);

}  // namespace brakko
