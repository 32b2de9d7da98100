// Sound building blocks: a mono sample buffer, oscillators with envelopes and sweeps, one-pole
// filters, echo and reverb. Everything is deterministic: noise comes from seeded generators and
// no state outlives a call. A buffer that wraps is a loop: writes past its end land at its
// start, and echo and reverb run around it, so its last sample flows into its first.
#pragma once

#include <cstdint>
#include <vector>

namespace brakko::synth {

constexpr int kSampleRate = 22050;  // Hz; enough for game effects and keeps the files small

struct Buffer {
    std::vector<float> samples;  // full scale is [-1, 1]
    bool wraps = false;

    Buffer(float seconds, bool wrapsAround);
    float Seconds() const { return float(samples.size()) / kSampleRate; }
    // Adds v at `index`; outside the buffer it is dropped, or wrapped when the buffer wraps.
    void Add(int64_t index, float v);
    // Adds every sample of `other` (same length) scaled by `gain`.
    void Mix(const Buffer& other, float gain);
};

// Small xorshift generator; the same seed gives the same numbers on every platform.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    uint32_t Next();
    float Bipolar();       // [-1, 1)
    float Unit();          // [0, 1)
    int Below(int count);  // [0, count), count > 0

private:
    uint32_t state_;
};

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Linear attack, decay to sustain while held, then linear release; times in seconds.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;  // 0..1
    float release = 0.05f;
};

// Gain of `env` at `t` seconds after the note starts, for a note held `hold` seconds.
float EnvelopeAt(const Envelope& env, float t, float hold);

// One note. Pitch and filter cutoffs sweep exponentially from their start to end values over
// the hold time; an end value of 0 keeps the start value.
struct Tone {
    Wave wave = Wave::Square;
    float start = 0.0f;    // s from the buffer's start
    float hold = 0.1f;     // s before the release begins
    float freq = 440.0f;   // Hz; for noise, how often a new random value is drawn
    float freqEnd = 0.0f;  // Hz
    float gain = 0.5f;     // peak amplitude before mixing
    float duty = 0.5f;     // square only, 0..1
    float vibratoHz = 0.0f;
    float vibratoSemitones = 0.0f;
    float lowPassHz = 0.0f;  // 0: no low pass
    float lowPassEndHz = 0.0f;
    float highPassHz = 0.0f;  // 0: no high pass
    float highPassEndHz = 0.0f;
    Envelope env;
    uint32_t seed = 1;  // noise only
};

void AddTone(Buffer& out, const Tone& tone);

// MIDI note number to Hz (69 is A4 = 440 Hz).
float NoteHz(float midi);

// Whole-buffer processing.
void LowPass(Buffer& buffer, float cutoffHz);
// Feedback delay: out = dry + mix * delayed, each repeat scaled by `feedback` (< 1).
void Echo(Buffer& buffer, float delaySeconds, float feedback, float mix);
// Small Schroeder room: four damped combs and two all-passes. size 0..1, mix 0..1.
void Reverb(Buffer& buffer, float size, float mix);
// Scales so the largest magnitude is `peak` (0 < peak < 1); silence stays silence.
void Normalize(Buffer& buffer, float peak);
// Linear fade to zero over the last `seconds`, so a one-shot never ends on a step.
void FadeOut(Buffer& buffer, float seconds);

}  // namespace brakko::synth
