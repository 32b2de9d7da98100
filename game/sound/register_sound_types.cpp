#include "game/sound/register_sound_types.h"

#include "engine/content/type_registry.h"
#include "game/sound/sound_data.h"
#include "game/sound/sound_manager.h"

namespace brakko {

void RegisterSoundTypes(engine::TypeRegistry& r) {
    // The clips come from the manifest, not from fields; the sources are made on Awake.
    r.Component<SoundData>("SoundData").Field("manifestPath", &SoundData::manifestPath);
    r.Component<SoundManager>("SoundManager").Field("soundData", &SoundManager::soundData);
    r.Component<SoundFxIngame>("SoundFxIngame");
}

}  // namespace brakko
