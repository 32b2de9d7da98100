/*
 * Encodes small buffers, reads the bytes back with the strict test reader and compares the samples
 * with the expected 16-bit values.
 */
#include "tools/sound_synth/wav.h"

#include <gtest/gtest.h>

#include "tests/tools/sound_synth/wav_reader.h"

namespace brakko::synth {
namespace {

Buffer WithSamples(std::vector<float> left, std::vector<float> right) {
    Buffer b(1.0f, false);
    b.samples = std::move(left);
    b.right = std::move(right);
    return b;
}

TEST(WavEncoding, HeaderDescribesStereoAtTheRateAndValuesRoundToSteps) {
    struct Case {
        Buffer in;
        std::vector<int16_t> out;  // interleaved
    };
    // Full scale is 32767, so 0.5 gives 16383.5, which rounds away from zero to 16384.
    const Case cases[] = {
        {WithSamples({}, {}), {}},
        // Mono is written centred.
        {WithSamples({0.0f, 0.5f, -0.5f}, {}), {0, 0, 16384, 16384, -16384, -16384}},
        {WithSamples({1.0f, -1.0f}, {2.0f, -3.0f}), {32767, 32767, -32767, -32767}},  // clamped
        {WithSamples({1.0f / 32767.0f}, {-0.4f / 32767.0f}), {1, 0}},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = EncodeWav(c.in);
        ASSERT_EQ(bytes.size(), size_t(kWavHeaderBytes) + 4 * c.in.samples.size());
        const test::WavImage wav = test::ReadWav(bytes);
        // A rejected image comes back without samples, which would equal what the empty case
        // expects, so validity is asserted before the comparison.
        ASSERT_TRUE(wav.valid) << wav.problem;
        EXPECT_EQ(wav.sampleRate, 48000u);
        EXPECT_EQ(wav.samples, c.out);
    }
}

}  // namespace
}  // namespace brakko::synth
