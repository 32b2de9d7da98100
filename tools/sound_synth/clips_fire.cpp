// The extinguisher's spray: pressurised gas through a nozzle, a steady bright hiss with a slow
// flutter and a low rumble of the jet, written into a wrapping buffer so the loop has no seam.
#include "tools/sound_synth/clips_fire.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace brakko::synth {

Buffer RenderExtinguisherSpray() {
    constexpr float kSeconds = 1.2f;
    constexpr float kOverlap = 0.2f;  // the tail that fades into the start
    constexpr float kDipSeconds = 0.05f;
    constexpr float kDipDepth = 0.95f;
    // Noise has no period of its own: render past the end and fold the extra into the start,
    // so the last sample flows into the first as two neighbours of one stream do.
    Buffer stream(kSeconds + kOverlap, false);
    Tone jet;
    jet.wave = Wave::Noise;
    jet.start = 0.0f;
    jet.hold = kSeconds + kOverlap;
    jet.freq = kSampleRate;  // a new value every sample: white noise
    jet.gain = 0.45f;
    jet.highPassHz = 2500.0f;
    jet.lowPassHz = 9000.0f;
    jet.env = {0.0f, 0.0f, 1.0f, 0.0f};
    jet.vibratoHz = 5.0f;  // for noise, a flutter of its draw rate
    jet.vibratoSemitones = 0.3f;
    jet.seed = 151;
    AddTone(stream, jet);
    Tone rumble = jet;
    rumble.freq = 1800.0f;
    rumble.gain = 0.25f;
    rumble.highPassHz = 120.0f;
    rumble.lowPassHz = 900.0f;
    rumble.vibratoHz = 0.0f;
    rumble.vibratoSemitones = 0.0f;
    rumble.seed = 152;
    AddTone(stream, rumble);

    Buffer out(kSeconds, true);
    const std::size_t n = out.samples.size();
    const std::size_t fold = stream.samples.size() - n;
    for (std::size_t i = 0; i < n; ++i) {
        float v = stream.samples[i];
        if (i < fold) {
            const float w = float(i) / float(fold);
            v = v * w + stream.samples[n + i] * (1.0f - w);
        }
        // A short dip of the valve's flutter sits on the seam, where bright noise would click.
        const float t = float(i) / float(kSampleRate);
        const float edge = std::min(t, kSeconds - t) / kDipSeconds;
        out.samples[i] = v * (1.0f - kDipDepth * std::exp(-edge * edge));
    }
    return out;
}

}  // namespace brakko::synth
