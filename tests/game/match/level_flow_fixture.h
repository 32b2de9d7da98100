// LevelFlowTest: the character fixture (real templates, physics, navigation on a 40 x 40 m
// floor) whose level scenes each get a LevelManager (or the kind `makeLevel` adds) set up by
// `configure` before its first frame, and a UiController on the game manager with the real screens
// (content/ui templates) on a canvas, so the phases' screens are observable.
#pragma once

#include "engine/content/asset_database.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input_layer.h"
#include "engine/ui/ui_system.h"
#include "game/characters/character.h"
#include "game/match/level_manager.h"
#include "game/ui/hud/ui_level_info.h"
#include "game/ui/hud/ui_time_countdown.h"
#include "game/ui/lobby/ui_main_lobby.h"
#include "game/ui/lobby/ui_top.h"
#include "game/ui/match_flow/popup_boss_fight.h"
#include "game/ui/match_flow/popup_choose_powerup.h"
#include "game/ui/match_flow/popup_choose_role.h"
#include "game/ui/match_flow/ui_lose.h"
#include "game/ui/match_flow/ui_show_role.h"
#include "game/ui/match_flow/ui_win.h"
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
            LevelManager* level = makeLevel(*world_.CreateObject("level", &scene));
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

    // The game manager with its first level loaded and a UiController wired to the screens.
    GameManager& Start() {
        GameManager& gm = BuildLevel();
        ui_ = world_.CreateObject("UI")->AddComponent<UiController>();
        PlaceScreens(*ui_);
        gm.uiController = ui_;
        // The level loaded before the screens existed: open the lobby as its loading does.
        ui_->uiMainLobby->ActiveMainLobby();
        return gm;
    }

    // The screens the phases open, as the main scene places them.
    void PlaceScreens(UiController& ui) {
        // Taps reach the buttons as in the game: Input, then the UI's own routing.
        if (world_.GetSystem<engine::UiSystem>() == nullptr) {
            auto* ui = world_.AddSystem(std::make_unique<engine::UiSystem>());
            ui->SetScreenSize({input_->screenWidth(), input_->screenHeight()});
            auto* events = world_.AddSystem(std::make_unique<engine::EventSystem>(*ui));
            world_.AddSystem(std::make_unique<engine::UiInputLayer>(*input_, *events, *ui));
        }
        engine::GameObject* canvas = world_.CreateObject("Screens");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        const auto place = [&](const char* path) {
            engine::Template* t = assets_->LoadTemplate(path);
            return t != nullptr ? assets_->Instantiate(*t, &canvas->transform()) : nullptr;
        };
        const auto screen = [&]<class T>(const char* path, engine::Ref<T>& ref) {
            engine::GameObject* o = place(path);
            ref = o != nullptr ? o->GetComponent<T>() : nullptr;
        };
        screen("ui/lobby.json", ui.uiMainLobby);
        screen("ui/top_bar.json", ui.uiTop);
        screen("ui/popup_choose_role.json", ui.popupChooseRole);
        screen("ui/popup_choose_powerup.json", ui.popupChoosePowerup);
        screen("ui/show_role.json", ui.uiShowRole);
        screen("ui/win.json", ui.uiWin);
        screen("ui/lose.json", ui.uiLose);
        screen("ui/popup_boss_fight.json", ui.popupBossFight);
        screen("ui/level_info.json", ui.levelInfoDisplay);
        screen("ui/time_countdown.json", ui.uiTimeCountdown);
        place("ui/waiting.json");
        place("ui/dialog.json");
    }

    GameState State() { return Gm().GameStateController().CurrentGameState; }
    void Change(GameState s) { Gm().GameStateController().ChangeState(s); }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) {
            world_.Frame(dt);
        }
    }

    std::function<void(LevelManager&)> configure = [](LevelManager& level) { Ring(level, 4); };
    // The level manager kind of each level scene.
    std::function<LevelManager*(engine::GameObject&)> makeLevel = [](engine::GameObject& o) {
        return o.AddComponent<LevelManager>();
    };
    UiController* ui_ = nullptr;
};

}  // namespace brakko::test
