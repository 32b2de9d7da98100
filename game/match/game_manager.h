// GameManager: the one object that lives for the whole run, on the main scene. It owns the
// top-level state machine, the pools, the profile, the level record and the statistics (its
// RunState is what the actors read of them), picks and loads level scenes additively, forwards
// the frame into the machine while a level manager is present, and freezes game time while the
// network is gone (when remote config asks).
#pragma once

#include "engine/core/event.h"
#include "game/arena/run_state.h"
#include "game/match/game_fsm.h"
#include "game/match/level_record_fit.h"
#include "game/vocabulary/enums.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Template;
class GameObject;
}  // namespace engine

namespace brakko {

class CameraController;
class Character;
class LevelManager;
class UiController;

class GameManager : public RunState {
public:
    GameManager();
    ~GameManager() override;

    static GameManager* Instance;

    // --- Scene values ---
    engine::Ref<UiController> uiController;
    engine::Ref<CameraController> mainCamera;
    int32_t videoLevel = 5;
    int32_t coinInitial = 50;
    int32_t coinIncrease = 50;
    std::vector<int32_t> bonusStepInterstitial{5};
    int32_t bonusStartIndex = 1;
    int32_t tutorialStartIndex = 3;
    int32_t levelStartIndex = 4;
    int32_t lvlBossStartIndex = 4;
    int32_t loopLevelMin = 5;
    int32_t randomScaleLevelMin = 20;
    engine::Template* fxWinPrefab = nullptr;
    engine::Ref<engine::GameObject> objFxWin;

    // --- Run state ---
    bool IsGoBossFight = false;

    GameFSM& GameStateController() { return static_cast<GameFSM&>(*states_); }
    LevelManager* CurrentLevelManager() const;
    void SetCurrentLevelManager(LevelManager* manager);
    // The number of normal levels: the build's scene count minus levelStartIndex.
    int32_t NormalLevelCount() const;
    bool IsRandomScaleLevel() const;

    // --- Operations ---
    void LoadLevel();
    void LoadLevelBossFight();
    int32_t GetIndexLevelBossFight(int32_t current) const;
    // -1 (with an error logged) for a BossFight record or an unknown type.
    int32_t GetCurrentLevelBuildIndex(const DataLevel& record) const;
    void OnLevelFinishedLoading(LevelManager* levelManager);
    void StartCurrentLevel();
    void EndCurrentLevel();
    void IncreaseLevel();
    int32_t GetNextNormalLevel();
    void Revive();
    void Pause();
    void Resume();
    void ToggleMusic(bool on);
    void ToggleSound(bool on);
    void OnKeyCollected() override;
    void ResetDataRoles();
    void ShowBannerAds();
    void ShowInterAds(const std::string& placement);
    void ShowInterAdsEndGame(const std::string& placement);
    void SpawnEffWin(Character& player);
    DataLevel& UpdateDataLevel(DataLevel& record);

    // Remaining candidates of the random level loop (tests read it).
    const std::vector<int32_t>& LevelLoopCandidates() const { return listLevelRandom_; }

    // --- Hooks ---
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    engine::Routine DelayedEndgame(LevelResult result);
    void CheckInternet();
    void LoadSceneOfBuildIndex(int32_t buildIndex);
    LevelRanges Layout() const;
    // Moves what the saved record names beyond this build's levels back into range (logged,
    // the stored text kept aside) and saves the result.
    void FitSavedRecord();
    void SetMovementJoystickEnabled(bool enabled);
    void LeaveAdEvents();

    std::vector<int32_t> listLevelRandom_;
    float timeCheckInternet_ = 0.0f;
    float timeToCheckInternet_ = 10.0f;
    bool isSetTimeScale_ = false;
    engine::EventToken fullScreenAdToken_;
    engine::EventToken bannerLoadedToken_;
};

}  // namespace brakko
