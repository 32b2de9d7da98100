// Sound building blocks: a sample buffer (mono, or stereo once a right channel is filled),
// oscillators with envelopes and sweeps, one-pole filters, echo and reverb. Everything is
// deterministic: noise comes from seeded generators and no state outlives a call. A buffer that
// wraps is a loop: writes past its end land at its start, and echo and reverb run around it, so
// its last sample flows into its first.
#pragma once

#include <cstdint>
#include <vector>

namespace brakko::synth {

// Hz; the rate the game opens its audio device at, so clips load with no conversion.
constexpr int kSampleRate = 48000;

struct Buffer {
    std::vector<float> samples;  // the mono mix, or the left channel of a stereo buffer; [-1, 1]
    std::vector<float> right;    // empty while mono; as long as `samples` once stereo
    bool wraps = false;

    Buffer(float seconds, bool wrapsAround);
    float Seconds() const { return float(samples.size()) / kSampleRate; }
    bool IsStereo() const { return !right.empty(); }
    // Adds v at `index` of the mono (or left) channel; outside the buffer it is dropped, or
    // wrapped when the buffer wraps.
    void Add(int64_t index, float v);
    // Adds every sample of `other` (same length) scaled by `gain`, channel by channel; a mono
    // `other` goes to both channels of a stereo buffer. A mono buffer takes only mono.
    void Mix(const Buffer& other, float gain);
    // Turns a mono buffer into a centred stereo one (both channels the mono mix).
    void MakeStereo();
    // Adds the mono `other` (same length) at `pan` (-1 left, 0 centre, 1 right) with equal
    // power; the buffer becomes stereo first.
    void MixPanned(const Buffer& other, float gain, float pan);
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

// Whole-buffer processing; every channel of a stereo buffer is processed alike.
void LowPass(Buffer& buffer, float cutoffHz);
void HighPass(Buffer& buffer, float cutoffHz);
// Feedback delay: out = dry + mix * delayed, each repeat scaled by `feedback` (< 1).
void Echo(Buffer& buffer, float delaySeconds, float feedback, float mix);
// Small Schroeder room: four damped combs and two all-passes. size 0..1, mix 0..1. The right
// channel of a stereo buffer gets slightly longer combs, so the two tails differ and the room
// sounds wide; `StereoRoom` makes a mono buffer stereo first, then adds the room.
void Reverb(Buffer& buffer, float size, float mix);
void StereoRoom(Buffer& buffer, float size, float mix);
// Scales so the largest magnitude over all channels is `peak` (0 < peak < 1); silence stays
// silence.
void Normalize(Buffer& buffer, float peak);
// Multiplies every channel by `gain`.
void Scale(Buffer& buffer, float gain);
// Fade to zero over the last `seconds` along a squared cosine (slow at first, then quickly
// quieter, with no corner at either end), so a one-shot never ends on a step or a cut.
void FadeOut(Buffer& buffer, float seconds);

}  // namespace brakko::synth
