// Teleport holes, puddles and their content rules on a real level: a trip drops in, comes out
// on the pair's landing point and cannot be started twice at once; a puddle's prints come every
// 0.2 s for 8 s after the last touch and fade over 2 s; a hole without its pair is named.
#include "engine/physics/physics_system.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/arena/level_object_checks.h"
#include "game/arena/level_object_tally.h"
#include "game/arena/puddle.h"
#include "game/arena/teleportation_hole.h"
#include "game/collectibles/collectible_layer.h"
#include "game/match/level_manager.h"
#include "tests/game/characters/character_fixture.h"

#include <gtest/gtest.h>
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
    engine::GameObject* o = world_.CreateObject("Puddle");
    o->transform().SetLocalScale({3.0f, 1.0f, 3.0f});
    o->AddComponent<engine::MeshFilter>(engine::GetPrimitiveMesh(engine::PrimitiveType::Plane));
    auto* sprite = o->AddComponent<engine::MeshRenderer>();
    auto* puddle = o->AddComponent<Puddle>();
    puddle->puddleSprite = sprite;
    puddle->footprint = assets_->LoadTemplate("templates/level_objects/footprint.json");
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
