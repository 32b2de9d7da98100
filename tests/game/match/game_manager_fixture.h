// GameManagerTest: a GameManager on the main scene of a real World, with a real preference
// file, a level layout of 2 bonus, 2 boss-fight, 1 tutorial and 8 normal scenes built in code
// (each a LevelManager), and the frame run headless at 60 fps.
#pragma once

#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "game/match/game_manager.h"
#include "game/match/level_manager.h"
#include "tests/game/progression/saved_data_fixture.h"

#include <string>
#include <vector>

namespace brakko::test {

class GameManagerTest : public SavedDataTest {
protected:
    // Build indices: 0 main, 1-2 bonus, 3-4 boss fight, 5 tutorial, 6-13 normal (N = 8).
    static constexpr int kNormalLevels = 8;

    void SetUp() override {
        SavedDataTest::SetUp();
        std::vector<std::string> build{"main",   "bonus_1", "bonus_2",
                                       "boss_1", "boss_2",  "tutorial_1"};
        for (int i = 1; i <= kNormalLevels; ++i) {
            build.push_back("level_" + std::to_string(i));
        }
        world_.SetBuildList(build);
        world_.SetSceneBuilder([](engine::Scene& scene) {
            engine::World::Current().CreateObject("level", &scene)->AddComponent<LevelManager>();
            return true;
        });
        input_ = world_.AddSystem(std::make_unique<engine::Input>());
        input_->AddJoystick("Movement", engine::JoystickDef{});
    }

    void TearDown() override {
        GameManager::Instance = nullptr;
        SavedDataTest::TearDown();
    }

    // Creates the GameManager beside the player data; its creation step runs at once.
    GameManager& StartGame(std::vector<int32_t> bonusSteps = {5}) {
        engine::GameObject* object =
            world_.CreateObject("GameManagerObject", &world_.templateScene());
        GameManager* gm = object->AddComponent<GameManager>();
        gm->playerDataManager = data_;
        gm->bonusStepInterstitial = std::move(bonusSteps);
        gm->bonusStartIndex = 1;
        gm->lvlBossStartIndex = 3;
        gm->tutorialStartIndex = 5;
        gm->levelStartIndex = 6;
        gm->loopLevelMin = 5;
        world_.MoveGameObjectToScene(object, data_->gameObject().scene());
        return *gm;
    }

    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) {
            world_.Frame(1.0f / 60.0f);
        }
    }

    // The build index of the level scene that is open next to the main scene, or -1.
    int OpenLevelIndex() const {
        return world_.sceneCount() > 1 ? world_.GetSceneAt(1)->buildIndex() : -1;
    }

    engine::Input* input_ = nullptr;
};

}  // namespace brakko::test
