// The finished clips, as the build writes them: their lengths, their loudness, their fades, the
// loops' joins and the files themselves. Measured on the samples read back from the files.
#include "tools/sound_synth/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

#include "tests/support/scratch_dir.h"
#include "tests/tools/sound_synth/wav_reader.h"
#include "tools/sound_synth/master.h"
#include "tools/sound_synth/wav.h"

namespace brakko::synth {
namespace {

// Every clip rendered once for the whole test program, in catalogue order, as written: each
// sample rounded to the 16-bit step the file holds.
const std::vector<Buffer>& Rendered() {
    static const std::vector<Buffer> rendered = [] {
        std::vector<Buffer> all;
        for (const ClipSpec& clip : Clips()) {
            Buffer b = RenderClip(clip);
            for (std::vector<float>* x : {&b.samples, &b.right}) {
                for (float& s : *x) {
                    s = float(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)) / 32767.0f;
                }
            }
            all.push_back(std::move(b));
        }
        return all;
    }();
    return rendered;
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

float Peak(const std::vector<float>& x, size_t from, size_t to) {
    float peak = 0.0f;
    for (size_t i = from; i < std::min(to, x.size()); ++i) {
        peak = std::max(peak, std::fabs(x[i]));
    }
    return peak;
}

// The value below which `fraction` of `values` lie (reorders them).
float Percentile(std::vector<float>& values, double fraction) {
    const auto at = values.begin() + long(double(values.size() - 1) * fraction);
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

float Db(float amplitude) {
    return 20.0f * std::log10(std::max(amplitude, 1e-6f));
}

TEST(SoundClips, NamesAreUniqueWavFiles) {
    std::set<std::string> names;
    for (const ClipSpec& clip : Clips()) {
        const std::string name = clip.fileName;
        EXPECT_TRUE(name.ends_with(".wav")) << name;
        EXPECT_TRUE(names.insert(name).second) << name << " twice";
    }
}

TEST(SoundClips, EachIsStereoAsLongAsItsClassAndLoopsWhenItShould) {
    const auto clips = Clips();
    for (size_t i = 0; i < clips.size(); ++i) {
        const LengthRange range = RangeOf(clips[i].length);
        const Buffer& b = Rendered()[i];
        EXPECT_GE(b.Seconds(), range.minSeconds) << clips[i].fileName;
        EXPECT_LE(b.Seconds(), range.maxSeconds) << clips[i].fileName;
        EXPECT_EQ(b.wraps, range.loops) << clips[i].fileName;
        ASSERT_TRUE(b.IsStereo()) << clips[i].fileName;
        EXPECT_EQ(b.right.size(), b.samples.size()) << clips[i].fileName;
    }
    EXPECT_GE(RangeOf(ClipLength::MusicLoop).minSeconds, 60.0f);
}

// One loudness for every one-shot: each within 1 dB of the common level, so any two lie
// within 2 dB of each other, and no peak passes the ceiling.
TEST(SoundClips, EveryOneShotHasTheCommonLoudnessUnderTheCeiling) {
    const auto clips = Clips();
    float quietest = 0.0f;
    float loudest = -120.0f;
    for (size_t i = 0; i < clips.size(); ++i) {
        const Buffer& b = Rendered()[i];
        EXPECT_LE(std::max(Peak(b.samples, 0, b.samples.size()), Peak(b.right, 0, b.right.size())),
                  kPeakCeiling + 1e-4f)
            << clips[i].fileName;
        const float loudness = MomentaryLoudnessDb(b);
        if (b.wraps) {
            EXPECT_GT(loudness, kOneShotLoudnessDb - 14.0f) << clips[i].fileName << " is lost";
            continue;
        }
        EXPECT_NEAR(loudness, kOneShotLoudnessDb, 1.0f) << clips[i].fileName;
        quietest = std::min(quietest, loudness);
        loudest = std::max(loudest, loudness);
    }
    EXPECT_LE(loudest - quietest, 2.0f);
}

// A one-shot ends in a fade, not a cut: it ends on silence, and its last 50 ms (its last fifth
// when shorter than 250 ms) sound at least 18 dB under the clip at its loudest.
TEST(SoundClips, EveryOneShotEndsInAFade) {
    const auto clips = Clips();
    for (size_t i = 0; i < clips.size(); ++i) {
        const Buffer& b = Rendered()[i];
        if (b.wraps) {
            continue;
        }
        const size_t n = b.samples.size();
        const size_t tail = std::min(size_t(0.05f * kSampleRate), n / 5);
        EXPECT_EQ(b.samples.back(), 0.0f) << clips[i].fileName;
        EXPECT_EQ(b.right.back(), 0.0f) << clips[i].fileName;
        EXPECT_LE(RmsDb(b, n - tail, n), MomentaryLoudnessDb(b) - 18.0f) << clips[i].fileName;
        EXPECT_LT(Db(std::max(Peak(b.samples, n - n / 100, n), Peak(b.right, n - n / 100, n))),
                  -40.0f)
            << clips[i].fileName << ": its last hundredth still sounds";
    }
}

// A loop joins without a step: on each channel the jump from its last sample to its first is
// no larger than the sample-to-sample steps inside it (their 99.9th percentile), its curvature
// there no sharper than the clip's own (99th percentile), and a music track's level across the
// join (the last half second against the first) changes by at most 3 dB.
TEST(SoundClips, LoopsJoinWithoutAStep) {
    const auto clips = Clips();
    int loops = 0;
    for (size_t i = 0; i < clips.size(); ++i) {
        const Buffer& b = Rendered()[i];
        if (!b.wraps) {
            continue;
        }
        ++loops;
        const size_t n = b.samples.size();
        for (const std::vector<float>* channel : {&b.samples, &b.right}) {
            const std::vector<float>& x = *channel;
            std::vector<float> steps;
            std::vector<float> curvature;
            for (size_t k = 1; k + 1 < n; ++k) {
                steps.push_back(std::fabs(x[k + 1] - x[k]));
                curvature.push_back(std::fabs(x[k + 1] - 2.0f * x[k] + x[k - 1]));
            }
            const float joinStep = std::fabs(x[0] - x[n - 1]);
            const float joinCurvature = std::fabs(x[0] - 2.0f * x[n - 1] + x[n - 2]);
            EXPECT_LE(joinStep, Percentile(steps, 0.999)) << clips[i].fileName;
            EXPECT_LE(joinCurvature, Percentile(curvature, 0.99)) << clips[i].fileName;
        }
        if (clips[i].length == ClipLength::MusicLoop) {
            // Footsteps may rest before the loop comes round; music plays on through the join.
            const size_t half = size_t(kSampleRate / 2);
            EXPECT_NEAR(RmsDb(b, n - half, n), RmsDb(b, 0, half), 3.0f) << clips[i].fileName;
        }
    }
    EXPECT_GE(loops, 5) << "four match tracks, the lobby and the footsteps";
}

// Music is mixed in stereo: its two channels differ (parts panned, a wide room).
TEST(SoundClips, MusicIsStereoNotTwiceMono) {
    const auto clips = Clips();
    for (size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].length != ClipLength::MusicLoop) {
            continue;
        }
        const Buffer& b = Rendered()[i];
        double lr = 0.0;
        double ll = 0.0;
        double rr = 0.0;
        for (size_t k = 0; k < b.samples.size(); ++k) {
            lr += double(b.samples[k]) * b.right[k];
            ll += double(b.samples[k]) * b.samples[k];
            rr += double(b.right[k]) * b.right[k];
        }
        EXPECT_LT(lr / std::sqrt(ll * rr), 0.97) << clips[i].fileName;
    }
}

// The folder the build writes: valid 48 kHz stereo files, byte for byte the clips rendered
// separately above (so the same on every run and whatever the order clips are rendered in).
TEST(SoundClips, WrittenFilesAreValidAndIdenticalOnEveryRun) {
    const std::filesystem::path folder = testsupport::FreshScratchDir() / "sounds";
    std::string error;
    uint64_t bytes = 0;
    ASSERT_TRUE(WriteClips(folder, error, &bytes)) << error;
    EXPECT_LT(bytes, 96u * 1024 * 1024) << "a minute of music a track, short effects";

    const auto clips = Clips();
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, clips.size());
    for (size_t i = clips.size(); i-- > 0;) {
        const std::vector<uint8_t> image = ReadFile(folder / clips[i].fileName);
        const test::WavImage wav = test::ReadWav(image);
        ASSERT_TRUE(wav.valid) << clips[i].fileName << ": " << wav.problem;
        EXPECT_EQ(wav.sampleRate, 48000u);
        EXPECT_EQ(wav.samples.size(), 2 * Rendered()[i].samples.size()) << clips[i].fileName;
        EXPECT_EQ(image, EncodeWav(Rendered()[i])) << clips[i].fileName;
    }
}

}  // namespace
}  // namespace brakko::synth
