// SoundManager against the real mixer: which clip each request sounds on which source, the
// music fades and settings, the footstep loop, and the logged failures of bad values.
#include "engine/core/random.h"
#include "engine/prefs/player_prefs.h"
#include "tests/game/common/sound_fixture.h"

#include <functional>
#include <set>
#include <string>

namespace brakko::test {
namespace {

using Clip = engine::AudioClipPtr;
using GameSound = SoundManager::GameSound;
using Other = SoundManager::Other;

// Gives the tests one manager, its clip table and a separate speaker. The speaker stands for a
// source on a character, apart from the three on the manager's own object, so a test can tell
// which source a request used.
class SoundManagerTest : public SoundTest {
protected:
    // The base fixture goes first because the manager, the world and the log used here are
    // inherited from it.
    void SetUp() override {
        SoundTest::SetUp();
        sm_ = &MakeManager();
        d_ = sm_->soundData.Get();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use d_ without
        // checking it again.
        ASSERT_NE(d_, nullptr);
        speaker_ = world_.CreateObject("character")->AddComponent<engine::AudioSource>();
        // The speaker has to stay silent until a test asks it for a sound, because several tests
        // read isPlaying() as proof that a request did or did not reach it.
        speaker_->SetPlayOnAwake(false);
    }

    // Tests of valid requests end by comparing this with zero, so a request that sounds the right
    // clip but also logs an error still fails.
    int Errors() const { return Logged("error", ""); }

    // Not owned: the manager lives on its game object, so a test that destroys that object must
    // stop using this pointer.
    SoundManager* sm_ = nullptr;
    SoundData* d_ = nullptr;
    engine::AudioSource* speaker_ = nullptr;
};

TEST_F(SoundManagerTest, IsTheSingletonWithThreeSourcesOnItsObject) {
    EXPECT_EQ(SoundManager::Instance(), sm_);
    std::vector<engine::AudioSource*> sources;
    // Goes through the object's components instead of the manager's fields, so a fourth source
    // that no field refers to would be noticed too.
    for (const auto& c : sm_->gameObject().components()) {
        if (auto* s = dynamic_cast<engine::AudioSource*>(c.get())) {
            sources.push_back(s);
        }
    }
    ASSERT_EQ(sources.size(), 3u);
    // Music and footsteps run until they are stopped, while the effects source has to fall silent
    // at the end of a clip.
    EXPECT_TRUE(sm_->bgMusic->loop());
    EXPECT_FALSE(sm_->fxSound->loop());
    EXPECT_TRUE(sm_->fxSoundFootStep->loop());
    EXPECT_FALSE(sm_->isPlayFootStep);
    // The log is tested for emptiness before front(), which is undefined on an empty vector; the
    // first line then explains a failure.
    EXPECT_EQ(Errors(), 0) << (log_.lines.empty() ? "" : log_.lines.front());
}

// Each request here has to mix its clip over whatever the effects source is sounding, and must not
// assign the source's own clip. Some requests are two ways to the same clip, such as
// PlaySoundWinCrewmate and LevelResult::Win.
TEST_F(SoundManagerTest, OneShotsSoundTheirClipOnTheEffectsSource) {
    struct Case {
        const char* name;
        std::function<void()> play;
        // A pointer to member lets a row name the field; the clip itself is read from d_ when the
        // case is checked.
        Clip SoundData::*clip;
    };
    const Case cases[] = {
        {"PlaySoundButton", [&] { sm_->PlaySoundButton(); }, &SoundData::AudioClickBtn},
        {"PlaySoundSpin", [&] { sm_->PlaySoundSpin(); }, &SoundData::AudioSpinWheel},
        {"PlaySoundRevive", [&] { sm_->PlaySoundRevive(); }, &SoundData::AudioRevive},
        {"PlaySoundReward", [&] { sm_->PlaySoundReward(); }, &SoundData::AudioReward},
        {"PlaySoundStartCrewmate", [&] { sm_->PlaySoundStartCrewmate(); },
         &SoundData::AudioStartCrewmate},
        {"PlaySoundStartZezidera", [&] { sm_->PlaySoundStartZezidera(); },
         &SoundData::AudioStartZezidera},
        {"PlaySoundWinCrewmate", [&] { sm_->PlaySoundWinCrewmate(); }, &SoundData::AudioWin},
        {"PlaySoundWinImposter", [&] { sm_->PlaySoundWinImposter(); }, &SoundData::AudioLose},
        {"PlaySoundOverTime", [&] { sm_->PlaySoundOverTime(); }, &SoundData::AudioOverTime},
        {"PlaySoundFrezze", [&] { sm_->PlaySoundFrezze(); }, &SoundData::AudioFrezze},
        {"PlaySoundLighting", [&] { sm_->PlaySoundLighting(); }, &SoundData::AudioLighting},
        {"PlaySlomo", [&] { sm_->PlaySlomo(); }, &SoundData::AudioSlomo},
        {"PlayFxSound(clip)", [&] { sm_->PlayFxSound(d_->AudioBadBoy); }, &SoundData::AudioBadBoy},
        {"LevelResult Win", [&] { sm_->PlayFxSound(LevelResult::Win); }, &SoundData::AudioWin},
        {"LevelResult Lose", [&] { sm_->PlayFxSound(LevelResult::Lose); }, &SoundData::AudioLose},
        {"GameSound Spin", [&] { sm_->PlayFxSound(GameSound::Spin); }, &SoundData::AudioSpinWheel},
        {"Other MineExplode", [&] { sm_->PlayFxSound(Other::MineExplode); },
         &SoundData::AudioMineExplode},
        {"Other ObjectExploded", [&] { sm_->PlayFxSound(Other::ObjectExploded); },
         &SoundData::ObjectExploded},
    };
    for (const Case& c : cases) {
        // Silences the previous case. Several rows share a clip, so a leftover AudioWin could
        // otherwise make a later request for it pass without playing anything.
        sm_->StopFxSound();
        sm_->fxSound->PlayOneShot(d_->AudioLobby);  // something already sounding stays
        c.play();
        EXPECT_TRUE(Sounds(*sm_->fxSound, d_->*c.clip)) << c.name;
        EXPECT_TRUE(Sounds(*sm_->fxSound, d_->AudioLobby)) << c.name << " plays over the rest";
        EXPECT_EQ(sm_->fxSound->clip(), nullptr) << c.name << " leaves the main clip alone";
    }
    EXPECT_EQ(Errors(), 0);
}

// The enum value selects the list entry, directly for kills and shifted by one for collectibles.
TEST_F(SoundManagerTest, IndexedListsSoundTheEntryOfTheValue) {
    for (int k = 0; k < 4; ++k) {
        sm_->StopFxSound();
        sm_->PlayFxSound(static_cast<SingleKill>(k));
        // Comparing everything that sounds with one clip also catches a second, unwanted clip,
        // which asking for the expected clip alone would miss.
        EXPECT_EQ(Sounding(*sm_->fxSound), Only(d_->AudioSingleKills[size_t(k)]));
    }
    for (int k = 0; k < 3; ++k) {
        sm_->StopFxSound();
        sm_->PlayFxSound(static_cast<MultiKill>(k));
        EXPECT_EQ(Sounding(*sm_->fxSound), Only(d_->AudioMultiKills[size_t(k)]));
    }
    // The index is the value minus one because the list has no entry for NONE. NONE is 0 and would
    // give index -1, which the out-of-range test expects to be rejected. Both the general and the
    // dedicated call must use the same shift.
    for (TypeSoundIngame t : {TypeSoundIngame::PICK_COIN, TypeSoundIngame::COLLECT_SPEED}) {
        const Clip& expected = d_->ListAudioCollects[size_t(t) - 1];
        sm_->StopFxSound();
        sm_->PlayFxSound(t);
        EXPECT_EQ(Sounding(*sm_->fxSound), Only(expected));
        sm_->StopFxSound();
        sm_->PlaySoundCollectible(t);
        EXPECT_EQ(Sounding(*sm_->fxSound), Only(expected));
    }
    EXPECT_EQ(Errors(), 0);
}

// Unlike the one-shots, these requests take over the source: they swap its clip, drop what it was
// playing and set its volume from the effects setting.
TEST_F(SoundManagerTest, SourceSoundsReplaceTheClipAtTheEffectsVolume) {
    struct Case {
        const char* name;
        std::function<void(engine::AudioSource&)> play;
        // Held as a clip and not as a pointer to member, because some rows expect an entry of a
        // list.
        Clip expected;
    };
    const Case cases[] = {
        {"TypeAttackHuggy", [&](auto& s) { sm_->PlayFxSound(TypeAttackHuggy::Attack3, s); },
         d_->AudioAttacksHuggy[2]},
        {"WeaponType", [&](auto& s) { sm_->PlayFxSound(WeaponType::bazooka, s); },
         d_->AudioAttacks[1]},
        {"BreakableObjectSound",
         [&](auto& s) { sm_->PlayFxSound(SoundManager::BreakableObjectSound::BigObject, s); },
         d_->BreakableObjectSounds[1]},
        {"Other MineExplode", [&](auto& s) { sm_->PlayFxSound(Other::MineExplode, s); },
         d_->AudioMineExplode},
        {"Other FireExtinguished", [&](auto& s) { sm_->PlayFxSound(Other::FireExtinguished, s); },
         d_->AudioFireExtinguished},
        {"Other ObjectExploded", [&](auto& s) { sm_->PlayFxSound(Other::ObjectExploded, s); },
         d_->ObjectExploded},
        {"Boss", [&](auto& s) { sm_->PlayFxSound(SoundManager::Boss::dragon_die, s); },
         d_->AudioBossClips[7]},
        {"PlaySoundBadBoy", [&](auto& s) { sm_->PlaySoundBadBoy(s); }, d_->AudioBadBoy},
        {"PlaySoundBunnyAttack", [&](auto& s) { sm_->PlaySoundBunnyAttack(s); },
         d_->AudioAttackBunny},
    };
    // With effects off the request is still carried out: the clip is swapped and plays, only at
    // volume 0.
    for (bool soundOn : {true, false}) {
        sm_->SettingFxSound(soundOn);
        for (const Case& c : cases) {
            // One half is neither of the expected volumes, so the check below passes only if the
            // request itself sets the volume. The lobby clip likewise shows that the old sound is
            // replaced.
            speaker_->SetVolume(0.5f);
            speaker_->SetClip(d_->AudioLobby);
            speaker_->Play();
            c.play(*speaker_);
            EXPECT_EQ(speaker_->clip(), c.expected) << c.name;
            EXPECT_EQ(Sounding(*speaker_), Only(c.expected)) << c.name;
            EXPECT_EQ(speaker_->volume(), soundOn ? 1.0f : 0.0f) << c.name;
        }
    }
    // Without a source these play on the effects source the same way.
    sm_->PlayFxSound(TypeAttackHuggy::Attack1);
    // Huggy attacks count from one and the list from zero: Attack1 reads entry 0 here, and Attack3
    // read entry 2 in the table above.
    EXPECT_EQ(sm_->fxSound->clip(), d_->AudioAttacksHuggy[0]);
    sm_->PlayFxSound(SoundManager::Boss::cyclops_die);
    EXPECT_EQ(Sounding(*sm_->fxSound), Only(d_->AudioBossClips[3]));
    EXPECT_EQ(Errors(), 0);
}

// Weapons differ from the other lists: a weapon beyond the end of AudioAttacks is ignored without
// a log line, both with and without a source, whereas a kill or boss index past its list is an
// error.
TEST_F(SoundManagerTest, WeaponsPastTheAttackListAreSilentWithoutAnError) {
    sm_->PlayFxSound(WeaponType::bunny, *speaker_);
    sm_->PlayFxSound(WeaponType::bunny);
    EXPECT_FALSE(speaker_->isPlaying());
    EXPECT_FALSE(sm_->fxSound->isPlaying());
    EXPECT_EQ(Errors(), 0);
}

// A rejected request must log exactly one error and start no source. Whether a value is valid can
// depend on the overload: FireExtinguished plays on a given source but is rejected without one.
TEST_F(SoundManagerTest, ValuesOutsideTheirRangeLogAndPlayNothing) {
    const std::string kOutOfRange = "specified argument was out of the range of valid values";
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string text;
    };
    // Three kinds of failure are told apart. A bad value of a known type gives the out-of-range
    // text with the value or the list index and size. A type that PlayFxSound does not handle gets
    // a text of its own, and one that StopSound does not handle is reported as not supported.
    // Values without a name appear as numbers, such as 9 or 77.
    const Case cases[] = {
        {"NotDecided", [&] { sm_->PlayFxSound(LevelResult::NotDecided); },
         "PlayFxSound: " + kOutOfRange + " (LevelResult NotDecided)"},
        {"GameSound 9", [&] { sm_->PlayFxSound(static_cast<GameSound>(9)); }, "(GameSound 9)"},
        {"FireExtinguished", [&] { sm_->PlayFxSound(Other::FireExtinguished); },
         "(Other FireExtinguished)"},
        {"Other 5 on a source", [&] { sm_->PlayFxSound(static_cast<Other>(5), *speaker_); },
         "(Other 5)"},
        {"SingleKill 4", [&] { sm_->PlayFxSound(static_cast<SingleKill>(4)); },
         "(AudioSingleKills index 4 of 4)"},
        {"collect NONE", [&] { sm_->PlaySoundCollectible(TypeSoundIngame::NONE); },
         "PlaySoundCollectible: " + kOutOfRange + " (ListAudioCollects index -1 of 2)"},
        {"Boss 8", [&] { sm_->PlayFxSound(static_cast<SoundManager::Boss>(8), *speaker_); },
         "(AudioBossClips index 8 of 8)"},
        {"PlayBGM 4", [&] { sm_->PlayBGM(4); }, "(AudioBgs index 4 of 4)"},
        {"stop BGM_BONUS", [&] { sm_->StopSound(GameSound::BGM_BONUS); },
         "StopSound: " + kOutOfRange + " (GameSound BGM_BONUS)"},
        {"stop ObjectExploded", [&] { sm_->StopSound(Other::ObjectExploded); },
         "(Other ObjectExploded)"},
        {"invalid type", [&] { sm_->PlayFxSound(Role::Gunner); },
         "PlayFxSound: value does not fall within the expected range (Role Gunner)"},
        {"not supported", [&] { sm_->StopSound(Role::Gunner); },
         "SoundManager.StopSound: Gunner is not supported"},
        {"not supported nested", [&] { sm_->StopSound(SoundManager::Boss::dragon_die); },
         "dragon_die is not supported"},
        {"not supported unnamed", [&] { sm_->StopSound(static_cast<Role>(77)); },
         "77 is not supported"},
    };
    for (const Case& c : cases) {
        // Cleared before each call so that the single line counted below belongs to this case. The
        // count is fatal because the next checks index into the log.
        log_.lines.clear();
        c.call();
        ASSERT_EQ(log_.lines.size(), 1u) << c.name;
        EXPECT_NE(log_.lines[0].find("error:SoundManager."), std::string::npos) << c.name;
        EXPECT_NE(log_.lines[0].find(c.text), std::string::npos) << log_.lines[0];
        // Nothing in this test starts a valid sound, so any source found playing was started by a
        // rejected request.
        EXPECT_FALSE(sm_->fxSound->isPlaying()) << c.name;
        EXPECT_FALSE(sm_->bgMusic->isPlaying()) << c.name;
        EXPECT_FALSE(speaker_->isPlaying()) << c.name;
    }
}

// The last entry of AudioBgs is reserved for BGM_BONUS. BGM and BGM_BONUS_2 draw from the entries
// before it, despite the name of the second.
TEST_F(SoundManagerTest, MatchMusicNeverDrawsTheBonusTrackAndBonusAlwaysDoes) {
    const std::vector<Clip>& tracks = d_->AudioBgs;
    // With one track reserved, three leave at least two to draw from, and tracks[1] at the end is
    // then an ordinary track.
    ASSERT_GE(tracks.size(), 3u);
    // A fixed seed makes the draws repeat from run to run, so the check that every drawable track
    // came up cannot fail now and then.
    engine::Random::Seed(20261223);
    // The raw pointers serve only as identities; the clips stay alive through the vector in the
    // sound data.
    std::set<const engine::AudioClip*> drawn;
    for (int i = 0; i < 300; ++i) {
        // Even rounds ask for BGM_BONUS_2 and odd ones for BGM, so both requests are held to the
        // same range.
        sm_->PlayFxSound(i % 2 ? GameSound::BGM : GameSound::BGM_BONUS_2);
        ASSERT_NE(sm_->bgMusic->clip(), tracks.back()) << "draw " << i;
        drawn.insert(sm_->bgMusic->clip().get());
    }
    EXPECT_EQ(drawn.size(), tracks.size() - 1) << "every other track comes up";
    sm_->PlayFxSound(GameSound::BGM_BONUS);
    EXPECT_EQ(sm_->bgMusic->clip(), tracks.back());
    EXPECT_TRUE(sm_->bgMusic->isPlaying());
    sm_->PlayFxSound(GameSound::Lobby);
    EXPECT_EQ(sm_->bgMusic->clip(), d_->AudioLobby);
    sm_->PlayBGM(1);
    EXPECT_EQ(Sounding(*sm_->bgMusic), Only(tracks[1])) << "one track at a time";
}

// Volume climbs from 0 to bgVol in one second, and a stop lowers it for one second before the
// source really stops.
TEST_F(SoundManagerTest, MusicFadesInOverOneSecondAndOutBeforeStopping) {
    sm_->PlayBGM(d_->AudioLobby);
    EXPECT_EQ(sm_->bgMusic->volume(), 0.0f);
    RunSeconds(0.5f);
    // The fade is linear, so half a second gives half the volume. The tolerance of 0.05 equals
    // 0.05 s of fade and absorbs the steps of the frames.
    EXPECT_NEAR(sm_->bgMusic->volume(), 0.5f, 0.05f);
    // Together 1.05 s have passed, just beyond the end of the fade. The comparison can be exact
    // because the fade finishes on bgVol itself.
    RunSeconds(0.55f);
    EXPECT_EQ(sm_->bgMusic->volume(), sm_->bgVol);
    EXPECT_EQ(sm_->bgVol, 1.0f);

    sm_->StopSound(GameSound::BGM);
    RunSeconds(0.5f);
    EXPECT_NEAR(sm_->bgMusic->volume(), 0.5f, 0.05f);
    EXPECT_TRUE(sm_->bgMusic->isPlaying());
    RunSeconds(0.55f);
    EXPECT_FALSE(sm_->bgMusic->isPlaying());

    // A new track cuts a fade-out in progress: it does not stop when the old fade would end.
    sm_->PlayBGM(0);
    // Lets the fade-in finish, so that the fade-out begins at full volume.
    RunSeconds(1.05f);
    // Stopping Lobby also fades out a track started by PlayBGM(0), since both share the music
    // source.
    sm_->StopSound(GameSound::Lobby);
    // The fade-out still has 0.7 s to go when the next track starts. The 1.05 s run below passes
    // that moment, so an old fade left running would have stopped the new track.
    RunSeconds(0.3f);
    sm_->PlayBGM(1);
    EXPECT_EQ(sm_->bgMusic->volume(), 0.0f);
    RunSeconds(1.05f);
    EXPECT_TRUE(sm_->bgMusic->isPlaying());
    EXPECT_EQ(sm_->bgMusic->volume(), 1.0f);
}

// The setting changes bgVol, the volume that fades aim at, and acts on the source at once.
TEST_F(SoundManagerTest, MusicSettingMutesAndUnmutesEvenMidFade) {
    sm_->SettingMusic(false);
    EXPECT_EQ(sm_->bgVol, 0.0f);
    sm_->PlayBGM(0);
    RunSeconds(1.05f);
    // With music off a requested track still runs, muted and at volume 0, so that switching music
    // on can bring it back without a new request.
    EXPECT_TRUE(sm_->bgMusic->isPlaying());
    EXPECT_TRUE(sm_->bgMusic->mute());
    EXPECT_EQ(sm_->bgMusic->volume(), 0.0f) << "silent with music off";

    sm_->PlayBGM(1);
    RunSeconds(0.5f);
    // This fade began while bgVol was 0. A fade that kept the target from its start would end at
    // 0, so reaching 1 shows that the new setting counts halfway through.
    sm_->SettingMusic(true);
    EXPECT_FALSE(sm_->bgMusic->mute());
    RunSeconds(0.55f);
    EXPECT_EQ(sm_->bgMusic->volume(), 1.0f) << "turned on mid-fade, it still arrives";
    sm_->SettingMusic(false);
    EXPECT_EQ(sm_->bgMusic->volume(), 0.0f);
    EXPECT_TRUE(sm_->bgMusic->mute());
}

// The footstep source has no setting of its own and follows the effects one. Turning effects on
// again must undo both the zero volume and the mute flag.
TEST_F(SoundManagerTest, FxSettingMutesEffectsAndFootsteps) {
    sm_->SettingFxSound(false);
    for (engine::AudioSource* s : {sm_->fxSound.Get(), sm_->fxSoundFootStep.Get()}) {
        EXPECT_EQ(s->volume(), 0.0f);
        EXPECT_TRUE(s->mute());
    }
    sm_->SettingFxSound(true);
    for (engine::AudioSource* s : {sm_->fxSound.Get(), sm_->fxSoundFootStep.Get()}) {
        EXPECT_EQ(s->volume(), 1.0f);
        EXPECT_FALSE(s->mute());
    }
}

// The settings are stored before the new manager is made, because it reads them when it starts.
TEST_F(SoundManagerTest, StartAppliesTheSavedSettings) {
    data_->SetSoundSetting(false);
    data_->SetMusicSetting(false);
    // The old manager has to be gone before the next one is made, so that Instance() can pass to
    // the new one. The frame in between lets the destruction take effect.
    world_.Destroy(&sm_->gameObject());
    world_.Frame(1.0f / 60.0f);
    sm_ = nullptr;
    SoundManager& fresh = MakeManager();
    EXPECT_TRUE(fresh.fxSound->mute());
    EXPECT_TRUE(fresh.fxSoundFootStep->mute());
    EXPECT_TRUE(fresh.bgMusic->mute());
    EXPECT_EQ(fresh.bgVol, 0.0f);
    EXPECT_EQ(SoundManager::Instance(), &fresh);
}

TEST_F(SoundManagerTest, FootstepLoopStartsOnceAndStopsIdempotently) {
    engine::AudioSource& steps = *sm_->fxSoundFootStep;
    sm_->PlayFootStep();
    sm_->PlayFootStep();
    EXPECT_TRUE(sm_->isPlayFootStep);
    EXPECT_EQ(Sounding(steps), Only(d_->AudioFootStep)) << "one loop";
    EXPECT_TRUE(steps.loop());
    // Runs 0.2 s past the end of the clip, where a source that did not loop would have gone
    // silent.
    RunSeconds(d_->AudioFootStep->length() + 0.2f);
    EXPECT_TRUE(steps.isPlaying()) << "it loops";
    sm_->StopFootStep();
    sm_->StopFootStep();
    EXPECT_FALSE(sm_->isPlayFootStep);
    EXPECT_FALSE(steps.isPlaying());
    // The general request must lead to the same loop and keep isPlayFootStep in step with the
    // source, just as the dedicated calls do.
    sm_->PlayFxSound(GameSound::Footstep);
    EXPECT_TRUE(sm_->isPlayFootStep);
    EXPECT_TRUE(steps.isPlaying());
    sm_->StopSound(GameSound::Footstep);
    EXPECT_FALSE(steps.isPlaying());
    EXPECT_FALSE(sm_->isPlayFootStep);
}

TEST_F(SoundManagerTest, StopSoundStopsTheEffectsSource) {
    // StopSound takes values that have nothing to play: NotDecided is an error for PlayFxSound and
    // bunny is ignored there, yet both stop the effects source here without a log line.
    const std::vector<std::pair<const char*, std::function<void()>>> stops = {
        {"Spin", [&] { sm_->StopSound(GameSound::Spin); }},
        {"LevelResult", [&] { sm_->StopSound(LevelResult::NotDecided); }},
        {"WeaponType", [&] { sm_->StopSound(WeaponType::bunny); }},
        {"TypeAttackHuggy", [&] { sm_->StopSound(TypeAttackHuggy::Attack2); }},
        {"TypeSoundIngame", [&] { sm_->StopSound(TypeSoundIngame::PICK_COIN); }},
        {"MineExplode", [&] { sm_->StopSound(Other::MineExplode); }},
        {"StopFxSound", [&] { sm_->StopFxSound(); }},
    };
    for (const auto& [name, stop] : stops) {
        // The two requests take different paths, one a one-shot and the other the source's clip,
        // and a stop has to end whatever either of them started.
        sm_->PlaySoundSpin();
        sm_->PlayFxSound(WeaponType::bantay);
        ASSERT_TRUE(sm_->fxSound->isPlaying()) << name;
        stop();
        EXPECT_FALSE(sm_->fxSound->isPlaying()) << name;
    }
    EXPECT_EQ(Errors(), 0);
}

// The preference is read at each call, so a value written straight to PlayerPrefs counts at once.
// The first check needs a store without the OnVibration key.
TEST_F(SoundManagerTest, VibrationFollowsItsPreference) {
    EXPECT_TRUE(sm_->IsOnVibration()) << "on when never stored";
    engine::PlayerPrefs::SetInt("OnVibration", 0);
    EXPECT_FALSE(sm_->IsOnVibration());
    engine::PlayerPrefs::SetInt("OnVibration", 1);
    EXPECT_TRUE(sm_->IsOnVibration());
}

}  // namespace
}  // namespace brakko::test
