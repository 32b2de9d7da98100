// The audio components content may create: AudioSource (its settings; clips are set by code)
// and AudioListener.
#pragma once

namespace engine {

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine
