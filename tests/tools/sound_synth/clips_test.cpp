#include "tools/sound_synth/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

#include "tests/support/scratch_dir.h"
#include "tests/tools/sound_synth/wav_reader.h"
#include "tools/sound_synth/wav.h"

namespace brakko::synth {
namespace {

// Every clip rendered once for the whole test program, in catalogue order.
const std::vector<Buffer>& Rendered() {
    static const std::vector<Buffer> rendered = [] {
        std::vector<Buffer> all;
        for (const ClipSpec& clip : Clips()) {
            all.push_back(RenderClip(clip));
        }
        return all;
    }();
    return rendered;
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundClips, NamesAreUniqueWavFiles) {
    std::set<std::string> names;
    for (const ClipSpec& clip : Clips()) {
        const std::string name = clip.fileName;
        EXPECT_TRUE(name.ends_with(".wav")) << name;
        EXPECT_TRUE(names.insert(name).second) << name << " twice";
    }
}

TEST(SoundClips, EachLastsAsLongAsItsClassAndLoopsWhenItShould) {
    const auto clips = Clips();
    for (size_t i = 0; i < clips.size(); ++i) {
        const LengthRange range = RangeOf(clips[i].length);
        const float seconds = Rendered()[i].Seconds();
        EXPECT_GE(seconds, range.minSeconds) << clips[i].fileName;
        EXPECT_LE(seconds, range.maxSeconds) << clips[i].fileName;
        EXPECT_EQ(Rendered()[i].wraps, range.loops) << clips[i].fileName;
    }
    EXPECT_LT(RangeOf(ClipLength::Click).maxSeconds, 0.2f + 1e-6f);
}

TEST(SoundClips, PeaksStayBelowFullScaleAndNoneIsSilent) {
    const auto clips = Clips();
    for (size_t i = 0; i < clips.size(); ++i) {
        float peak = 0.0f;
        double energy = 0.0;
        for (float s : Rendered()[i].samples) {
            peak = std::max(peak, std::fabs(s));
            energy += double(s) * s;
        }
        const double rms = std::sqrt(energy / double(Rendered()[i].samples.size()));
        EXPECT_LE(peak, 0.99f) << clips[i].fileName;
        EXPECT_GT(rms, 0.02) << clips[i].fileName;
    }
}

// A loop must join without a step: the jump from its last sample to its first is small and
// no sharper than the clip's own sample-to-sample curvature.
TEST(SoundClips, LoopsJoinWithoutAStepAndOneShotsEndInSilence) {
    const auto clips = Clips();
    for (size_t i = 0; i < clips.size(); ++i) {
        const std::vector<float>& x = Rendered()[i].samples;
        const size_t n = x.size();
        if (!Rendered()[i].wraps) {
            EXPECT_LT(std::fabs(x.front()), 0.01f) << clips[i].fileName;
            EXPECT_LT(std::fabs(x.back()), 0.01f) << clips[i].fileName;
            continue;
        }
        std::vector<float> curvature;
        for (size_t k = 1; k + 1 < n; ++k) {
            curvature.push_back(std::fabs(x[k + 1] - 2.0f * x[k] + x[k - 1]));
        }
        std::sort(curvature.begin(), curvature.end());
        const float typical = curvature[curvature.size() * 99 / 100];
        const float seam = std::fabs(x[0] - 2.0f * x[n - 1] + x[n - 2]);
        EXPECT_LT(std::fabs(x[0] - x[n - 1]), 0.05f) << clips[i].fileName;
        EXPECT_LE(seam, typical) << clips[i].fileName;
    }
}

// The folder the build writes: valid files, byte for byte the rendered clips, the same on
// every run and whatever the order the clips are rendered in.
TEST(SoundClips, WrittenFilesAreValidAndIdenticalOnEveryRun) {
    const std::filesystem::path scratch = testsupport::FreshScratchDir();
    const std::filesystem::path first = scratch / "first";
    const std::filesystem::path second = scratch / "second";
    std::string error;
    uint64_t bytes = 0;
    ASSERT_TRUE(WriteClips(first, error, &bytes)) << error;
    ASSERT_TRUE(WriteClips(second, error)) << error;
    EXPECT_LT(bytes, 8u * 1024 * 1024) << "the clips should stay a few megabytes";

    const auto clips = Clips();
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(first)) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, clips.size());
    for (size_t i = clips.size(); i-- > 0;) {  // backwards: rendering must not depend on order
        const std::vector<uint8_t> image = ReadFile(first / clips[i].fileName);
        const test::WavImage wav = test::ReadWav(image);
        ASSERT_TRUE(wav.valid) << clips[i].fileName << ": " << wav.problem;
        EXPECT_EQ(wav.sampleRate, uint32_t(kSampleRate));
        EXPECT_EQ(wav.samples.size(), Rendered()[i].samples.size()) << clips[i].fileName;
        EXPECT_EQ(image, EncodeWav(RenderClip(clips[i]).samples, kSampleRate)) << clips[i].fileName;
        EXPECT_EQ(image, ReadFile(second / clips[i].fileName)) << clips[i].fileName;
    }
}

}  // namespace
}  // namespace brakko::synth
