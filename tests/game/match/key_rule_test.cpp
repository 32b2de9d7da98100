// A level's key across matches: the key picked up is the player's at once and saved with the
// level record; a lost match keeps both, so the retried level shows no key to take again; only a
// win clears the record for the next level, whose key shows.
#include "engine/physics/physics_system.h"
#include "game/collectibles/collectible.h"
#include "game/collectibles/collectible_layer.h"
#include "game/collectibles/collectible_parameter.h"
#include "game/collectibles/collectible_spawners.h"
#include "game/collectibles/collector.h"
#include "game/progression/profile.h"
#include "tests/game/match/level_flow_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace brakko::test {
namespace {

class KeyRule : public LevelFlowTest {
protected:
    static constexpr glm::vec3 kKeyAt{3.0f, 0.0f, 3.0f};

    void SetUp() override {
        LevelFlowTest::SetUp();
        engine::PhysicsSettings layers;  // pick-ups are found on their own layer
        NameGameLayers(layers);
        engine::PhysicsSystem::Current()->ApplySettings(layers);
        configure = [this](LevelManager& level) {
            Ring(level, 3);
            engine::Template* key = assets_->LoadTemplate("templates/collectibles/key.json");
            std::vector<engine::Template*>& prefabs = Gm().collectiblePrefabs;
            if (std::find(prefabs.begin(), prefabs.end(), key) == prefabs.end()) {
                prefabs.push_back(key);
            }
            engine::Scene* scene = level.gameObject().scene();
            engine::GameObject* manager = world_.CreateObject("Collectibles", scene);
            manager->SetActive(false);  // wired before it wakes, as a loaded scene is
            engine::GameObject* point = world_.CreateObject("KeySpot", scene);
            point->transform().SetParent(&manager->transform(), false);
            point->transform().SetPosition(kKeyAt);
            point->AddComponent<CollectibleSpawner::DirectSpawner>()->collectibleParameter =
                dynamic_cast<CollectibleParameter*>(
                    assets_->LoadAsset("data/collectibles/key.json"));
            level.collectibleSpawnerManager =
                manager->AddComponent<CollectibleSpawner::CollectibleSpawnerManager>();
            manager->SetActive(true);
        };
    }

    // The level's key collectible; the test fails without one.
    Collectible* Key() {
        for (const engine::Ref<Collectible>& c : Level().collectibles) {
            if (c && c->parameter != nullptr && c->parameter->IsKeyCollectible()) {
                return c.Get();
            }
        }
        ADD_FAILURE() << "the level has no key collectible";
        return nullptr;
    }
    bool SavedKeyTaken() {
        return store_.GetString("DataLevel", "").find(R"("isKeyCollected":true)") !=
               std::string::npos;
    }
    // Ends the match as `result` (the bots die for a win) and loads what comes next.
    void Finish(LevelResult result) {
        LevelManager& level = Level();
        Change(GameState::IN_GAME);
        if (result == LevelResult::Lose) {
            level.Player()->Die(nullptr);
        } else {
            for (const engine::Ref<Character>& c : level.characters) {
                if (c && !c->IsPlayer()) {
                    c->Die(nullptr);
                }
            }
        }
        ASSERT_EQ(level.Result, result);
        Frames(90, 1.0f / 60.0f);
        ASSERT_EQ(State(), GameState::END_GAME);
        Gm().LoadLevel();
        Frames(3, 1.0f / 60.0f);
        ASSERT_NE(Gm().CurrentLevelManager(), nullptr);
    }
};

TEST_F(KeyRule, AKeyTakenInALostMatchStaysTakenUntilTheLevelIsWon) {
    Start();
    Frames(2, 1.0f / 60.0f);
    Level().StartLevel();
    Collectible* key = Key();
    ASSERT_NE(key, nullptr);
    ASSERT_TRUE(key->IsAlive()) << "a fresh level shows its key";
    const int32_t keys = Gm().GetProfile().GetKey();
    Character& player = *Level().Player();
    player.SetPosition(key->transform().position());
    Frames(2, 1.0f / 60.0f);
    player.GetCollector().Collect();
    ASSERT_FALSE(key->IsAlive());
    EXPECT_EQ(Gm().GetProfile().GetKey(), keys + 1);
    EXPECT_TRUE(Gm().GetDataLevel().isKeyCollected);
    EXPECT_TRUE(SavedKeyTaken()) << "saved at once, before the match ends";

    const int32_t shown = Gm().GetDataLevel().displayLevel;
    Finish(LevelResult::Lose);
    EXPECT_EQ(Gm().GetDataLevel().displayLevel, shown) << "a loss retries the same level";
    EXPECT_TRUE(SavedKeyTaken()) << "a loss changes nothing in the record";
    Level().StartLevel();
    key = Key();
    ASSERT_NE(key, nullptr);
    EXPECT_FALSE(key->IsAlive()) << "the retried level does not offer its key again";
    EXPECT_EQ(Gm().GetProfile().GetKey(), keys + 1) << "the key kept, and not counted twice";

    Finish(LevelResult::Win);
    EXPECT_EQ(Gm().GetDataLevel().displayLevel, shown + 1);
    EXPECT_FALSE(SavedKeyTaken()) << "a win starts the next level's key afresh";
    Level().StartLevel();
    key = Key();
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->IsAlive()) << "the next level shows its key";
    EXPECT_EQ(Gm().GetProfile().GetKey(), keys + 1);
}

}  // namespace
}  // namespace brakko::test
