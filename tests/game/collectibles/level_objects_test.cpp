// Teleport holes, puddles and their content rules on a real level: a trip drops in, comes out
// on the pair's landing point and cannot be started twice at once; a puddle's prints come every
// 0.2 s for 8 s after the last touch and fade over 2 s; a hole without its pair is named. The
// objects' sounds on the real mixer: a trip drops in at the entrance and jumps out at the exit,
// a fresh step into a puddle splashes (standing in it does not) and the prints are wet steps of
// the walker, a vent's lid is heard when it starts to open, not when its hold is renewed.
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/arena/level_object_checks.h"
#include "game/arena/level_object_tally.h"
#include "game/arena/puddle.h"
#include "game/arena/teleportation_hole.h"
#include "game/characters/vent_lit.h"
#include "game/collectibles/collectible_layer.h"
#include "game/match/level_manager.h"
#include "game/sound/sound_data.h"
#include "game/sound/sound_manager.h"
#include "tests/game/characters/character_fixture.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <glm/geometric.hpp>

namespace brakko::test {
namespace {

class LevelObjectsTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        engine::PhysicsSettings settings;
        NameGameLayers(settings);
        engine::PhysicsSystem::Current()->ApplySettings(settings);
        BuildLevel();
        LevelObjectTally::Reset();
    }
    void Wait(float seconds) { RunFrames(int(seconds * 60.0f + 0.5f)); }

    // A hole at (x, 0, 0) whose arrivals land 3 m towards +z.
    TeleportationHole& Hole(float x) {
        engine::GameObject* o = world_.CreateObject("Hole");
        o->transform().SetPosition({x, 0.0f, 0.0f});
        auto* hole = o->AddComponent<TeleportationHole>();
        engine::GameObject* portal = world_.CreateObject("Portal");
        portal->transform().SetParent(&o->transform(), false);
        portal->SetLayer(2);
        auto* box = portal->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({1.8f, 1.0f, 1.8f});
        hole->portalCollider = box;
        engine::GameObject* mouth = world_.CreateObject("Mouth");
        mouth->transform().SetParent(&o->transform(), false);
        hole->holeCenter = mouth;
        engine::GameObject* landing = world_.CreateObject("Landing");
        landing->transform().SetParent(&o->transform(), false);
        landing->transform().SetLocalPosition({0.0f, 0.0f, 3.0f});
        hole->positionAfterTeleportation = landing;
        return *hole;
    }

    Character& LevelBot(const glm::vec3& at) {
        Character& bot = SpawnBot(at);
        Level().characters.push_back(&bot);
        return bot;
    }

    Puddle& MakePuddle() {
        engine::GameObject* o = world_.CreateObject("Puddle");
        o->transform().SetLocalScale({3.0f, 1.0f, 3.0f});
        o->AddComponent<engine::MeshFilter>(engine::GetPrimitiveMesh(engine::PrimitiveType::Plane));
        auto* sprite = o->AddComponent<engine::MeshRenderer>();
        auto* puddle = o->AddComponent<Puddle>();
        puddle->puddleSprite = sprite;
        puddle->footprint = assets_->LoadTemplate("templates/level_objects/footprint.json");
        return *puddle;
    }

    // The game's sound player over the real mixer and the synthesised clips.
    SoundData& StartSound() {
        mixer_ = world_.AddSystem(std::make_unique<engine::AudioMixer>());
        SoundData::SetSoundFolder(BRAKKO_SOUND_DIR);
        SoundManager::SetInstance(nullptr);
        engine::GameObject* o = world_.CreateObject("SoundManager");
        SoundData* data = o->AddComponent<SoundData>();
        o->AddComponent<SoundManager>();
        RunFrames(1);
        return *data;
    }
    void TearDown() override {
        SoundManager::SetInstance(nullptr);
        CharacterTest::TearDown();
    }
    static engine::AudioSource& SourceOn(engine::GameObject& o) {
        auto* source = o.AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        return *source;
    }
    // How many voices of `clip` the source sounds now.
    int Voices(const engine::AudioSource& source, const engine::AudioClipPtr& clip) const {
        const engine::AudioClip* out[16] = {};
        const int n = std::min(mixer_->PlayingClips(source, out), 16);
        return int(std::count(out, out + n, clip.get()));
    }

    engine::AudioMixer* mixer_ = nullptr;
};

TEST_F(LevelObjectsTest, ATripComesOutOnThePairsLandingAndIsNotStartedTwice) {
    TeleportationHole& a = Hole(-8.0f);
    TeleportationHole& b = Hole(8.0f);
    a.connectedHole = &b;
    b.connectedHole = &a;
    Character& bot = LevelBot({-8.0f, 0.0f, 0.2f});
    RunFrames(1);
    ASSERT_TRUE(TeleportationHole::IsTeleporting(bot));
    EXPECT_FALSE(bot.CanMove());
    b.Teleport(&bot, {-8.0f, 0.0f, 0.0f});  // walking over a hole mid-trip
    RunFrames(10);
    EXPECT_EQ(LevelObjectTally::Counts().teleports, 1);
    Wait(0.5f);
    EXPECT_FALSE(bot.CanDie()) << "a bot shrunk into the hole cannot die";
    Wait(0.6f);
    EXPECT_FALSE(TeleportationHole::IsTeleporting(bot));
    EXPECT_LT(glm::distance(bot.transform().position(), glm::vec3(8.0f, 0.0f, 3.0f)), 0.3f);
    EXPECT_NEAR(bot.transform().localScale().x, 1.0f, 1e-3f);
    EXPECT_TRUE(bot.CanDie());
    EXPECT_TRUE(bot.CanMove());
    Wait(1.0f);
    EXPECT_EQ(LevelObjectTally::Counts().teleports, 1) << "the landing point is off the hole";
}

TEST_F(LevelObjectsTest, APuddlePrintsEveryFifthOfASecondForEightSecondsAfterTheLastTouch) {
    Puddle* puddle = &MakePuddle();
    ASSERT_NE(puddle->footprint, nullptr);
    Character& bot = LevelBot({0.5f, 0.0f, 0.5f});
    Wait(1.0f);
    EXPECT_EQ(LevelObjectTally::Counts().footprints, 0) << "no prints inside the puddle";
    bot.SetPosition({6.0f, 0.0f, 0.0f});
    Wait(4.0f);
    EXPECT_NEAR(Puddle::LivePrints(), 10, 1) << "each print fades over 2 s";
    Wait(4.5f);
    EXPECT_NEAR(LevelObjectTally::Counts().footprints, 40, 1) << "8 s at one print per 0.2 s";
    EXPECT_FALSE(Puddle::IsPrinting(bot));
    Wait(2.5f);
    EXPECT_EQ(Puddle::LivePrints(), 0);
}

TEST_F(LevelObjectsTest, ATripIsHeardDroppingInAtTheEntranceAndJumpingOutAtTheExit) {
    const SoundData& clips = StartSound();
    ASSERT_TRUE(clips.AudioTeleportDrop && clips.AudioTeleportJump);
    TeleportationHole& a = Hole(-8.0f);
    TeleportationHole& b = Hole(8.0f);
    a.connectedHole = &b;
    b.connectedHole = &a;
    a.audioSource = &SourceOn(a.gameObject());
    b.audioSource = &SourceOn(b.gameObject());
    LevelBot({-8.0f, 0.0f, 0.2f});
    RunFrames(10);  // still over the entrance, on its trip
    EXPECT_EQ(Voices(*a.audioSource, clips.AudioTeleportDrop), 1) << "one drop per trip";
    EXPECT_EQ(Voices(*b.audioSource, clips.AudioTeleportJump), 0);
    Wait(0.5f);
    EXPECT_EQ(Voices(*b.audioSource, clips.AudioTeleportJump), 1);
    EXPECT_EQ(Voices(*a.audioSource, clips.AudioTeleportJump), 0);
}

TEST_F(LevelObjectsTest, AFreshStepIntoAPuddleSplashesAndItsPrintsAreWetSteps) {
    const SoundData& clips = StartSound();
    Puddle& puddle = MakePuddle();
    puddle.audioSource = &SourceOn(puddle.gameObject());
    Character& bot = LevelBot({0.5f, 0.0f, 0.5f});
    if (bot.audioSource.Get() == nullptr) {
        bot.audioSource = &SourceOn(bot.gameObject());
    }
    Wait(0.4f);
    EXPECT_EQ(Voices(*puddle.audioSource, clips.AudioPuddleSplash), 1)
        << "standing in the puddle splashes once";
    bot.SetPosition({6.0f, 0.0f, 0.0f});
    Wait(0.5f);
    EXPECT_GE(Voices(*bot.audioSource, clips.AudioPuddleStep), 1) << "heard from the walker";
    puddle.audioSource->Stop();  // the mixer plays in real time, the test runs faster
    Wait(0.5f);
    EXPECT_EQ(Voices(*puddle.audioSource, clips.AudioPuddleSplash), 0) << "walking away is dry";
    bot.SetPosition({0.5f, 0.0f, 0.5f});
    Wait(0.1f);
    EXPECT_EQ(Voices(*puddle.audioSource, clips.AudioPuddleSplash), 1) << "back in: a new splash";
}

TEST_F(LevelObjectsTest, AVentIsHeardWhenItsLidStartsToOpenNotWhenItsHoldIsRenewed) {
    const SoundData& clips = StartSound();
    engine::GameObject* o = world_.CreateObject("Vent");
    engine::GameObject* lid = world_.CreateObject("Lid");
    lid->transform().SetParent(&o->transform(), false);
    lid->transform().SetLocalScale({1.0f, 0.0f, 1.0f});
    auto* vent = o->AddComponent<VentLit>();
    vent->lit = lid;
    vent->audioSource = &SourceOn(*o);
    vent->OpenLit();
    Wait(0.2f);
    vent->OpenLit();  // within openTime: the hold is renewed
    EXPECT_EQ(Voices(*vent->audioSource, clips.AudioVentOpen), 1);
    Wait(1.5f);
    ASSERT_EQ(lid->transform().localScale().y, 1.0f);
    vent->audioSource->Stop();  // the mixer plays in real time, the test runs faster
    vent->OpenLit();            // already wide open: nothing swings
    Wait(0.1f);
    EXPECT_EQ(Voices(*vent->audioSource, clips.AudioVentOpen), 0);
    Wait(0.5f);  // past the renewed hold
    vent->CloseLit();
    Wait(1.0f);
    ASSERT_EQ(lid->transform().localScale().y, 0.0f);
    vent->OpenLit();
    Wait(0.1f);
    EXPECT_EQ(Voices(*vent->audioSource, clips.AudioVentOpen), 1) << "shut, it swings open again";
}

TEST_F(LevelObjectsTest, ContentRulesNameAHoleWithoutItsPair) {
    TeleportationHole& lonely = Hole(-8.0f);
    TeleportationHole& a = Hole(0.0f);
    TeleportationHole& b = Hole(8.0f);
    a.connectedHole = &b;
    b.connectedHole = &a;
    std::vector<std::string> problems;
    CheckLevelObjects(*lonely.gameObject().scene(), nullptr, "level_x", &problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("without its pair"), std::string::npos) << problems[0];
    b.connectedHole = &lonely;
    problems.clear();
    CheckLevelObjects(*lonely.gameObject().scene(), nullptr, "level_x", &problems);
    EXPECT_EQ(problems.size(), 3u) << "two pairs that do not pair back, and the lonely one";
}

}  // namespace
}  // namespace brakko::test
