// The finished clips, as the build wrote them: their lengths, their loudness, their fades, the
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

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every clip as the build wrote it into the sound folder, in catalogue order, read once for the
// whole test program.
const std::vector<Buffer>& Rendered() {
    static const std::vector<Buffer> shipped = [] {
        std::vector<Buffer> all;
        for (const ClipSpec& clip : Clips()) {
            const test::WavImage wav =
                test::ReadWav(ReadFile(std::filesystem::path(BRAKKO_SOUND_DIR) / clip.fileName));
            Buffer b(1.0f, RangeOf(clip.length).loops);
            b.samples.assign(wav.samples.size() / 2, 0.0f);
            b.right.assign(wav.samples.size() / 2, 0.0f);
            for (size_t i = 0; i < b.samples.size(); ++i) {
                b.samples[i] = float(wav.samples[2 * i]) / 32767.0f;
                b.right[i] = float(wav.samples[2 * i + 1]) / 32767.0f;
            }
            all.push_back(std::move(b));
        }
        return all;
    }();
    return shipped;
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

// What is wrong with a loop's join, or "" when it joins without a step: on each channel the jump
// from its last sample to its first is no larger than the sample-to-sample steps inside it
// (their 99.9th percentile), its curvature there no sharper than the clip's own (99th
// percentile), and, for music, its level across the join (the last half second against the
// first) changes by at most 3 dB.
std::string JoinProblem(const Buffer& b, bool music) {
    const size_t n = b.samples.size();
    for (const std::vector<float>* channel : {&b.samples, &b.right}) {
        const std::vector<float>& x = *channel;
        std::vector<float> steps;
        std::vector<float> curvature;
        for (size_t k = 1; k + 1 < n; ++k) {
            steps.push_back(std::fabs(x[k + 1] - x[k]));
            curvature.push_back(std::fabs(x[k + 1] - 2.0f * x[k] + x[k - 1]));
        }
        constexpr float kOneStep = 1.0f / 32767.0f;  // what rounding to 16 bits may add
        if (std::fabs(x[0] - x[n - 1]) > 1.05f * Percentile(steps, 0.999) + kOneStep) {
            return "the join jumps";
        }
        if (std::fabs(x[0] - 2.0f * x[n - 1] + x[n - 2]) >
            1.05f * Percentile(curvature, 0.99) + 2.0f * kOneStep) {
            return "the join bends sharply";
        }
    }
    // Footsteps may rest before the loop comes round; music plays on through the join.
    const size_t half = size_t(kSampleRate / 2);
    if (music && std::fabs(RmsDb(b, n - half, n) - RmsDb(b, 0, half)) > 3.0f) {
        return "the level changes across the join";
    }
    return "";
}

TEST(SoundClips, LoopsJoinWithoutAStep) {
    const auto clips = Clips();
    int loops = 0;
    for (size_t i = 0; i < clips.size(); ++i) {
        if (Rendered()[i].wraps) {
            ++loops;
            EXPECT_EQ(JoinProblem(Rendered()[i], clips[i].length == ClipLength::MusicLoop), "")
                << clips[i].fileName;
        }
    }
    EXPECT_GE(loops, 5) << "four match tracks, the lobby and the footsteps";
}

// The measure finds the faults it is there for: a tone cut mid-cycle at the end, and a track
// that starts loud and ends quiet (as a restart would sound).
TEST(SoundClips, TheJoinMeasureFindsAStepAndALevelJump) {
    auto tone = [](float seconds, float hz, float fadeTo) {
        Buffer b(seconds, true);
        b.MakeStereo();
        for (size_t i = 0; i < b.samples.size(); ++i) {
            const float k = float(i) / float(b.samples.size());
            const float v = (1.0f + (fadeTo - 1.0f) * k) * 0.5f *
                            float(std::sin(6.283185307 * hz * double(i) / kSampleRate));
            b.samples[i] = b.right[i] = v;
        }
        return b;
    };
    EXPECT_EQ(JoinProblem(tone(2.0f, 100.0f, 1.0f), true), "") << "whole cycles join";
    EXPECT_EQ(JoinProblem(tone(2.0f, 100.125f, 1.0f), true), "the join jumps") << "at a crest";
    EXPECT_EQ(JoinProblem(tone(2.0f, 100.0f, 0.05f), true), "the level changes across the join");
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

// The files: valid 48 kHz stereo WAV, and rendering again here writes the build's files byte for
// byte (so they are the same on every run, whatever the order clips are rendered in).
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
        EXPECT_EQ(image, ReadFile(std::filesystem::path(BRAKKO_SOUND_DIR) / clips[i].fileName))
            << clips[i].fileName;
    }
    EXPECT_EQ(EncodeWav(RenderClip(clips[0])), ReadFile(folder / clips[0].fileName));
}

}  // namespace
}  // namespace brakko::synth
