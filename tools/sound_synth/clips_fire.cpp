// The extinguisher's spray: pressurised gas through a nozzle, a steady bright hiss with a slow
// flutter and a low rumble of the jet, written into a wrapping buffer so the loop has no seam.
#include "tools/sound_synth/clips_fire.h"

namespace brakko::synth {

Buffer RenderExtinguisherSpray() {
    constexpr float kSeconds = 1.2f;
    Buffer out(kSeconds, true);
    Tone jet;
    jet.wave = Wave::Noise;
    jet.start = 0.0f;
    jet.hold = kSeconds;
    jet.freq = kSampleRate;  // a new value every sample: white noise
    jet.gain = 0.45f;
    jet.highPassHz = 2500.0f;
    jet.lowPassHz = 9000.0f;
    jet.env = {0.0f, 0.0f, 1.0f, 0.0f};
    jet.vibratoHz = 5.0f;  // for noise, a flutter of its draw rate
    jet.vibratoSemitones = 0.3f;
    jet.seed = 151;
    AddTone(out, jet);
    Tone rumble = jet;
    rumble.freq = 1800.0f;
    rumble.gain = 0.25f;
    rumble.highPassHz = 120.0f;
    rumble.lowPassHz = 900.0f;
    rumble.vibratoHz = 0.0f;
    rumble.vibratoSemitones = 0.0f;
    rumble.seed = 152;
    AddTone(out, rumble);
    return out;
}

}  // namespace brakko::synth
