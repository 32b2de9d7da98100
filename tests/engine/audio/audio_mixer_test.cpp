// The mixer on SDL's dummy driver: the real SDL_mixer plays, and time passes on the wall clock.
#include "audio_test_support.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/sound_file.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/scratch_dir.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

using audiotest::AudioWorld;
using audiotest::Tone;
using Clock = std::chrono::steady_clock;

// Runs frames in real time until `done` holds or `limit` seconds pass; returns the seconds.
template <class Done>
double RunUntil(engine::World& world, Done done, double limit = 3.0) {
    const auto start = Clock::now();
    double elapsed = 0.0;
    while (!done() && elapsed < limit) {
        SDL_Delay(5);
        world.Frame(0.005f);
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    }
    return elapsed;
}

TEST_F(AudioWorld, DummyDriverOpensTheRealMixer) {
    ASSERT_FALSE(mixer->isSilent()) << "tests run with SDL_AUDIODRIVER=dummy";
    EXPECT_EQ(mixer->channelCount(), 32);
}

// The mixer runs at the rate and format the game's clips are written in, so such a clip is
// taken byte for byte, while one in another format is converted once at load.
TEST_F(AudioWorld, AClipAtTheDeviceRateLoadsWithNoConversion) {
    ASSERT_EQ(mixer->frequency(), 48000);
    std::vector<int16_t> stereo;
    for (int16_t s : Tone(0.25f, 48000)) {
        stereo.push_back(s);
        stereo.push_back(int16_t(-s));
    }
    std::string error;
    auto clip = mixer->CreateClipFromPcm("stereo", stereo, 2, 48000, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->pcmBytes(), stereo.size() * 2);
    EXPECT_NEAR(clip->length(), 0.25f, 1e-4f);

    auto old = mixer->CreateClipFromPcm("mono", Tone(0.25f, 22050), 1, 22050, error);
    ASSERT_TRUE(old) << error;
    EXPECT_NEAR(double(old->pcmBytes()), 0.25 * 48000 * 4, 64.0) << "resampled and doubled";
}

TEST_F(AudioWorld, ClipPlaysForItsLengthThenStops) {
    auto clip = MakeClip(0.3f);
    EXPECT_NEAR(clip->length(), 0.3f, 0.002f) << "resampled to the device rate, same length";
    auto* source = MakeSource(clip);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    const double took = RunUntil(world, [&] { return !source->isPlaying(); });
    EXPECT_FALSE(source->isPlaying());
    EXPECT_GT(took, 0.2);
    EXPECT_LT(took, 1.5);
}

TEST_F(AudioWorld, LoopingClipKeepsPlayingUntilStopped) {
    auto* source = MakeSource(MakeClip(0.05f));
    source->SetLoop(true);
    source->Play();
    RunUntil(
        world, [] { return false; }, 0.2);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioWorld, OneShotsPlayOverTheMainClipAndStopWithTheSource) {
    auto longClip = MakeClip(2.0f);
    auto shortClip = MakeClip(0.1f);
    auto* source = MakeSource(shortClip);
    source->PlayOneShot(longClip);
    source->Play();
    source->Play();  // replaces the main clip, leaves the one-shot
    RunUntil(
        world, [] { return false; }, 0.3);
    EXPECT_TRUE(source->isPlaying()) << "the long one-shot still sounds";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioWorld, PlayingClipsListsWhatASourceSoundsIntoTheCallersBuffer) {
    auto longClip = MakeClip(2.0f);
    auto shortClip = MakeClip(0.05f);
    auto* source = MakeSource(longClip);
    auto* other = MakeSource(shortClip);
    source->Play();
    source->PlayOneShot(shortClip);
    other->Play();
    const engine::AudioClip* out[4] = {};
    ASSERT_EQ(mixer->PlayingClips(*source, out), 2);
    EXPECT_EQ(out[0], longClip.get());
    EXPECT_EQ(out[1], shortClip.get());
    const engine::AudioClip* one[1] = {};
    EXPECT_EQ(mixer->PlayingClips(*source, one), 2) << "counts past a short buffer";
    RunUntil(world, [&] { return mixer->PlayingClips(*source, {}) == 1; });
    EXPECT_EQ(mixer->PlayingClips(*source, out), 1);
    EXPECT_EQ(out[0], longClip.get()) << "the ended one-shot is gone";
}

TEST_F(AudioWorld, BusyChannelsAreReusedOldestFirst) {
    auto clip = MakeClip(2.0f);
    auto* first = MakeSource(clip);
    first->PlayOneShot(clip);
    auto* rest = MakeSource(clip);
    for (int i = 0; i < mixer->channelCount(); ++i) {
        rest->PlayOneShot(clip);
    }
    EXPECT_FALSE(first->isPlaying()) << "the oldest sound gave up its channel";
    EXPECT_TRUE(rest->isPlaying());
}

TEST_F(AudioWorld, PitchChangesLengthAndSpeed) {
    auto clip = MakeClip(0.6f);
    EXPECT_NEAR(clip->LengthAt(2.0f), 0.3f, 1e-4f);
    auto* source = MakeSource(clip);
    source->SetPitch(2.0f);
    source->Play();
    const double took = RunUntil(world, [&] { return !source->isPlaying(); });
    EXPECT_LT(took, 0.5) << "twice as fast";
}

// A source whose pitch changes from play to play (a boss speeding up level by level) must not
// leave a resampled copy behind for every pitch it ever had; the copy a channel is still
// playing is kept, a pitch played again after its copy went plays at its speed, and the copies
// go when their sources leave their pitch.
TEST_F(AudioWorld, PitchedCopiesStayFewAndThePlayingOneIsKept) {
    auto clip = MakeClip(0.6f);
    auto* held = MakeSource(clip);
    held->SetPitch(0.5f);
    held->SetLoop(true);
    held->Play();
    auto* source = MakeSource(clip);
    size_t mostBytes = 0;
    for (int i = 0; i < 30; ++i) {
        source->SetPitch(1.1f + 0.1f * float(i));
        source->Play();
        source->Stop();
        mostBytes = std::max(mostBytes, clip->pitchedBytes());
    }
    // The held copy is twice the clip, the rest shorter than it: a copy kept for each of the 30
    // pitches would hold about ten clips.
    EXPECT_LE(mostBytes, 4 * clip->pcmBytes());
    int playing = 0;
    for (int ch = 0; ch < mixer->channelCount(); ++ch) {
        playing += Mix_Playing(ch);
    }
    EXPECT_EQ(playing, 1) << "the looping copy at pitch 0.5 still sounds";
    EXPECT_TRUE(held->isPlaying());
    held->Stop();

    source->SetPitch(1.1f);  // its copy went long ago
    source->Play();
    const double took = RunUntil(world, [&] { return !source->isPlaying(); });
    EXPECT_LT(took, 0.6 / 1.1 + 0.2);

    // The copies go with the sources that asked for them, as a boss goes with its level.
    world.DestroyImmediate(&held->gameObject());
    world.DestroyImmediate(&source->gameObject());
    EXPECT_EQ(clip->pitchedBytes(), 0u);
}

TEST_F(AudioWorld, PlayOnAwakeStartsWhenTheObjectBecomesActive) {
    engine::GameObject* o = world.CreateObject("o");
    o->SetActive(false);
    auto* source = o->AddComponent<engine::AudioSource>();
    source->SetClip(MakeClip(1.0f));
    EXPECT_FALSE(source->isPlaying());
    o->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    o->SetActive(false);
    EXPECT_FALSE(source->isPlaying()) << "disabling stops";
}

TEST_F(AudioWorld, MusicFadeOutCompletes) {
    std::string error;
    auto track = mixer->CreateMusicFromPcm("bgm", Tone(1.0f), 1, 22050, error);
    ASSERT_TRUE(track) << error;
    EXPECT_NEAR(track->length(), 1.0f, 0.01f);
    mixer->PlayMusic(track, true, 0.1f);
    EXPECT_TRUE(mixer->isMusicPlaying());
    RunUntil(
        world, [] { return false; }, 0.2);
    mixer->FadeOutMusic(0.2f);
    EXPECT_TRUE(mixer->isMusicFadingOut());
    EXPECT_TRUE(mixer->isMusicPlaying());
    const double took = RunUntil(world, [&] { return !mixer->isMusicPlaying(); });
    EXPECT_FALSE(mixer->isMusicPlaying());
    EXPECT_GT(took, 0.1);
    EXPECT_LT(took, 1.5);
}

TEST_F(AudioWorld, MusicWithoutLoopEndsAndStopIsImmediate) {
    std::string error;
    auto track = mixer->CreateMusicFromPcm("jingle", Tone(0.2f), 1, 22050, error);
    ASSERT_TRUE(track) << error;
    mixer->PlayMusic(track, false);
    RunUntil(world, [&] { return !mixer->isMusicPlaying(); });
    EXPECT_FALSE(mixer->isMusicPlaying());
    mixer->PlayMusic(track, true);
    mixer->StopMusic();
    EXPECT_FALSE(mixer->isMusicPlaying());
}

TEST_F(AudioWorld, ClipsLoadFromFilesAndBadFilesSayWhy) {
    const std::filesystem::path dir = testsupport::FreshScratchDir();
    const auto wav = engine::EncodeWav(Tone(0.5f, 44100), 1, 44100);
    std::ofstream((dir / "tone.wav").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
    std::ofstream((dir / "junk.wav").string()) << "not a sound";

    std::string error;
    auto clip = mixer->LoadClip((dir / "tone.wav").string(), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_NEAR(clip->length(), 0.5f, 0.002f);
    auto music = mixer->LoadMusic((dir / "tone.wav").string(), error);
    ASSERT_TRUE(music) << error;
    EXPECT_NEAR(music->length(), 0.5f, 0.01f);

    EXPECT_FALSE(mixer->LoadClip((dir / "junk.wav").string(), error));
    EXPECT_NE(error.find("junk.wav"), std::string::npos) << error;
    EXPECT_FALSE(mixer->LoadClip((dir / "missing.ogg").string(), error));
    EXPECT_NE(error.find("missing.ogg"), std::string::npos) << error;
}

TEST_F(AudioWorld, SpatialSourcesFollowTheListenerWithoutAllocating) {
    auto clip = MakeClip(2.0f);
    world.CreateObject("ears")->AddComponent<engine::AudioListener>();
    ASSERT_NE(mixer->listener(), nullptr);
    auto* source = MakeSource(clip);
    source->SetSpatial(true);
    source->SetDistances(1.0f, 20.0f);
    source->SetPitch(1.5f);
    source->Play();  // warms the pitched copy
    world.Frame(0.016f);

    testsupport::AllocationScope scope;
    for (int i = 0; i < 50; ++i) {
        source->transform().SetPosition(glm::vec3(float(i % 10), 0.0f, 5.0f));
        if (i % 10 == 0) {
            source->Play();
            source->PlayOneShot(clip, 0.5f);
        }
        world.Frame(0.016f);
        EXPECT_TRUE(source->isPlaying());
    }
    EXPECT_EQ(scope.Count(), 0);
}

}  // namespace
