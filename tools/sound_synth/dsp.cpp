/*
 * Builds sound in two stages: AddTone writes notes sample by sample into a Buffer, and the
 * whole-buffer effects then rework what has been mixed there. Each filter, echo and reverb takes a
 * dry copy of a channel from EachChannel and lets RunAround drive its recursion, storing output on
 * the last lap alone. The warm-up laps of a wrapping buffer therefore read the same input as the
 * final one. The wraps flag decides both where Buffer::Add puts samples outside the range and
 * whether effects get those extra laps, so it has to be right before anything is added.
 */
#include "tools/sound_synth/dsp.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

namespace brakko::synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;

float Lerp(float a, float b, float k) {
    return a + (b - a) * k;
}

// Exponential sweep from a to b (b == 0 keeps a), k in [0, 1].
float Sweep(float a, float b, float k) {
    // The power needs a positive ratio, so a start of zero or less is returned unchanged too.
    // Equal steps of k multiply by equal factors: 1000 to 4000 Hz passes 2000 Hz at k = 0.5.
    if (b <= 0.0f || a <= 0.0f) {
        return a;
    }
    return a * std::pow(b / a, k);
}

// Coefficient of a one-pole low pass with the given cutoff.
float OnePoleCoefficient(float cutoffHz) {
    // The clamp holds the coefficient between 0 and about 0.954, so a zero or huge cutoff cannot
    // upset the recursion, and one minus the coefficient stays a valid feedback for SettleSamples.
    const float hz = std::clamp(cutoffHz, 1.0f, 0.49f * kSampleRate);
    return 1.0f - float(std::exp(-kTwoPi * hz / kSampleRate));
}

// Samples until a recursion with `feedback` per `period` samples falls below -80 dB.
size_t SettleSamples(float feedback, size_t period) {
    if (feedback <= 0.0f) {
        return period;
    }
    // Solves feedback^m = 1e-4 for m and rounds up: a feedback of 0.5 gives 13.3, hence 14
    // periods. The feedback must be below 1, since the logarithm in the divisor is zero there.
    return period * size_t(std::ceil(std::log(1e-4f) / std::log(feedback)));
}

// Runs `step(i, last)` over every sample of a channel `n` long. A wrapping buffer first gets
// warm-up laps covering `settle` samples, so the state at its start is the one its end leaves
// behind.
template <typename Step>
void RunAround(size_t n, bool wraps, size_t settle, Step step) {
    // Rounds the warm-up up to whole laps: n = 1000 with settle = 2500 runs 3 warm-up laps and
    // then the last one. Without wrapping there is a single lap, which starts from silence.
    const int laps = wraps ? 1 + int((settle + n - 1) / n) : 1;
    for (int lap = 0; lap < laps; ++lap) {
        const bool last = lap == laps - 1;
        for (size_t i = 0; i < n; ++i) {
            step(i, last);
        }
    }
}

// Calls `process(channel, index)` for the mono channel, or the left (0) and right (1).
template <typename Process>
void EachChannel(Buffer& buffer, Process process) {
    process(buffer.samples, 0);
    if (buffer.IsStereo()) {
        process(buffer.right, 1);
    }
}

// A delay length given at 22.05 kHz, kept in time at the synthesis rate.
size_t AtRate(size_t samplesAt22k) {
    // For example, 558 samples become 1215 at 48 kHz.
    return size_t(std::lround(double(samplesAt22k) * kSampleRate / 22050.0));
}

}  // namespace

Buffer::Buffer(float seconds, bool wrapsAround)
    : samples(size_t(std::lround(seconds * kSampleRate)), 0.0f), wraps(wrapsAround) {
    assert(seconds > 0.0f);
}

void Buffer::Add(int64_t index, float v) {
    const int64_t n = int64_t(samples.size());
    if (wraps) {
        // The remainder takes the sign of the index, so -1 stays -1 and adding n turns it into the
        // last sample.
        index %= n;
        if (index < 0) {
            index += n;
        }
    } else if (index < 0 || index >= n) {
        return;
    }
    samples[size_t(index)] += v;
}

void Buffer::Mix(const Buffer& other, float gain) {
    assert(other.samples.size() == samples.size());
    assert(IsStereo() || !other.IsStereo());
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] += gain * other.samples[i];
    }
    if (IsStereo()) {
        const std::vector<float>& from = other.IsStereo() ? other.right : other.samples;
        for (size_t i = 0; i < right.size(); ++i) {
            right[i] += gain * from[i];
        }
    }
}

void Buffer::MakeStereo() {
    if (!IsStereo()) {
        right = samples;
    }
}

void Buffer::MixPanned(const Buffer& other, float gain, float pan) {
    assert(other.samples.size() == samples.size() && !other.IsStereo());
    MakeStereo();
    // Maps pan to an angle from 0 to a quarter turn. The factor sqrt(2) makes both gains equal to
    // `gain` in the centre, while a hard pan gives 1.41 times `gain` on one side and nothing on
    // the other; the sum of their squares is the same at every pan.
    const double angle = (double(std::clamp(pan, -1.0f, 1.0f)) + 1.0) * kTwoPi / 8.0;
    const float left = gain * float(std::cos(angle) * std::sqrt(2.0));
    const float rightGain = gain * float(std::sin(angle) * std::sqrt(2.0));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] += left * other.samples[i];
        right[i] += rightGain * other.samples[i];
    }
}

uint32_t Rng::Next() {
    // A zero state would stay zero through these shifts, which is why the constructor replaces a
    // zero seed.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

float Rng::Unit() {
    // Keeps the top 24 bits, which a float holds exactly, so the result cannot round up to 1.
    return float(Next() >> 8) * (1.0f / 16777216.0f);
}

float Rng::Bipolar() {
    return 2.0f * Unit() - 1.0f;
}

int Rng::Below(int count) {
    assert(count > 0);
    return int(Next() % uint32_t(count));
}

float EnvelopeAt(const Envelope& env, float t, float hold) {
    // Level while the note is held. Each division sits behind a strict comparison, so an attack or
    // decay of zero skips its stage instead of dividing by zero.
    auto held = [&env](float time) {
        if (time < env.attack) {
            return time / env.attack;
        }
        if (time < env.attack + env.decay) {
            return Lerp(1.0f, env.sustain, (time - env.attack) / env.decay);
        }
        return env.sustain;
    };
    if (t < 0.0f) {
        return 0.0f;
    }
    if (t < hold) {
        return held(t);
    }
    if (env.release <= 0.0f || t >= hold + env.release) {
        return 0.0f;
    }
    // The release falls from the level reached at `hold`, not from the sustain level. With an
    // attack of 0.05 s and a hold of 0.02 s it starts at 0.4, so a short note does not jump.
    return held(hold) * (1.0f - (t - hold) / env.release);
}

float NoteHz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

void AddTone(Buffer& out, const Tone& tone) {
    assert(tone.hold > 0.0f && tone.freq > 0.0f);
    const int64_t first = std::lround(tone.start * kSampleRate);
    // The release comes on top of the hold, so a note needs room for both; what runs past the end
    // is dropped or wrapped by Buffer::Add.
    const int64_t count = std::lround((tone.hold + tone.env.release) * kSampleRate);
    Rng rng(tone.seed);
    double phase = 0.0;
    float noise = rng.Bipolar();
    float low = 0.0f;
    float highState = 0.0f;
    for (int64_t i = 0; i < count; ++i) {
        const float t = float(i) / kSampleRate;
        // Stops at 1 when the hold ends, so pitch and cutoffs rest on their end values during the
        // release.
        const float k = std::min(t / tone.hold, 1.0f);
        float hz = Sweep(tone.freq, tone.freqEnd, k);
        if (tone.vibratoSemitones > 0.0f) {
            const float bend = tone.vibratoSemitones * float(std::sin(kTwoPi * tone.vibratoHz * t));
            hz *= std::pow(2.0f, bend / 12.0f);
        }
        // The phase is accumulated from the current frequency rather than computed from t, so
        // sweeps and vibrato bend the pitch without jumps in the waveform.
        phase += double(hz) / kSampleRate;
        const bool wrapped = phase >= 1.0;
        phase -= std::floor(phase);
        const float p = float(phase);
        float s = 0.0f;
        switch (tone.wave) {
            case Wave::Sine:
                s = float(std::sin(kTwoPi * p));
                break;
            case Wave::Square:
                s = p < tone.duty ? 1.0f : -1.0f;
                break;
            case Wave::Saw:
                s = 2.0f * p - 1.0f;
                break;
            case Wave::Triangle:
                s = 1.0f - 4.0f * std::fabs(p - 0.5f);
                break;
            case Wave::Noise:
                // A new random value is drawn once per cycle and held in between: at 8000 Hz each
                // lasts about 6 samples, and from the sample rate upwards every sample gets its
                // own.
                if (wrapped || hz >= kSampleRate) {
                    noise = rng.Bipolar();
                }
                s = noise;
                break;
        }
        if (tone.lowPassHz > 0.0f) {
            low += OnePoleCoefficient(Sweep(tone.lowPassHz, tone.lowPassEndHz, k)) * (s - low);
            s = low;
        }
        // The high pass subtracts a low-passed copy of the signal, and it works on what the low
        // pass above has left.
        if (tone.highPassHz > 0.0f) {
            highState +=
                OnePoleCoefficient(Sweep(tone.highPassHz, tone.highPassEndHz, k)) * (s - highState);
            s -= highState;
        }
        // The envelope comes after the filters, so whatever they still hold is faded out with the
        // note.
        out.Add(first + i, s * tone.gain * EnvelopeAt(tone.env, t, tone.hold));
    }
}

void LowPass(Buffer& buffer, float cutoffHz) {
    const float a = OnePoleCoefficient(cutoffHz);
    EachChannel(buffer, [&](std::vector<float>& x, int) {
        const std::vector<float> dry = x;
        float state = 0.0f;
        // The state keeps 1 - a of itself per sample, which makes that the feedback, with a period
        // of one sample.
        RunAround(x.size(), buffer.wraps, SettleSamples(1.0f - a, 1), [&](size_t i, bool last) {
            state += a * (dry[i] - state);
            if (last) {
                x[i] = state;
            }
        });
    });
}

void HighPass(Buffer& buffer, float cutoffHz) {
    const float a = OnePoleCoefficient(cutoffHz);
    EachChannel(buffer, [&](std::vector<float>& x, int) {
        const std::vector<float> dry = x;
        float state = 0.0f;
        RunAround(x.size(), buffer.wraps, SettleSamples(1.0f - a, 1), [&](size_t i, bool last) {
            state += a * (dry[i] - state);
            if (last) {
                x[i] = dry[i] - state;
            }
        });
    });
}

void Echo(Buffer& buffer, float delaySeconds, float feedback, float mix) {
    assert(feedback >= 0.0f && feedback < 1.0f);
    const size_t n = buffer.samples.size();
    const size_t delay = size_t(std::lround(delaySeconds * kSampleRate));
    assert(delay > 0);
    EachChannel(buffer, [&](std::vector<float>& x, int) {
        const std::vector<float> dry = x;
        std::vector<float> line(n, 0.0f);  // the delayed signal at each sample
        // The first repeat arrives at full level and `feedback` scales the later ones. With no
        // feedback, SettleSamples still asks for one delay length, enough to carry the end of a
        // loop into its start.
        RunAround(n, buffer.wraps, SettleSamples(feedback, delay), [&](size_t i, bool last) {
            float back = 0.0f;
            if (i >= delay) {
                back = dry[i - delay] + feedback * line[i - delay];
            } else if (buffer.wraps) {
                // Steps back across the seam, also for a delay longer than the buffer: n = 100,
                // delay = 130 and i = 10 give 80. Reducing the delay first keeps the unsigned
                // subtraction from going below zero.
                const size_t j = n - delay % n + i;
                back = dry[j % n] + feedback * line[j % n];
            }
            line[i] = back;
            if (last) {
                x[i] = dry[i] + mix * back;
            }
        });
    });
}

void Reverb(Buffer& buffer, float size, float mix) {
    // Freeverb's comb and all-pass lengths (given here at 22.05 kHz), with its stereo spread
    // on the right channel.
    constexpr std::array<size_t, 4> kCombs = {558, 594, 638, 678};
    constexpr std::array<size_t, 2> kAllPasses = {278, 113};
    constexpr size_t kSpread = 12;
    // Size 0 to 1 maps to a feedback of 0.70 to 0.96, so the tail still dies away at the largest
    // size.
    const float feedback = 0.70f + 0.26f * std::clamp(size, 0.0f, 1.0f);
    constexpr float kDamp = 0.3f;
    EachChannel(buffer, [&](std::vector<float>& x, int channel) {
        const size_t spread = channel == 1 ? kSpread : 0;
        const std::vector<float> dry = x;
        std::array<std::vector<float>, 4> comb;
        std::array<size_t, 4> combAt{};
        std::array<float, 4> combLow{};
        for (size_t c = 0; c < comb.size(); ++c) {
            comb[c].assign(AtRate(kCombs[c] + spread), 0.0f);
        }
        std::array<std::vector<float>, 2> pass;
        std::array<size_t, 2> passAt{};
        for (size_t p = 0; p < pass.size(); ++p) {
            pass[p].assign(AtRate(kAllPasses[p] + spread), 0.0f);
        }
        // The last comb is the longest and so the slowest to settle. At size 1 this is 226 rounds
        // of 1476 samples, nearly 7 seconds of warm-up for a loop.
        const size_t settle = SettleSamples(feedback, comb.back().size());
        RunAround(x.size(), buffer.wraps, settle, [&](size_t i, bool last) {
            // A quarter for each of the four combs, whose outputs are summed.
            const float in = dry[i] * 0.25f;
            float wet = 0.0f;
            for (size_t c = 0; c < comb.size(); ++c) {
                const float y = comb[c][combAt[c]];
                // This low pass sits inside the feedback loop, so high frequencies lose more on
                // each round and the tail grows duller.
                combLow[c] = y * (1.0f - kDamp) + combLow[c] * kDamp;
                comb[c][combAt[c]] = in + combLow[c] * feedback;
                combAt[c] = (combAt[c] + 1) % comb[c].size();
                wet += y;
            }
            for (size_t p = 0; p < pass.size(); ++p) {
                const float stored = pass[p][passAt[p]];
                // The all-passes run in series, each feeding the next, and smear the comb echoes.
                const float y = stored - wet;
                pass[p][passAt[p]] = wet + stored * 0.5f;
                passAt[p] = (passAt[p] + 1) % pass[p].size();
                wet = y;
            }
            if (last) {
                // Even at a mix of 1, half of the dry signal remains.
                x[i] = dry[i] * (1.0f - 0.5f * mix) + wet * mix;
            }
        });
    });
}

void StereoRoom(Buffer& buffer, float size, float mix) {
    buffer.MakeStereo();
    Reverb(buffer, size, mix);
}

void Normalize(Buffer& buffer, float peak) {
    assert(peak > 0.0f && peak < 1.0f);
    // One peak is taken over both channels before scaling, so the stereo balance is kept.
    float largest = 0.0f;
    EachChannel(buffer, [&](std::vector<float>& x, int) {
        for (float s : x) {
            largest = std::max(largest, std::fabs(s));
        }
    });
    if (largest > 0.0f) {
        Scale(buffer, peak / largest);
    }
}

void Scale(Buffer& buffer, float gain) {
    EachChannel(buffer, [&](std::vector<float>& x, int) {
        for (float& s : x) {
            s *= gain;
        }
    });
}

void FadeOut(Buffer& buffer, float seconds) {
    const size_t n = buffer.samples.size();
    // A fade longer than the buffer is cut to its length, which keeps n - 1 - i in range below.
    const size_t count = std::min(n, size_t(std::lround(seconds * kSampleRate)));
    if (count == 0) {
        return;
    }
    EachChannel(buffer, [&](std::vector<float>& x, int) {
        for (size_t i = 0; i < count; ++i) {
            // i samples before the end: gain 0 at the last sample, 1 where the fade begins.
            const double c = std::sin(0.25 * kTwoPi * double(i) / double(count));
            x[n - 1 - i] *= float(c * c);
        }
    });
}

}  // namespace brakko::synth
