// MatchFlowTest: the services world (real local ad network, analytics log, preference file)
// with a GameManager over a level layout built in code (each level a bare LevelManager), the
// role data and screen templates loaded from the content folder, the tween, UI, input and
// in-app review systems, and both modal overlays. Screens are made from their templates under
// a 1920 x 1080 test canvas that real touches reach.
#pragma once

#include "engine/content/asset_database.h"
#include "engine/content/type_registry.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/in_app_review.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input_layer.h"
#include "engine/ui/ui_system.h"
#include "game/match/game_manager.h"
#include "game/match/level_manager.h"
#include "game/progression/player_data_manager.h"
#include "game/register_game_types.h"
#include "game/ui/modal_canvases.h"
#include "game/ui/ui_controller.h"
#include "game/weapons/role_data.h"
#include "tests/game/services/services_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace brakko::test {

// SetUp builds an empty world with its systems and overlays, but no game. A test calls StartGame
// first, which fills data_ and ui_ and loads the tutorial, then makes the screens it needs with
// Screen and drives them by raising clicks, by Tap or by running time. State, OpenLevelIndex and
// DialogText read back what happened. The screens a test expects UiController to open must be
// assigned to ui_ by that test.
class MatchFlowTest : public ServicesTest {
protected:
    // Build indices: 0 main, 1-2 bonus, 3-4 boss fight, 5 tutorial, 6-13 normal.
    static constexpr int kBossStart = 3;
    // Normal level n has build index kNormalStart + n - 1. Both constants must agree with the
    // build list in SetUp, since StartGame hands them to the GameManager.
    static constexpr int kNormalStart = 6;

    void SetUp() override {
        ServicesTest::SetUp();
        MakeWorld(Settings(1.0f, 1.0f));
        world_->AddSystem(std::make_unique<engine::TweenManager>());
        review_ = world_->AddSystem(std::make_unique<engine::InAppReview>());
        // The types are registered before the asset database is built over the registry, and so
        // before any template is loaded.
        RegisterGameTypes(registry_);
        assets_ = std::make_unique<engine::AssetDatabase>(BRAKKO_CONTENT_DIR, registry_, *world_);
        std::vector<std::string> build{"main",   "bonus_1", "bonus_2",
                                       "boss_1", "boss_2",  "tutorial_1"};
        // Eight normal levels after the six names above make 14 scenes, indices 0 to 13. The order
        // of this list is the build index, so inserting a name shifts every level behind it.
        for (int i = 1; i <= 8; ++i) {
            build.push_back("level_" + std::to_string(i));
        }
        world_->SetBuildList(build);
        // Every scene that is built gets one object with a LevelManager and nothing else, so
        // loading a level needs no level files.
        world_->SetSceneBuilder([](engine::Scene& scene) {
            engine::World::Current().CreateObject("level", &scene)->AddComponent<LevelManager>();
            return true;
        });
        // Main is the first open scene. Levels open beside it as the second, which is where
        // OpenLevelIndex looks.
        world_->SetActiveScene(world_->CreateScene("main"));
        AddOverlay<WaitingCanvas>("Waiting");
        engine::GameObject* dialog = AddOverlay<PopupDialogCanvas>("Dialog");
        // AddOverlay returns the panel, so the text sits on the part that is shown and hidden.
        // DialogText reads it from there.
        PopupDialogCanvas::Instance()->text = dialog->AddComponent<engine::Text>();
        // Real touches on a 1920 x 1080 screen: the canvas units are then screen pixels.
        engine::UiSystem* ui = world_->AddSystem(std::make_unique<engine::UiSystem>());
        engine::Input* input = world_->AddSystem(std::make_unique<engine::Input>());
        engine::EventSystem* events = world_->AddSystem(std::make_unique<engine::EventSystem>(*ui));
        // The input layer takes references to the other three systems, so they must be added to
        // the world first.
        world_->AddSystem(std::make_unique<engine::UiInputLayer>(*input, *events, *ui));
        ui->SetScreenSize({1920, 1080});
        input->SetScreenSize(1920, 1080);
        input->AddJoystick("Movement", engine::JoystickDef{});
        script_ = std::make_unique<engine::ScriptedInput>(*input);
        canvas_ = world_->CreateObject("Screens");
        canvas_->AddComponent<engine::RectTransform>();
        engine::Canvas* c = canvas_->AddComponent<engine::Canvas>();
        c->scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
        c->referenceResolution = {1920.0f, 1080.0f};
        // Screen and reference resolution are equal, so the canvas scale is 1 whatever this weight
        // is. That is what lets Tap add canvas units straight to pixels.
        c->matchWidthOrHeight = 0.5f;
    }

    // A tap at `canvasPoint`, measured from the screen's centre with y up.
    void Tap(glm::vec2 canvasPoint) {
        // The centre of the screen is (960, 540), so a canvas point of (200, -320) touches pixel
        // (1160, 220).
        const glm::vec2 at = glm::vec2(960.0f, 540.0f) + canvasPoint;
        script_->TouchBegan(1, at);
        // Press and release go into separate frames so that the UI sees the finger down before it
        // lifts. The last frame lets the effects of the click run.
        world_->Frame(1.0f / 60.0f);
        script_->TouchEnded(1, at);
        world_->Frame(1.0f / 60.0f);
        world_->Frame(1.0f / 60.0f);
    }

    void TearDown() override {
        // The static pointer is cleared first so that it does not carry over into the next test.
        // The assets go before the base class is torn down, because the database was built over
        // the world.
        GameManager::Instance = nullptr;
        assets_.reset();
        ServicesTest::TearDown();
    }

    // The game with its first level (the tutorial) loaded, in LOBBY.
    GameManager& StartGame() {
        data_ = world_->CreateObject("PlayerData")->AddComponent<PlayerDataManager>();
        engine::GameObject* ads = world_->CreateObject("AdManager");
        AdManager* manager = ads->AddComponent<AdManager>();
        MaxMediationController* c = ads->AddComponent<MaxMediationController>();
        // The ad manager and its mediation controller point at each other, and both links are
        // needed before ads are used.
        manager->MaxMediation = c;
        c->adsManager = manager;
        c->TypeAdsUse = 7;
        // The GameManager is created in the template scene and moved beside the player data only
        // after its fields are set. This way the data, the level indices, the roles and the UI
        // controller are all wired before it enters the live scene.
        engine::GameObject* o = world_->CreateObject("GameManager", &world_->templateScene());
        GameManager* gm = o->AddComponent<GameManager>();
        gm->playerDataManager = data_;
        gm->bonusStartIndex = 1;
        gm->lvlBossStartIndex = kBossStart;
        gm->tutorialStartIndex = 5;
        gm->levelStartIndex = kNormalStart;
        for (const char* role : {"imposter", "sword", "assassin", "gunner", "hunter", "captain",
                                 "badboy", "huggy", "mommy", "bunny"}) {
            gm->roleDatas.push_back(
                assets_->Load<RoleData>(std::string("data/roles/") + role + ".json"));
        }
        ui_ = world_->CreateObject("UI")->AddComponent<UiController>();
        gm->uiController = ui_;
        world_->MoveGameObjectToScene(o, data_->gameObject().scene());
        // Gives the first level time to load; until then CurrentLevelManager and OpenLevelIndex
        // have no level to report.
        RunSeconds(0.5f);
        return *gm;
    }

    // An instance of the template `path` under the test canvas, with the component T of its
    // root.
    template <class T>
    T& Screen(const char* path) {
        // Each call makes a new instance, so a test that needs a screen in its first state calls
        // this again instead of reusing the old one.
        engine::Template* t = assets_->LoadTemplate(path);
        EXPECT_NE(t, nullptr) << path;
        engine::GameObject* o = assets_->Instantiate(*t, &canvas_->transform());
        T* screen = o->GetComponent<T>();
        EXPECT_NE(screen, nullptr) << path;
        return *screen;
    }

    template <class T>
    static T* Part(engine::Component& screen, const char* path) {
        // The result is null both when the path names no child and when the child lacks the
        // component, so callers check it before use.
        engine::Transform* t = screen.transform().Find(path);
        return t != nullptr ? t->gameObject().GetComponent<T>() : nullptr;
    }

    int OpenLevelIndex() const {
        // With only main open there is no level, and the result is -1, which is no valid build
        // index.
        return world_->sceneCount() > 1 ? world_->GetSceneAt(1)->buildIndex() : -1;
    }
    GameState State() const {
        // Needs StartGame to have run, as it reads the GameManager through its static pointer.
        return GameManager::Instance->GameStateController().CurrentGameState;
    }

    template <class T>
    engine::GameObject* AddOverlay(const char* name) {
        engine::GameObject* o = world_->CreateObject(name);
        engine::GameObject* panel = world_->CreateObject("Panel");
        panel->transform().SetParent(&o->transform(), false);
        // The panel starts inactive so that the overlay begins hidden. The component goes on the
        // parent object, which stays active.
        panel->SetActive(false);
        o->AddComponent<T>()->panel = panel;
        return panel;
    }

    std::string DialogText() const {
        PopupDialogCanvas* d = PopupDialogCanvas::Instance();
        // The text counts only while the dialog is up; a hidden dialog reads as empty even if old
        // words are left in it.
        return d != nullptr && d->isShow() ? d->text->text : "";
    }

    engine::TypeRegistry registry_;
    std::unique_ptr<engine::AssetDatabase> assets_;
    // The raw pointers here and below are not owned: the world holds the systems and objects
    // behind them. data_ and ui_ stay null until StartGame.
    engine::InAppReview* review_ = nullptr;
    std::unique_ptr<engine::ScriptedInput> script_;
    engine::GameObject* canvas_ = nullptr;
    PlayerDataManager* data_ = nullptr;
    UiController* ui_ = nullptr;
};

}  // namespace brakko::test
