/*
 * Makes the audio components known to the type registry, binding each AudioSource property to a
 * getter and a setter. The two distances share one setter, so small adapters change one and pass
 * the other back.
 */
#include "engine/audio/register_audio_types.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/content/type_registry.h"

namespace engine {
namespace {

float MinDistanceOf(const AudioSource& s) {
    return s.minDistance();
}
// A minimum above the current maximum raises that too: 60 against 50 stores 60 for both.
void SetMinDistanceOf(AudioSource& s, float d) {
    s.SetDistances(d, s.maxDistance());
}
float MaxDistanceOf(const AudioSource& s) {
    return s.maxDistance();
}
// A maximum below the minimum is lifted to it: 0.5 against 1 stores 1, so lower the minimum first.
void SetMaxDistanceOf(AudioSource& s, float d) {
    s.SetDistances(s.minDistance(), d);
}

}  // namespace

void RegisterAudioTypes(TypeRegistry& r) {
    r.Component<AudioSource>("AudioSource")
        .Property("loop", &AudioSource::loop, &AudioSource::SetLoop)
        .Property("playOnAwake", &AudioSource::playOnAwake, &AudioSource::SetPlayOnAwake)
        .Property("volume", &AudioSource::volume, &AudioSource::SetVolume, kUnitRange)
        .Property("mute", &AudioSource::mute, &AudioSource::SetMute)
        .Property("pitch", &AudioSource::pitch, &AudioSource::SetPitch, {0.01, 10})
        .Property("spatial", &AudioSource::spatial, &AudioSource::SetSpatial)
        .Property("minDistance", &MinDistanceOf, &SetMinDistanceOf, kSizeRange)
        .Property("maxDistance", &MaxDistanceOf, &SetMaxDistanceOf, kSizeRange);
    r.Component<AudioListener>("AudioListener");
}

}  // namespace engine
