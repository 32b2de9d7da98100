// Each beat is a push of air (low band-passed noise that swells and dies away) over a soft thump
// of the downstroke; both beats fall silent before the loop's end, so the loop has no seam.
#include "tools/sound_synth/clips_boss_wings.h"

namespace brakko::synth {

Buffer RenderDragonWings() {
    constexpr float kSeconds = 1.0f;
    constexpr float kBeat = 0.5f;
    Buffer out(kSeconds, true);
    for (int beat = 0; beat < 2; ++beat) {
        const float start = 0.04f + beat * kBeat;
        Tone air;
        air.wave = Wave::Noise;
        air.start = start;
        air.hold = 0.22f;
        air.freq = kSampleRate;  // a new value every sample: white noise
        air.gain = 0.5f;
        air.highPassHz = 140.0f;
        air.lowPassHz = 900.0f;
        air.lowPassEndHz = 500.0f;  // the stroke darkens as it ends
        air.env = {0.12f, 0.08f, 0.7f, 0.2f};
        air.seed = 301 + uint32_t(beat);
        AddTone(out, air);
        Tone thump;
        thump.wave = Wave::Sine;
        thump.start = start + 0.1f;
        thump.hold = 0.05f;
        thump.freq = 70.0f;
        thump.freqEnd = 45.0f;
        thump.gain = 0.35f;
        thump.env = {0.01f, 0.06f, 0.4f, 0.12f};
        AddTone(out, thump);
    }
    return out;
}

}  // namespace brakko::synth
