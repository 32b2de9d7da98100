// SoundData: the committed manifest loads every clip from the synthesised files; a broken
// manifest or a missing file is logged once, naming it, and leaves silence in its place.
#include "tests/game/common/sound_fixture.h"
#include "tests/support/scratch_dir.h"

#include <filesystem>
#include <fstream>

namespace brakko::test {
namespace {

TEST_F(SoundTest, TheManifestLoadsEveryClip) {
    // The fields are read straight after AddComponent, with no call to Load, so adding the
    // component must already load the shipped manifest.
    SoundData& d = *world_.CreateObject("sounds")->AddComponent<SoundData>();
    EXPECT_EQ(Logged("error", ""), 0) << (log_.lines.empty() ? "" : log_.lines.front());
    const engine::AudioClipPtr singles[] = {
        d.AudioClickBtn,      d.AudioFootStep,
        d.AudioRevive,        d.AudioReward,
        d.AudioSpinWheel,     d.AudioStartCrewmate,
        d.AudioStartZezidera, d.AudioWin,
        d.AudioLose,          d.AudioLobby,
        d.AudioOverTime,      d.AudioAttackBunny,
        d.AudioMineExplode,   d.AudioFireExtinguished,
        d.ObjectExploded,     d.AudioBadBoy,
        d.AudioFrezze,        d.AudioLighting,
        d.AudioSlomo,
    };
    for (const auto& clip : singles) {
        // Stops at the first empty pointer, because the next line dereferences it.
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->length(), 0.0f) << clip->name();
    }
    // These sizes are exact, so adding or removing a clip in the manifest means changing the
    // number here. AudioBgs is checked only for a minimum of two.
    const std::pair<const std::vector<engine::AudioClipPtr>*, size_t> lists[] = {
        {&d.AudioSingleKills, 4},      {&d.AudioMultiKills, 3},   {&d.AudioBossClips, 8},
        {&d.AudioAttacks, 120},        {&d.AudioAttacksHuggy, 4}, {&d.ListAudioCollects, 2},
        {&d.BreakableObjectSounds, 2},
    };
    for (const auto& [list, size] : lists) {
        ASSERT_EQ(list->size(), size);
        for (const auto& clip : *list) {
            EXPECT_TRUE(clip);
        }
    }
    EXPECT_GE(d.AudioBgs.size(), 2u);
    // Compares pointers: both places must share one clip object, not merely hold equal sound.
    EXPECT_EQ(d.AudioAttacks[0], d.AudioAttacks[2]) << "a file named twice is loaded once";
}

// The shipped clips are written at the mixer's rate and format: each loads byte for byte, so
// start-up converts nothing.
TEST_F(SoundTest, EveryShippedClipLoadsAsItIsWithNoConversion) {
    engine::AudioMixer* mixer = engine::AudioMixer::Current();
    ASSERT_TRUE(mixer != nullptr && !mixer->isSilent()) << "tests run on SDL's dummy driver";
    EXPECT_EQ(mixer->frequency(), 48000);
    SoundData& d = *world_.CreateObject("sounds")->AddComponent<SoundData>();
    std::vector<engine::AudioClipPtr> clips = {d.AudioClickBtn, d.AudioFootStep, d.AudioLobby,
                                               d.AudioWin, d.AudioAttackBunny};
    for (const auto* list : {&d.AudioBgs, &d.AudioSingleKills, &d.AudioMultiKills, &d.AudioAttacks,
                             &d.AudioBossClips}) {
        clips.insert(clips.end(), list->begin(), list->end());
    }
    for (const engine::AudioClipPtr& clip : clips) {
        ASSERT_TRUE(clip);
        // The clip's name serves as the path of its file on disk.
        const auto fileBytes = std::filesystem::file_size(clip->name());
        // A plain WAV header takes 44 bytes: 12 for RIFF, 24 for the format chunk and 8 for the
        // data chunk's header. A file of 96044 bytes must therefore give 96000 bytes of sound.
        // Resampling, a format change or an extra chunk in the file would break the match.
        EXPECT_EQ(clip->pcmBytes(), fileBytes - 44) << clip->name();
    }
}

TEST_F(SoundTest, MissingFilesAndManifestsAreLoggedOnceAndPlaySilence) {
    const std::filesystem::path root = testsupport::FreshScratchDir();
    std::filesystem::create_directories(root);
    {
        // Starts from the shipped manifest and changes only four fields, so anything else that
        // fails to load is a real fault.
        std::ifstream in(std::string(BRAKKO_CONTENT_DIR) + "/sounds/sound_data.json");
        nlohmann::json manifest = nlohmann::json::parse(in);
        manifest["AudioWin"] = "no_such_win.wav";
        manifest["AudioLose"] = "no_such_win.wav";
        manifest["AudioBgs"][1] = "no_such_win.wav";
        // A field that is absent altogether, unlike the three above that name a file which does
        // not exist.
        manifest.erase("AudioSlomo");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before Load reads it.
        std::ofstream(root / "manifest.json") << manifest.dump();
    }
    engine::AssetDatabase scratch(root, registry_, world_);
    SoundData& d = *world_.CreateObject("sounds")->AddComponent<SoundData>();
    // Drops whatever adding the component logged by itself, so the counts below belong to the
    // explicit Load.
    log_.lines.clear();
    d.Load("manifest.json");
    EXPECT_EQ(Logged("error", "no_such_win.wav"), 1) << "one message for three fields";
    EXPECT_EQ(Logged("error", "'manifest.json' has no field 'AudioSlomo'"), 1);
    // One line for the shared missing file and one for the absent field; nothing else may be
    // logged.
    EXPECT_EQ(log_.lines.size(), 2u);
    EXPECT_FALSE(d.AudioWin);
    EXPECT_FALSE(d.AudioBgs[1]);
    EXPECT_TRUE(d.AudioBgs[0]) << "the rest still loads";
    EXPECT_TRUE(d.AudioClickBtn);

    log_.lines.clear();
    // Loads into the same object, which still holds clips from the call before, to show that a
    // failure empties it.
    d.Load("sounds/missing.json");
    EXPECT_EQ(Logged("error", "'sounds/missing.json'"), 1);
    EXPECT_EQ(log_.lines.size(), 1u);
    EXPECT_FALSE(d.AudioClickBtn) << "a failed load leaves nothing from before";
    EXPECT_TRUE(d.AudioBgs.empty());
}

TEST_F(SoundTest, AManagerOverBrokenDataStaysSilentWithoutFailing) {
    SoundManager& sm = MakeManager();
    sm.soundData->Load("sounds/missing.json");
    // The failed load has logged its own message. Clearing it lets the zero below stand for the
    // play calls alone.
    log_.lines.clear();
    sm.PlaySoundButton();
    // The failed load left this clip empty, so the call gets a null pointer and must start
    // nothing.
    sm.PlayBGM(sm.soundData->AudioLobby);
    sm.PlayFootStep();
    EXPECT_FALSE(sm.fxSound->isPlaying());
    EXPECT_FALSE(sm.bgMusic->isPlaying());
    EXPECT_EQ(log_.lines.size(), 0u);
    // Asking for the music by its kind goes through the AudioBgs list. That list is empty, so
    // index 0 is out of range and is logged, while the empty clips above pass without a message.
    sm.PlayFxSound(SoundManager::GameSound::BGM);
    EXPECT_EQ(Logged("error", "AudioBgs index 0 of 0"), 1);
}

}  // namespace
}  // namespace brakko::test
