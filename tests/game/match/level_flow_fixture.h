// LevelFlowTest: the character fixture (real templates, physics, navigation on a 40 x 40 m
// floor) whose level scenes each get a LevelManager set up by `configure` before its first
// frame, and a UiController on the game manager so the phases' screens are observable.
#pragma once

#include "game/characters/character.h"
#include "game/match/level_manager.h"
#include "game/ui/ui_controller.h"
#include "tests/game/characters/character_fixture.h"

#include <glm/trigonometric.hpp>

#include <cmath>
#include <functional>

namespace brakko::test {

class LevelFlowTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        world_.SetSceneBuilder([this](engine::Scene& scene) {
            auto* level = world_.CreateObject("level", &scene)->AddComponent<LevelManager>();
            configure(*level);
            return true;
        });
    }

    // `n` spawn points on a ring of 8 m round the centre, and one role covering them.
    static void Ring(LevelManager& level, int n) {
        level.characterPositions.clear();
        for (int i = 0; i < n; ++i) {
            const float a = glm::radians(360.0f * float(i) / float(n));
            level.characterPositions.emplace_back(
                glm::vec3(8.0f * std::cos(a), 0.0f, 8.0f * std::sin(a)));
        }
        CharacterProperty sword(Role::Sword);
        sword.amount = n;
        level.characterProperty = {sword};
    }

    // The game manager with its first level loaded and a UiController wired.
    GameManager& Start() {
        GameManager& gm = BuildLevel();
        ui_ = world_.CreateObject("UI")->AddComponent<UiController>();
        gm.uiController = ui_;
        return gm;
    }

    GameState State() { return Gm().GameStateController().CurrentGameState; }
    void Change(GameState s) { Gm().GameStateController().ChangeState(s); }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) {
            world_.Frame(dt);
        }
    }

    std::function<void(LevelManager&)> configure = [](LevelManager& level) { Ring(level, 4); };
    UiController* ui_ = nullptr;
};

}  // namespace brakko::test
