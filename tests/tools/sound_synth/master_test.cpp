// Mastering on small known signals: the loudness measure reads a sine right and counts a short
// burst as followed by silence, and a one-shot of any shape comes out at the common loudness,
// under the ceiling and faded out.
#include "tools/sound_synth/master.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tools/sound_synth/speech.h"

namespace brakko::synth {
namespace {

Buffer Sine(float seconds, float hz, float amplitude) {
    Buffer b(seconds, false);
    for (size_t i = 0; i < b.samples.size(); ++i) {
        b.samples[i] = amplitude * float(std::sin(6.283185307 * hz * double(i) / kSampleRate));
    }
    return b;
}

float PeakOf(const Buffer& b) {
    float peak = 0.0f;
    for (const std::vector<float>* x : {&b.samples, &b.right}) {
        for (float s : *x) {
            peak = std::max(peak, std::fabs(s));
        }
    }
    return peak;
}

TEST(Mastering, LoudnessReadsASineAndCountsAShortBurstOverTheWindow) {
    // A 1 kHz sine at amplitude 0.5 has an RMS of 0.354: -9.0 dB.
    EXPECT_NEAR(MomentaryLoudnessDb(Sine(0.5f, 1000.0f, 0.5f)), -9.03f, 0.2f);
    // 25 ms of it carries a quarter of a 100 ms window's energy: 6 dB less.
    EXPECT_NEAR(MomentaryLoudnessDb(Sine(0.025f, 1000.0f, 0.5f)), -15.05f, 0.2f);
    // The lowest notes count for less than they measure.
    EXPECT_LT(MomentaryLoudnessDb(Sine(0.5f, 40.0f, 0.5f)), -12.0f);
    EXPECT_EQ(MomentaryLoudnessDb(Buffer(0.2f, false)), -120.0f);
}

TEST(Mastering, AnyOneShotComesOutAtTheLoudnessUnderTheCeilingAndFaded) {
    struct Case {
        const char* what;
        Buffer clip;
    };
    Buffer spike = Sine(0.6f, 300.0f, 0.05f);
    spike.samples[1000] = 0.9f;  // one sample far above the rest
    Case cases[] = {
        {"a quiet steady tone", Sine(0.8f, 440.0f, 0.02f)},
        {"a loud tone", Sine(0.8f, 440.0f, 0.99f)},
        {"a 20 ms click", Sine(0.02f, 2000.0f, 0.3f)},
        {"a quiet tone with a spike", spike},
    };
    for (Case& c : cases) {
        MasterOneShot(c.clip);
        ASSERT_TRUE(c.clip.IsStereo()) << c.what;
        EXPECT_NEAR(MomentaryLoudnessDb(c.clip), kOneShotLoudnessDb, 0.3f) << c.what;
        EXPECT_LE(PeakOf(c.clip), kPeakCeiling + 1e-6f) << c.what;
        EXPECT_EQ(c.clip.samples.back(), 0.0f) << c.what;
    }
}

TEST(Mastering, TheLimiterHoldsEverySampleUnderTheCeilingAndLeavesTheRest) {
    Buffer b = Sine(0.5f, 200.0f, 0.3f);
    b.samples[12000] = 1.5f;
    Limit(b, 0.5f);
    EXPECT_LE(PeakOf(b), 0.5f + 1e-6f);
    // Far from the spike the tone is untouched.
    const Buffer original = Sine(0.5f, 200.0f, 0.3f);
    EXPECT_FLOAT_EQ(b.samples[100], original.samples[100]);
    EXPECT_FLOAT_EQ(b.samples[20000], original.samples[20000]);
}

// The spoken lines come from the speech synthesiser: a voice, as long as its words need.
TEST(SpokenLines, LongerTextTakesLongerAndEveryLineIsHeard) {
    const Buffer shortLine = Speak({"Good!"});
    const Buffer longLine = Speak({"Total domination!"});
    EXPECT_GT(longLine.Seconds(), shortLine.Seconds() + 0.3f);
    EXPECT_LT(shortLine.Seconds(), 1.5f);
    for (const Buffer* b : {&shortLine, &longLine}) {
        ASSERT_TRUE(b->IsStereo());
        EXPECT_GT(MomentaryLoudnessDb(*b), -30.0f);
    }
    // The same words give the same samples.
    EXPECT_EQ(Speak({"Good!"}).samples, shortLine.samples);
}

}  // namespace
}  // namespace brakko::synth
