/*
 * Brings finished buffers to their playback level, using measurements that average the power of
 * both channels. One-shots are faded, then pushed towards a common loudness by alternating Scale
 * and Limit, with MomentaryLoudnessDb measuring before each correction. Loops get a single gain to
 * a chosen peak, because a fade or a moving gain could make their seam audible.
 */
#include "tools/sound_synth/master.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

namespace brakko::synth {
namespace {

constexpr float kSilenceDb = -120.0f;

float ToDb(double power) {
    // Power is amplitude squared, hence 10 and not 20. The threshold 1e-12 is exactly -120 dB, so
    // the floor joins the curve without a step.
    return power > 1e-12 ? float(10.0 * std::log10(power)) : kSilenceDb;
}

// Mean square of both channels at each sample (the mono channel counts for both).
std::vector<double> FramePower(const Buffer& buffer) {
    const std::vector<float>& right = buffer.IsStereo() ? buffer.right : buffer.samples;
    std::vector<double> power(buffer.samples.size());
    for (size_t i = 0; i < power.size(); ++i) {
        power[i] =
            0.5 * (double(buffer.samples[i]) * buffer.samples[i] + double(right[i]) * right[i]);
    }
    return power;
}

}  // namespace

float RmsDb(const Buffer& buffer, size_t from, size_t to) {
    // An end past the buffer is cut back, and an empty range counts as silence instead of dividing
    // by zero.
    to = std::min(to, buffer.samples.size());
    if (from >= to) {
        return kSilenceDb;
    }
    const std::vector<double> power = FramePower(buffer);
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) {
        sum += power[i];
    }
    return ToDb(sum / double(to - from));
}

float MomentaryLoudnessDb(const Buffer& buffer) {
    Buffer weighted = buffer;
    // The copy is measured as a one-shot, so its high pass runs once from silence without warm-up
    // laps.
    weighted.wraps = false;
    HighPass(weighted, 100.0f);
    const std::vector<double> power = FramePower(weighted);
    // Windows of 4800 samples (100 ms) move on by 480 (10 ms).
    const size_t window = size_t(kSampleRate / 10);
    const size_t hop = window / 10;
    // prefix[i] is the summed power before sample i, so any window costs one subtraction.
    std::vector<double> prefix(power.size() + 1, 0.0);
    for (size_t i = 0; i < power.size(); ++i) {
        prefix[i + 1] = prefix[i] + power[i];
    }
    double loudest = 0.0;
    for (size_t at = 0;; at += hop) {
        const size_t end = std::min(at + window, power.size());
        // Divides by the full window even when fewer samples are left: a 50 ms clip reads 3 dB
        // lower than the same sound lasting 100 ms.
        loudest = std::max(loudest, (prefix[end] - prefix[at]) / double(window));
        if (end == power.size()) {
            break;
        }
    }
    return ToDb(loudest);
}

float FadeSecondsFor(float clipSeconds) {
    // A fifth of the clip: 0.08 s fades over 16 ms, and 1.5 s or more over 0.3 s.
    return std::clamp(0.2f * clipSeconds, 0.01f, 0.3f);
}

void Limit(Buffer& buffer, float ceiling) {
    assert(ceiling > 0.0f);
    const size_t n = buffer.samples.size();
    const std::vector<float>& right = buffer.IsStereo() ? buffer.right : buffer.samples;
    // The gain each sample needs, then ramps: down ahead of a peak, up after it.
    std::vector<float> gain(n, 1.0f);
    for (size_t i = 0; i < n; ++i) {
        const float level = std::max(std::fabs(buffer.samples[i]), std::fabs(right[i]));
        if (level > ceiling) {
            gain[i] = ceiling / level;
        }
    }
    // Largest gain change per sample: a full swing takes 96 samples down and 3840 up. A peak at
    // twice the ceiling needs 0.5, so the gain starts falling 1 ms ahead and is back after 40 ms.
    const float attackStep = 1.0f / (0.002f * kSampleRate);
    const float releaseStep = 1.0f / (0.08f * kSampleRate);
    // Runs backwards so that the dip spreads ahead of its peak. Both passes only lower gains, so
    // no sample ends up above the gain it needs.
    for (size_t i = n - 1; i-- > 0;) {
        gain[i] = std::min(gain[i], gain[i + 1] + attackStep);
    }
    for (size_t i = 1; i < n; ++i) {
        gain[i] = std::min(gain[i], gain[i - 1] + releaseStep);
    }
    buffer.MakeStereo();
    // Both channels share one gain, so limiting does not shift the stereo image.
    for (size_t i = 0; i < n; ++i) {
        buffer.samples[i] *= gain[i];
        buffer.right[i] *= gain[i];
    }
}

void MasterOneShot(Buffer& buffer) {
    assert(!buffer.wraps);
    buffer.MakeStereo();
    // Fading comes before measuring, so the loudness is that of the clip as it will be heard.
    FadeOut(buffer, FadeSecondsFor(buffer.Seconds()));
    // Gain to the loudness, limit, and again: limiting takes a little loudness off the peaks.
    for (int pass = 0; pass < 4; ++pass) {
        const float loudness = MomentaryLoudnessDb(buffer);
        const float off = kOneShotLoudnessDb - loudness;
        // Silence stops here too; otherwise the gain would be computed from the -120 dB floor.
        if (std::fabs(off) < 0.1f || loudness <= kSilenceDb) {
            break;
        }
        Scale(buffer, std::pow(10.0f, off / 20.0f));
        Limit(buffer, kPeakCeiling);
    }
}

void MasterLoop(Buffer& buffer, float peak) {
    // With its peak below the ceiling, a loop needs no limiter.
    assert(buffer.wraps && peak < kPeakCeiling);
    buffer.MakeStereo();
    Normalize(buffer, peak);
}

}  // namespace brakko::synth
