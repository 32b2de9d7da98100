// LobbyTest: the real ad layer and preference file (ServicesTest), a GameManager on a main
// scene whose first level loads to the lobby, a landscape 1920 x 1080 screen canvas holding the
// lobby-side templates loaded from the content folder, the overlays, and touches fed through
// Input -> UiInputLayer -> EventSystem; the settings screen and the quit question answer the back
// key.
#pragma once

#include "engine/content/asset_database.h"
#include "engine/content/type_registry.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/scene/object_pool.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input_layer.h"
#include "engine/ui/ui_system.h"
#include "game/common/prefab_storage.h"
#include "game/match/game_manager.h"
#include "game/match/level_manager.h"
#include "game/progression/player_data_manager.h"
#include "game/register_game_types.h"
#include "game/ui/back_key_handler.h"
#include "game/ui/lobby/ui_main_lobby.h"
#include "game/ui/lobby/ui_setting.h"
#include "game/ui/lobby/ui_top.h"
#include "game/ui/ui_controller.h"
#include "tests/game/services/services_fixture.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brakko::test {

class LobbyTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        MakeWorld(Settings(1.0f, 1.0f));
        world_->AddSystem(std::make_unique<engine::TweenManager>());
        pool_ = world_->AddSystem(std::make_unique<engine::ObjectPool>());
        ui_ = world_->AddSystem(std::make_unique<engine::UiSystem>());
        input_ = world_->AddSystem(std::make_unique<engine::Input>());
        events_ = world_->AddSystem(std::make_unique<engine::EventSystem>(*ui_));
        world_->AddSystem(std::make_unique<engine::UiInputLayer>(*input_, *events_, *ui_));
        ui_->SetScreenSize({1920, 1080});
        input_->SetScreenSize(1920, 1080);
        input_->AddJoystick("Movement", engine::JoystickDef{});
        script_.emplace(*input_);
        // Build indices: 0 main, 1 bonus, 2 boss fight, 3 tutorial, 4-5 normal.
        world_->SetBuildList({"main", "bonus_1", "boss_1", "tutorial_1", "level_1", "level_2"});
        world_->SetSceneBuilder([this](engine::Scene& scene) {
            auto* level = world_->CreateObject("level", &scene)->AddComponent<LevelManager>();
            level->isTimeLevel = timeLevel_;
            return true;
        });
        world_->CreateScene("main");
        RegisterGameTypes(registry_);
        assets_ = std::make_unique<engine::AssetDatabase>(BRAKKO_CONTENT_DIR, registry_, *world_);

        data_ = world_->CreateObject("GameManager")->AddComponent<PlayerDataManager>();
        PrefabStorage* store = world_->CreateObject("PrefabStorage")->AddComponent<PrefabStorage>();
        store->ObjFxCoin = assets_->LoadTemplate("ui/fx_coin.json");
        engine::GameObject* canvas = world_->CreateObject("Screens");
        canvas_ = canvas->AddComponent<engine::RectTransform>();
        engine::Canvas* c = canvas->AddComponent<engine::Canvas>();
        c->referenceResolution = {1920, 1080};
        c->matchWidthOrHeight = 0.5f;
        controller_ = world_->CreateObject("UI")->AddComponent<UiController>();
    }

    void TearDown() override {
        assets_.reset();
        DestroyWorld();
        GameManager::Instance = nullptr;
        ServicesTest::TearDown();
    }

    // An instance of content/ui/<name> under the screen canvas.
    engine::GameObject* Place(const std::string& name) {
        engine::Template* t = assets_->LoadTemplate("ui/" + name);
        EXPECT_NE(t, nullptr) << name;
        return t != nullptr ? assets_->Instantiate(*t, &canvas_->transform()) : nullptr;
    }

    // The ad layer as the main scene has it; the GameManager starts it.
    void AddAds() {
        engine::GameObject* o = world_->CreateObject("AdManager");
        AdManager* ads = o->AddComponent<AdManager>();
        MaxMediationController* c = o->AddComponent<MaxMediationController>();
        ads->MaxMediation = c;
        c->adsManager = ads;
        c->TypeAdsUse = 7;
    }

    // The wallet bar, the lobby and both overlays, wired into the controller, then the
    // GameManager; after a few frames the first level is loaded and the lobby shows.
    GameManager& StartGame() {
        top_ = Place("top_bar.json")->GetComponent<UiTop>();
        lobby_ = Place("lobby.json")->GetComponent<UiMainLobby>();
        settings_ = Place("settings.json")->GetComponent<UISetting>();
        quit_ = Place("quit_confirm.json")->GetComponent<PopupQuitConfirm>();
        Place("waiting.json");
        Place("dialog.json");
        controller_->uiTop = top_;
        controller_->uiMainLobby = lobby_;
        controller_->uiSetting = settings_;
        back_ = controller_->gameObject().AddComponent<BackKeyHandler>();
        back_->settings = settings_;
        back_->quitConfirm = quit_;
        engine::GameObject* object =
            world_->CreateObject("GameManagerObject", &world_->templateScene());
        GameManager* gm = object->AddComponent<GameManager>();
        gm->playerDataManager = data_;
        gm->uiController = controller_;
        gm->bonusStartIndex = 1;
        gm->lvlBossStartIndex = 2;
        gm->tutorialStartIndex = 3;
        gm->levelStartIndex = 4;
        gm->loopLevelMin = 1;
        gm->coinInitial = 250;
        gm->coinIncrease = 150;
        world_->MoveGameObjectToScene(object, data_->gameObject().scene());
        RunSeconds(0.1f);
        return *gm;
    }

    // A child anywhere under `root` by object name, or null.
    static engine::GameObject* Find(engine::GameObject& root, const std::string& name) {
        if (root.name() == name) {
            return &root;
        }
        for (int i = 0; i < root.transform().childCount(); ++i) {
            if (engine::GameObject* hit = Find(root.transform().GetChild(i)->gameObject(), name)) {
                return hit;
            }
        }
        return nullptr;
    }

    // A finger down and up on the middle of a widget (Input's pixels: bottom-left, y up).
    void Tap(engine::Component& widget) {
        const glm::vec2 p = widget.GetComponent<engine::RectTransform>()->canvasRect().center();
        script_->TouchBegan(7, p);
        world_->Frame(1.0f / 60.0f);
        script_->TouchEnded(7, p);
        world_->Frame(1.0f / 60.0f);
    }

    engine::TypeRegistry registry_;
    std::unique_ptr<engine::AssetDatabase> assets_;
    engine::ObjectPool* pool_ = nullptr;
    engine::UiSystem* ui_ = nullptr;
    engine::Input* input_ = nullptr;
    engine::EventSystem* events_ = nullptr;
    std::optional<engine::ScriptedInput> script_;
    engine::RectTransform* canvas_ = nullptr;
    PlayerDataManager* data_ = nullptr;
    UiController* controller_ = nullptr;
    UiTop* top_ = nullptr;
    UiMainLobby* lobby_ = nullptr;
    UISetting* settings_ = nullptr;
    PopupQuitConfirm* quit_ = nullptr;
    BackKeyHandler* back_ = nullptr;
    bool timeLevel_ = false;
};

}  // namespace brakko::test
