#include "tools/sound_synth/wav.h"

#include <gtest/gtest.h>

#include "tests/tools/sound_synth/wav_reader.h"

namespace brakko::synth {
namespace {

TEST(WavEncoding, HeaderDescribesTheSamplesAndValuesRoundToSteps) {
    struct Case {
        std::vector<float> in;
        std::vector<int16_t> out;
    };
    const Case cases[] = {
        {{}, {}},
        {{0.0f, 0.5f, -0.5f}, {0, 16384, -16384}},
        {{1.0f, -1.0f, 2.0f, -3.0f}, {32767, -32767, 32767, -32767}},  // clamped to full scale
        {{1.0f / 32767.0f, -0.4f / 32767.0f}, {1, 0}},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = EncodeWav(c.in, 22050);
        ASSERT_EQ(bytes.size(), size_t(kWavHeaderBytes) + 2 * c.in.size());
        const test::WavImage wav = test::ReadWav(bytes);
        ASSERT_TRUE(wav.valid) << wav.problem;
        EXPECT_EQ(wav.sampleRate, 22050u);
        EXPECT_EQ(wav.samples, c.out);
    }
}

}  // namespace
}  // namespace brakko::synth
