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
    if (b <= 0.0f || a <= 0.0f) {
        return a;
    }
    return a * std::pow(b / a, k);
}

// Coefficient of a one-pole low pass with the given cutoff.
float OnePoleCoefficient(float cutoffHz) {
    const float hz = std::clamp(cutoffHz, 1.0f, 0.49f * kSampleRate);
    return 1.0f - float(std::exp(-kTwoPi * hz / kSampleRate));
}

// Samples until a recursion with `feedback` per `period` samples falls below -80 dB.
size_t SettleSamples(float feedback, size_t period) {
    if (feedback <= 0.0f) {
        return period;
    }
    return period * size_t(std::ceil(std::log(1e-4f) / std::log(feedback)));
}

// Runs `step(i, last)` over every sample. A wrapping buffer first gets warm-up laps covering
// `settle` samples, so the state at its start is the one its end leaves behind.
template <typename Step>
void RunAround(Buffer& buffer, size_t settle, Step step) {
    const size_t n = buffer.samples.size();
    const int laps = buffer.wraps ? 1 + int((settle + n - 1) / n) : 1;
    for (int lap = 0; lap < laps; ++lap) {
        const bool last = lap == laps - 1;
        for (size_t i = 0; i < buffer.samples.size(); ++i) {
            step(i, last);
        }
    }
}

}  // namespace

Buffer::Buffer(float seconds, bool wrapsAround)
    : samples(size_t(std::lround(seconds * kSampleRate)), 0.0f), wraps(wrapsAround) {
    assert(seconds > 0.0f);
}

void Buffer::Add(int64_t index, float v) {
    const int64_t n = int64_t(samples.size());
    if (wraps) {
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
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] += gain * other.samples[i];
    }
}

uint32_t Rng::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

float Rng::Unit() {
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
    return held(hold) * (1.0f - (t - hold) / env.release);
}

float NoteHz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

void AddTone(Buffer& out, const Tone& tone) {
    assert(tone.hold > 0.0f && tone.freq > 0.0f);
    const int64_t first = std::lround(tone.start * kSampleRate);
    const int64_t count = std::lround((tone.hold + tone.env.release) * kSampleRate);
    Rng rng(tone.seed);
    double phase = 0.0;
    float noise = rng.Bipolar();
    float low = 0.0f;
    float highState = 0.0f;
    for (int64_t i = 0; i < count; ++i) {
        const float t = float(i) / kSampleRate;
        const float k = std::min(t / tone.hold, 1.0f);
        float hz = Sweep(tone.freq, tone.freqEnd, k);
        if (tone.vibratoSemitones > 0.0f) {
            const float bend = tone.vibratoSemitones * float(std::sin(kTwoPi * tone.vibratoHz * t));
            hz *= std::pow(2.0f, bend / 12.0f);
        }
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
        if (tone.highPassHz > 0.0f) {
            highState +=
                OnePoleCoefficient(Sweep(tone.highPassHz, tone.highPassEndHz, k)) * (s - highState);
            s -= highState;
        }
        out.Add(first + i, s * tone.gain * EnvelopeAt(tone.env, t, tone.hold));
    }
}

void LowPass(Buffer& buffer, float cutoffHz) {
    const float a = OnePoleCoefficient(cutoffHz);
    std::vector<float> dry = buffer.samples;
    float state = 0.0f;
    RunAround(buffer, SettleSamples(1.0f - a, 1), [&](size_t i, bool last) {
        state += a * (dry[i] - state);
        if (last) {
            buffer.samples[i] = state;
        }
    });
}

void Echo(Buffer& buffer, float delaySeconds, float feedback, float mix) {
    assert(feedback >= 0.0f && feedback < 1.0f);
    const size_t n = buffer.samples.size();
    const size_t delay = size_t(std::lround(delaySeconds * kSampleRate));
    assert(delay > 0);
    std::vector<float> dry = buffer.samples;
    std::vector<float> line(n, 0.0f);  // the delayed signal at each sample
    RunAround(buffer, SettleSamples(feedback, delay), [&](size_t i, bool last) {
        float back = 0.0f;
        if (i >= delay) {
            back = dry[i - delay] + feedback * line[i - delay];
        } else if (buffer.wraps) {
            const size_t j = n - delay % n + i;
            back = dry[j % n] + feedback * line[j % n];
        }
        line[i] = back;
        if (last) {
            buffer.samples[i] = dry[i] + mix * back;
        }
    });
}

void Reverb(Buffer& buffer, float size, float mix) {
    // Classic Freeverb lengths, halved for the lower sample rate.
    constexpr std::array<size_t, 4> kCombs = {558, 594, 638, 678};
    constexpr std::array<size_t, 2> kAllPasses = {278, 113};
    const float feedback = 0.70f + 0.26f * std::clamp(size, 0.0f, 1.0f);
    constexpr float kDamp = 0.3f;
    std::vector<float> dry = buffer.samples;
    std::array<std::vector<float>, 4> comb;
    std::array<size_t, 4> combAt{};
    std::array<float, 4> combLow{};
    for (size_t c = 0; c < comb.size(); ++c) {
        comb[c].assign(kCombs[c], 0.0f);
    }
    std::array<std::vector<float>, 2> pass;
    std::array<size_t, 2> passAt{};
    for (size_t p = 0; p < pass.size(); ++p) {
        pass[p].assign(kAllPasses[p], 0.0f);
    }
    RunAround(buffer, SettleSamples(feedback, kCombs.back()), [&](size_t i, bool last) {
        const float in = dry[i] * 0.25f;
        float wet = 0.0f;
        for (size_t c = 0; c < comb.size(); ++c) {
            const float y = comb[c][combAt[c]];
            combLow[c] = y * (1.0f - kDamp) + combLow[c] * kDamp;
            comb[c][combAt[c]] = in + combLow[c] * feedback;
            combAt[c] = (combAt[c] + 1) % comb[c].size();
            wet += y;
        }
        for (size_t p = 0; p < pass.size(); ++p) {
            const float stored = pass[p][passAt[p]];
            const float y = stored - wet;
            pass[p][passAt[p]] = wet + stored * 0.5f;
            passAt[p] = (passAt[p] + 1) % pass[p].size();
            wet = y;
        }
        if (last) {
            buffer.samples[i] = dry[i] * (1.0f - 0.5f * mix) + wet * mix;
        }
    });
}

void Normalize(Buffer& buffer, float peak) {
    assert(peak > 0.0f && peak < 1.0f);
    float largest = 0.0f;
    for (float s : buffer.samples) {
        largest = std::max(largest, std::fabs(s));
    }
    if (largest <= 0.0f) {
        return;
    }
    const float gain = peak / largest;
    for (float& s : buffer.samples) {
        s *= gain;
    }
}

void FadeOut(Buffer& buffer, float seconds) {
    const size_t n = buffer.samples.size();
    const size_t count = std::min(n, size_t(std::lround(seconds * kSampleRate)));
    for (size_t i = 0; i < count; ++i) {
        buffer.samples[n - 1 - i] *= float(i) / float(count);
    }
}

}  // namespace brakko::synth
