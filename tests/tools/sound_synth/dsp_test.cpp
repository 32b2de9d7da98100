#include "tools/sound_synth/dsp.h"

#include <gtest/gtest.h>

#include <cmath>

namespace brakko::synth {
namespace {

float Energy(const Buffer& b, size_t from, size_t to) {
    float e = 0.0f;
    for (size_t i = from; i < to; ++i) {
        e += b.samples[i] * b.samples[i];
    }
    return e;
}

// A note started near the end of a loop must ring on at its start; a one-shot drops it.
TEST(LoopBuffers, NotesAndEchoesCrossingTheEndWrapToTheStart) {
    for (bool wraps : {true, false}) {
        Buffer b(1.0f, wraps);
        Tone t;
        t.start = 0.9f;
        t.hold = 0.2f;
        t.env = {0.001f, 0.01f, 1.0f, 0.01f};
        AddTone(b, t);
        const size_t early = size_t(0.05f * kSampleRate);
        EXPECT_EQ(Energy(b, 0, early) > 1.0f, wraps) << "tone, wraps " << wraps;

        Buffer click(1.0f, wraps);
        click.samples[click.samples.size() - 10] = 1.0f;
        Echo(click, 0.2f, 0.5f, 1.0f);
        const size_t echoAt = size_t(0.2f * kSampleRate) - 10;
        EXPECT_EQ(std::fabs(click.samples[echoAt]) > 0.5f, wraps) << "echo, wraps " << wraps;
    }
}

// Reverb and filters run around a loop: processing a rotated loop gives the rotated result.
TEST(LoopBuffers, ProcessingCommutesWithRotation) {
    Buffer a(0.5f, true);
    Rng rng(3);
    for (float& s : a.samples) {
        s = 0.3f * rng.Bipolar();
    }
    Buffer b = a;
    const size_t shift = 4000;
    std::rotate(b.samples.begin(), b.samples.begin() + long(shift), b.samples.end());
    for (Buffer* x : {&a, &b}) {
        Reverb(*x, 0.5f, 0.5f);
        LowPass(*x, 2000.0f);
        Echo(*x, 0.1f, 0.4f, 0.5f);
    }
    std::rotate(a.samples.begin(), a.samples.begin() + long(shift), a.samples.end());
    float worst = 0.0f;
    for (size_t i = 0; i < a.samples.size(); ++i) {
        worst = std::max(worst, std::fabs(a.samples[i] - b.samples[i]));
    }
    EXPECT_LT(worst, 1e-3f);
}

}  // namespace
}  // namespace brakko::synth
