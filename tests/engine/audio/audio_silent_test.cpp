// Without an audio device: the driver named here does not exist, so Mix_OpenAudio cannot succeed.
// The mixer logs that once and keeps time by the clip lengths on the unscaled clock.
#include "audio_test_support.h"

#include "engine/audio/sound_file.h"
#include "engine/core/log.h"
#include "tests/support/scratch_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using audiotest::Tone;

// Counts warnings from whatever source; the comparison adds 1 on a match and 0 for other levels.
struct WarningCounter : engine::LogSink {
    int warnings = 0;
    void Write(engine::LogLevel level, engine::LogSource, std::string_view) override {
        warnings += level == engine::LogLevel::Warning;
    }
};

// Adds only a suite name to AudioWorld, so these tests can be filtered apart from those that need
// a working driver.
class SilentAudio : public audiotest::AudioWorld {};

// Before any mixer exists, so before SDL's audio is first initialised.
const bool g_noDevice = [] {
    // The last argument overwrites a driver already set in the environment. The setting is
    // process-wide, so tests that expect the dummy driver cannot share this process.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    return true;
}();

void Frames(engine::World& world, int count, float dt = 0.02f) {
    for (int i = 0; i < count; ++i) {
        world.Frame(dt);
    }
}

// The count is 1 only if no earlier mixer in this process has reported the missing device, so this
// test must run before the fixture tests, which each create one.
TEST(SilentAudioDevice, MissingDeviceIsReportedOnceAcrossMixers) {
    WarningCounter counter;
    engine::AddLogSink(&counter);
    for (int i = 0; i < 3; ++i) {
        engine::World world;
        auto* mixer = world.AddSystem(std::make_unique<engine::AudioMixer>());
        EXPECT_TRUE(mixer->isSilent());
    }
    // The sink lives on this stack frame, so it must be detached before the function returns.
    engine::RemoveLogSink(&counter);
    EXPECT_EQ(counter.warnings, 1);
}

TEST_F(SilentAudio, ClipsKeepTheirLengthAndPlayForIt) {
    ASSERT_TRUE(g_noDevice && mixer->isSilent());
    auto clip = MakeClip(0.5f);
    EXPECT_NEAR(clip->length(), 0.5f, 1e-3f);
    auto* source = MakeSource(clip);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Frames(world, 20);  // 0.4 s
    EXPECT_TRUE(source->isPlaying());
    // 26 frames make 0.52 s, just past the 0.5 s clip.
    Frames(world, 6);
    EXPECT_FALSE(source->isPlaying());

    source->SetPitch(2.0f);
    source->Play();
    Frames(world, 13);  // 0.26 s > 0.25 s
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SilentAudio, LoopsAndOneShotsBehaveAsWithADevice) {
    auto* source = MakeSource(MakeClip(0.1f));
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(MakeClip(1.0f));
    // At 0.6 s the 0.1 s loop has gone round several times and the 1 s one-shot is not over, so
    // Stop has both to silence.
    Frames(world, 30);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SilentAudio, MusicEndsAndFadesByTheClock) {
    std::string error;
    auto track = mixer->CreateMusicFromPcm("bgm", Tone(1.0f), 1, 22050, error);
    ASSERT_TRUE(track) << error;
    mixer->PlayMusic(track, true, 1.0f);
    // 2 s, twice the length of the track.
    Frames(world, 100);
    EXPECT_TRUE(mixer->isMusicPlaying()) << "a looping track never ends by itself";
    mixer->FadeOutMusic(1.0f);
    EXPECT_TRUE(mixer->isMusicFadingOut());
    // 0.9 s into the 1 s fade the music still counts as playing; ten more frames reach 1.1 s and
    // end it.
    Frames(world, 45);
    EXPECT_TRUE(mixer->isMusicPlaying());
    Frames(world, 10);
    EXPECT_FALSE(mixer->isMusicPlaying());

    mixer->PlayMusic(track, false);
    // 1.02 s, just past the end of the unlooped track.
    Frames(world, 51);
    EXPECT_FALSE(mixer->isMusicPlaying());
}

TEST_F(SilentAudio, UnknownFormatsAreRefused) {
    const uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    std::string error;
    EXPECT_FALSE(mixer->CreateClip("junk", junk, error));
    EXPECT_NE(error.find("junk"), std::string::npos);
}

// Silent, a clip file gives its length from its header; a missing or foreign file is refused.
TEST_F(SilentAudio, ClipFilesGiveTheirLengthWithoutTheirSamples) {
    const std::filesystem::path folder = testsupport::FreshScratchDir();
    const std::vector<uint8_t> image = engine::EncodeWav(Tone(1.5f, 48000), 1, 48000);
    std::ofstream(folder / "tone.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    std::ofstream(folder / "junk.wav") << "not a sound at all";
    std::string error;
    auto clip = mixer->LoadClip((folder / "tone.wav").string(), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_NEAR(clip->length(), 1.5f, 1e-3f);
    // Zero bytes show that no samples were kept, although the length is known.
    EXPECT_EQ(clip->pcmBytes(), 0u);
    for (const char* bad : {"junk.wav", "missing.wav"}) {
        // Cleared so that the message for the previous file cannot satisfy the search for this
        // one.
        error.clear();
        EXPECT_FALSE(mixer->LoadClip((folder / bad).string(), error)) << bad;
        EXPECT_NE(error.find(bad), std::string::npos) << error;
    }
}

}  // namespace
