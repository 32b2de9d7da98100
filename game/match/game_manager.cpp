/*
 * Chooses the level scene from the saved record, loads it, drives the phase states while a level
 * is present and moves the record on after a win. Start loads the first level; when its scene is
 * ready OnLevelFinishedLoading enters the lobby, StartCurrentLevel picks the role phase, and
 * EndCurrentLevel starts the routine that ends the match. dataLevel_ is the working record, and a
 * change to it lasts beyond this run once it goes through playerDataManager. Awake has to come
 * before Start, because it creates the states and reads that record.
 */
#include "game/match/game_manager.h"

#include "engine/content/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/joystick.h"
#include "engine/platform/network_reachability.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "game/characters/character.h"
#include "game/characters/characters_container.h"
#include "game/characters/rotation_joystick.h"
#include "game/collectibles/collectible_container.h"
#include "game/common/helper.h"
#include "game/common/logger.h"
#include "game/match/camera_controller.h"
#include "game/match/level_manager.h"
#include "game/match/match_screens.h"
#include "game/progression/player_data_manager.h"
#include "game/progression/profile.h"
#include "game/services/ad_manager.h"
#include "game/services/analytics.h"
#include "game/services/max_mediation_controller.h"
#include "game/services/varnok_remote_config.h"
#include "game/sound/sound_manager.h"
#include "game/vocabulary/constants.h"
#include "game/weapons/role_data.h"

#include <algorithm>
#include <cstdint>

namespace brakko {
namespace {

void LogLevelTypeOutOfRange(const char* operation, LevelType type) {
    engine::LogError(std::string(operation) +
                     ": specified argument was out of the range of valid values (levelType " +
                     std::to_string(static_cast<int32_t>(type)) + ")");
}

}  // namespace

GameManager* GameManager::Instance = nullptr;

GameManager::GameManager() = default;
GameManager::~GameManager() {
    LeaveAdEvents();
}

LevelManager* GameManager::CurrentLevelManager() const {
    // The cast is unchecked: whatever is stored as the current level must be a LevelManager, which
    // is what the setters here accept. A null passes through as null.
    return static_cast<LevelManager*>(CurrentLevelState());
}
void GameManager::SetCurrentLevelManager(LevelManager* manager) {
    currentLevel_ = manager;
}

void GameManager::Awake() {
    Instance = this;
    BecomeCurrent();
    // Returning from a full-screen ad must not show an app-open ad on top.
    fullScreenAdToken_ =
        MaxMediationController::OnFullScreenAdShown.Subscribe([this] { IsShowAdOpen = false; });
    bannerLoadedToken_ =
        MaxMediationController::OnBannerLoaded.Subscribe([this] { ShowBannerAds(); });
    characterPool_ = std::make_unique<CharactersContainer>();
    collectiblePool_ = std::make_unique<CollectibleContainer>();
    states_ = std::make_unique<GameFSM>(*this);
    PlayerDataManager* data = playerDataManager.Get();
    if (data == nullptr) {
        // The main scene always wires it; a missing one is a content error, so keep running on
        // a manager of our own rather than stopping the game.
        engine::LogError(
            "GameManager: 'playerDataManager' is not set in the main scene; using "
            "one on the GameManager's object");
        data = gameObject().AddComponent<PlayerDataManager>();
        playerDataManager = data;
    }
    profile_ = std::make_unique<Profile>(*data);
    GetStats() = data->GetStats();
    engine::World& world = engine::World::Current();
    // Added only when the world has none, so a second manager object does not bring a second tween
    // system.
    if (world.GetSystem<engine::TweenManager>() == nullptr) {
        world.AddSystem(std::make_unique<engine::TweenManager>(engine::TweenCapacity{200, 75}));
    }
    engine::SetEngineLogEnabled(false);
    dataLevel_ = data->GetDataLevel();
    // Order matters: this fills in a record that was never set up, and FitSavedRecord then checks
    // the result against the scenes of this build.
    UpdateDataLevel(dataLevel_);
    FitSavedRecord();
}

LevelRanges GameManager::Layout() const {
    LevelRanges layout;
    layout.bonusStart = bonusStartIndex;
    layout.bossStart = lvlBossStartIndex;
    layout.tutorialStart = tutorialStartIndex;
    layout.normalStart = levelStartIndex;
    layout.sceneCount = engine::World::Current().sceneCountInBuildSettings();
    layout.bonusSteps = static_cast<int32_t>(bonusStepInterstitial.size());
    return layout;
}

void GameManager::FitSavedRecord() {
    // Corrects dataLevel_ in place and returns one line per correction; no lines means the record
    // fits and nothing is written.
    const std::vector<std::string> changes = FitLevelRecord(dataLevel_, Layout());
    if (changes.empty()) {
        return;
    }
    // The stored text has to be set aside before SetDataLevel below overwrites it. An empty name
    // in return means it could not be kept.
    const std::string aside = engine::PlayerPrefs::KeepAside(
        Helper::DataLevel, engine::PlayerPrefs::GetString(Helper::DataLevel));
    for (const std::string& change : changes) {
        engine::LogError(std::string("saved data '") + Helper::DataLevel + "': " + change);
    }
    engine::LogError(std::string("saved data '") + Helper::DataLevel +
                     "' named levels this build does not have; " +
                     (aside.empty() ? "the stored text could not be kept"
                                    : "the stored text is kept in '" + aside + "'"));
    playerDataManager->SetDataLevel(dataLevel_);
}

void GameManager::Start() {
    if (AdManager* ads = AdManager::Instance) {
        ads->Init();
    }
    LoadLevel();
    if (MatchScreens* ui = MatchScreens::Current()) {
        ui->Init();
    }
    ResetDataRoles();
}

void GameManager::OnDestroy() {
    // Another manager may have taken the place in its own Awake; its pointer must not be cleared
    // by this one.
    if (Instance == this) {
        Instance = nullptr;
    }
    StopBeingCurrent();
    LeaveAdEvents();
}

// Both callbacks capture `this`, so one left subscribed would call into a dead object. The
// destructor and OnDestroy both come here, so a second call has to do no harm.
void GameManager::LeaveAdEvents() {
    MaxMediationController::OnFullScreenAdShown.Unsubscribe(fullScreenAdToken_);
    MaxMediationController::OnBannerLoaded.Unsubscribe(bannerLoadedToken_);
}

int32_t GameManager::NormalLevelCount() const {
    // Normal levels are the last scenes in the build list: with 40 scenes and a start index of 12
    // there are 28, at build indices 12 to 39.
    return engine::World::Current().sceneCountInBuildSettings() - levelStartIndex;
}

DataLevel& GameManager::UpdateDataLevel(DataLevel& record) {
    // A negative count marks a record that has not been set up; one already in use is returned
    // unchanged.
    if (record.levelCountToBonus >= 0) {
        return record;
    }
    record.bonusStepInterstitialIndex = 0;
    record.levelCountToBonus = bonusStepInterstitial.empty() ? 0 : bonusStepInterstitial[0];
    record.levelType = record.displayLevel == 1 ? LevelType::Tutorial : LevelType::NormalLevel;
    // Holds a level beyond this build's last one down to that last one.
    record.level = std::min(record.level, NormalLevelCount());
    playerDataManager->SetDataLevel(record);
    return record;
}

// Levels count from 1 within their kind, hence the -1: with normal levels starting at 12, level 1
// is build index 12. A boss fight has no case, because LoadLevelBossFight passes its build index
// directly.
int32_t GameManager::GetCurrentLevelBuildIndex(const DataLevel& record) const {
    switch (record.levelType) {
        case LevelType::Bonus:
            return record.level + bonusStartIndex - 1;
        case LevelType::Tutorial:
            return record.level + tutorialStartIndex - 1;
        case LevelType::NormalLevel:
            return record.level + levelStartIndex - 1;
        default:
            LogLevelTypeOutOfRange("GetCurrentLevelBuildIndex", record.levelType);
            return -1;
    }
}

void GameManager::LoadSceneOfBuildIndex(int32_t buildIndex) {
    engine::World& world = engine::World::Current();
    if (buildIndex <= 0 || buildIndex >= world.sceneCountInBuildSettings()) {
        // The loading screen would wait for good: play the first normal level instead.
        engine::LogError("GameManager: build index " + std::to_string(buildIndex) +
                         " names no level scene (record " + dataLevel_.ToString() +
                         "); loading the first normal level");
        dataLevel_.levelType = LevelType::NormalLevel;
        dataLevel_.level = 1;
        playerDataManager->SetDataLevel(dataLevel_);
        // -1 means that even the first normal level is not in the build, so nothing is loaded
        // below.
        buildIndex = levelStartIndex < world.sceneCountInBuildSettings() ? levelStartIndex : -1;
    }
    if (dataLevel_.level != 0 && world.sceneCount() > 1) {
        // The scene at index 1 is the level being left; the one at index 0 stays loaded
        // throughout.
        world.UnloadSceneAsync(world.GetSceneAt(1));
    }
    // With no current level the state updates pause until the new level reports through
    // OnLevelFinishedLoading.
    currentLevel_.Reset();
    if (buildIndex < 0) {
        engine::LogError("GameManager: no scene to load for the level record " +
                         dataLevel_.ToString());
    } else {
        world.LoadSceneAsync(buildIndex);
    }
    if (MatchScreens* ui = MatchScreens::Current()) {
        ui->OpenLoading(true);
    }
}

void GameManager::LoadLevel() {
    isLevelLoading_ = true;
    if (CameraController* camera = mainCamera.Get()) {
        // Stops the camera from following a character while the level is being exchanged.
        camera->SetFollow(false);
    }
    LoadSceneOfBuildIndex(GetCurrentLevelBuildIndex(dataLevel_));
}

void GameManager::LoadLevelBossFight() {
    // Level number and counters are left alone and nothing is saved here. After a win
    // IncreaseLevel sets the type back to normal, and play goes on at the level that was already
    // due.
    dataLevel_.levelType = LevelType::BossFight;
    isLevelLoading_ = true;
    Logger::SetCustomKey("level", dataLevel_.ToString());
    LoadSceneOfBuildIndex(dataLevel_.levelBossFightIndex);
}

int32_t GameManager::GetIndexLevelBossFight(int32_t current) const {
    // Boss scenes lie just before the tutorials and are taken in turn; -1 means none so far. With
    // bosses from 5 and tutorials from 8 the order is 5, 6, 7, then 5 again.
    if (current == -1 || current + 1 == tutorialStartIndex) {
        return lvlBossStartIndex;
    }
    return current + 1;
}

void GameManager::OnLevelFinishedLoading(LevelManager* levelManager) {
    // Set before the state change, so that actions entering the lobby can already find the level.
    currentLevel_ = levelManager;
    GameStateController().ChangeState(GameState::LOBBY);
    MatchScreens* ui = MatchScreens::Current();
    if (ui != nullptr) {
        ui->OpenLoading(false);
    }
    isLevelLoading_ = false;
    if (ui != nullptr) {
        ui->ActiveMainLobby();
    }
    // A boss fight does not wait for a tap: the match starts at once and the lobby screen just
    // opened is hidden again.
    if (dataLevel_.levelType == LevelType::BossFight) {
        StartCurrentLevel();
        if (ui != nullptr) {
            ui->HideMainLobby();
        }
    }
}

void GameManager::StartCurrentLevel() {
    Analytics::LogTapToPlay();
    LevelManager* level = CurrentLevelManager();
    // Choosing needs both the remote switch and the level's consent; without a level the role is
    // just shown.
    const bool choose = VarnokRemoteConfig::GetBoolConfig("config_level_showRole", true) &&
                        level != nullptr && level->IsPlayerRoleChoosable();
    GameStateController().ChangeState(choose ? GameState::CHOOSE_ROLE : GameState::SHOW_ROLE);
}

void GameManager::EndCurrentLevel() {
    LevelManager* level = CurrentLevelManager();
    // The result is read now and handed over by value, so a change to the level during the delay
    // does not alter how this match ends.
    StartRoutine(DelayedEndgame(level != nullptr ? level->Result : LevelResult::NotDecided));
}

engine::Routine GameManager::DelayedEndgame(LevelResult result) {
    // Used before the wait only; afterwards the level may have been unloaded.
    LevelManager* level = CurrentLevelManager();
    // A loss or a timed level ends without delay; a win on an untimed level leaves one second
    // before the end phase.
    const bool immediate = result == LevelResult::Lose || (level != nullptr && level->isTimeLevel);
    co_await engine::WaitForSeconds{immediate ? 0.0f : 1.0f};
    GameStateController().ChangeState(GameState::END_GAME);
    // Raised before IncreaseLevel, so a listener that reads the record still sees the level just
    // finished.
    OnLevelEnd.Raise(result);
    if (result == LevelResult::Win) {
        IncreaseLevel();
    }
}

void GameManager::IncreaseLevel() {
    DataLevel& r = dataLevel_;
    switch (r.levelType) {
        case LevelType::Bonus: {
            const int32_t last = static_cast<int32_t>(bonusStepInterstitial.size()) - 1;
            // The step stops at the last entry. With steps {3, 5} the first bonus level is
            // followed by a count of 5, and so is each later one. An empty list gives step 0 and a
            // count of 0.
            const int32_t step = std::min(r.bonusStepInterstitialIndex + 1, std::max(last, 0));
            r.bonusStepInterstitialIndex = step;
            r.levelCountToBonus = bonusStepInterstitial.empty()
                                      ? 0
                                      : bonusStepInterstitial[static_cast<size_t>(step)];
            r.level = GetNextNormalLevel();
            r.levelType = LevelType::NormalLevel;
            IsGoBossFight = true;
            break;
        }
        case LevelType::Tutorial:
            --r.levelCountToBonus;
            // True on the last tutorial: with tutorials from 8 and normal levels from 11, tutorial
            // 3 is build index 10, and 10 + 1 is 11.
            if (GetCurrentLevelBuildIndex(r) + 1 == levelStartIndex) {
                r.level = 1;
                r.levelType = LevelType::NormalLevel;
            } else {
                ++r.level;
            }
            break;
        case LevelType::NormalLevel:
            --r.levelCountToBonus;
            // A count that reaches 0 brings a bonus level next, so a count of 3 means the third
            // normal or tutorial win from there uses it up. Tutorials lower the count but do not
            // test it.
            if (r.levelCountToBonus <= 0) {
                r.level = r.bonusLevelIndex + 1;
                // Set before the index is asked for, because GetCurrentLevelBuildIndex goes by the
                // type.
                r.levelType = LevelType::Bonus;
                if (GetCurrentLevelBuildIndex(r) == lvlBossStartIndex) {
                    r.level = bonusStartIndex;
                }
                r.bonusLevelIndex = r.level;
            } else {
                r.level = GetNextNormalLevel();
            }
            break;
        case LevelType::BossFight:
            r.levelType = LevelType::NormalLevel;
            break;
        default:
            LogLevelTypeOutOfRange("IncreaseLevel", r.levelType);
            // An unknown type leaves the record unsaved and the displayed number unchanged.
            return;
    }
    // A key counts for the level it was found in, so the next level starts without one.
    r.isKeyCollected = false;
    // Stays at the largest value instead of overflowing, which is undefined for signed integers.
    r.displayLevel = r.displayLevel < INT32_MAX ? r.displayLevel + 1 : INT32_MAX;
    playerDataManager->SetDataLevel(r);
}

// Plays the normal levels in order first: with 28 levels and 10 reached, the answer is 11. After
// the last one it draws from a list of loop levels without putting numbers back, and refills the
// list when it is empty.
int32_t GameManager::GetNextNormalLevel() {
    const int32_t stored = playerDataManager->GetMaxLevelReached();
    const int32_t maxReached = FitMaxLevelReached(stored, Layout());
    if (maxReached != stored && stored < 0) {
        engine::LogError(std::string("saved data '") + Helper::DataMaxLevelReached + "' " +
                         std::to_string(stored) + " is below 0; using 0");
    }
    const int32_t n = NormalLevelCount();
    if (maxReached + 1 <= n) {
        return maxReached + 1;
    }
    if (listLevelRandom_.empty()) {
        for (int32_t v = loopLevelMin; v <= n; ++v) {
            listLevelRandom_.push_back(v);
        }
    }
    if (listLevelRandom_.empty()) {
        // loopLevelMin above N: a content error (--validate-content reports the field); stay on
        // the first loop level.
        return loopLevelMin;
    }
    // A drawn number loads the level after it, so the candidate that would repeat the level just
    // played is the one that loads it, not the one equal to it.
    const auto loads = [&](int32_t drawn) { return drawn + 1 > n ? loopLevelMin : drawn + 1; };
    // With a single number left it is kept even if it repeats the level, since the draw below
    // needs at least one entry.
    if (listLevelRandom_.size() > 1) {
        // With 10 levels and a loop from 4, drawing 6 loads 7 and drawing 10 loads 4. So if level
        // 7 was just played, 6 is the number taken out; this matters after a refill, when 6 is
        // back in the list. It stays out until the next refill.
        auto it = std::find_if(listLevelRandom_.begin(), listLevelRandom_.end(),
                               [&](int32_t c) { return loads(c) == dataLevel_.level; });
        if (it != listLevelRandom_.end()) {
            listLevelRandom_.erase(it);
        }
    }
    const int index = engine::Random::RangeInt(0, static_cast<int>(listLevelRandom_.size()));
    const int32_t drawn = listLevelRandom_[static_cast<size_t>(index)];
    listLevelRandom_.erase(listLevelRandom_.begin() + index);
    return loads(drawn);
}

bool GameManager::IsRandomScaleLevel() const {
    const DataLevel& r = dataLevel_;
    return r.displayLevel >= randomScaleLevelMin ||
           (r.levelType == LevelType::Tutorial && r.level == 1) || r.levelType == LevelType::Bonus;
}

void GameManager::Revive() {
    if (LevelManager* level = CurrentLevelManager()) {
        // The level revives before the state changes, so actions entering REVIVE and listeners to
        // OnRevive find it already done.
        level->Revive();
    }
    GameStateController().ChangeState(GameState::REVIVE);
    OnRevive.Raise();
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySoundRevive();
    }
}

void GameManager::Pause() {
    // Stops scaled time but not input, which is why the joystick is disabled separately.
    engine::Time::SetTimeScale(0.0f);
    SetMovementJoystickEnabled(false);
}

void GameManager::Resume() {
    engine::Time::SetTimeScale(1.0f);
    const GameState state = GameStateController().CurrentGameState;
    // The lobby and the end screen have no movement, so resuming there must not bring the joystick
    // back.
    if (state != GameState::LOBBY && state != GameState::END_GAME) {
        SetMovementJoystickEnabled(true);
    }
}

void GameManager::ToggleMusic(bool on) {
    playerDataManager->SetMusicSetting(on);
}
void GameManager::ToggleSound(bool on) {
    playerDataManager->SetSoundSetting(on);
}

void GameManager::OnKeyCollected() {
    dataLevel_.isKeyCollected = true;
    // Saved at once, so the key is not lost if the game is closed before the level ends.
    playerDataManager->SetDataLevel(dataLevel_);
}

void GameManager::ResetDataRoles() {
    for (RoleData* role : roleDatas) {
        if (role != nullptr) {
            role->ResetData();
        }
    }
}

void GameManager::ShowBannerAds() {
    if (AdManager* ads = AdManager::Instance) {
        ads->ShowBanner();
    }
}

void GameManager::ShowInterAds(const std::string& placement) {
    if (!VarnokRemoteConfig::GetBoolConfig("config_show_inter_ads", true)) {
        return;
    }
    if (AdManager* ads = AdManager::Instance) {
        ads->ShowInterstitial(placement, kAdKindInterstitial);
    }
}

void GameManager::ShowInterAdsEndGame(const std::string& placement) {
    ShowInterAds(placement);
}

void GameManager::SpawnEffWin(Character& player) {
    // Eight up and eight along world z from the player, whichever way the player faces.
    const glm::vec3 at = player.transform().position() + glm::vec3(0, 8, 8);
    if (engine::GameObject* fx = objFxWin.Get()) {
        // Switching it off, moving it and switching it on again restarts the effect at the new
        // place instead of dragging a running one across. The prefab is used only if the scene has
        // no such object.
        fx->SetActive(false);
        fx->transform().SetPosition(at);
        fx->SetActive(true);
    } else if (fxWinPrefab != nullptr) {
        engine::Instantiate(*fxWinPrefab, at, glm::quat(1, 0, 0, 0), nullptr);
    }
}

void GameManager::Update() {
    // The states run only while a level is present, here and in the fixed and late updates. The
    // network check lies outside the test, so it also runs during loading.
    if (currentLevel_) {
        GameStateController().Update();
    }
    CheckInternet();
}

void GameManager::FixedUpdate() {
    if (currentLevel_) {
        GameStateController().FixedUpdate();
    }
}

void GameManager::LateUpdate() {
    if (currentLevel_) {
        GameStateController().LateUpdate();
    }
}

void GameManager::CheckInternet() {
    // Unscaled time, because this check may itself have stopped the clock and must still notice
    // the connection coming back.
    timeCheckInternet_ += engine::Time::unscaledDeltaTime();
    if (timeCheckInternet_ < timeToCheckInternet_) {
        return;
    }
    timeCheckInternet_ = 0.0f;
    if (!VarnokRemoteConfig::GetBoolConfig("config_check_internet", false)) {
        return;
    }
    MatchScreens* ui = MatchScreens::Current();
    if (engine::IsNetworkReachable()) {
        // Time restarts only if this check stopped it; otherwise each successful check would undo
        // a Pause.
        if (isSetTimeScale_) {
            engine::Time::SetTimeScale(1.0f);
        }
        timeToCheckInternet_ = 8.0f;
        isSetTimeScale_ = false;
        if (ui != nullptr) {
            ui->ActivePopupNotiNoInternet(false);
        }
    } else {
        // While offline it looks again each second, so play resumes soon after the connection
        // returns; online, every 8 seconds is enough.
        timeToCheckInternet_ = 1.0f;
        if (ui != nullptr) {
            ui->ActivePopupNotiNoInternet(true);
        }
        isSetTimeScale_ = true;
        engine::Time::SetTimeScale(0.0f);
    }
}

// Runs on leaving and on returning alike. A finger can lift while the app is away, so the stick
// and the rotation flag are reset rather than left as if still held.
void GameManager::OnApplicationPause(bool /*paused*/) {
    engine::Input* input = engine::Input::Current();
    if (engine::Joystick* stick =
            input != nullptr ? input->FindJoystick(Constants::MAIN_JOINSTICK) : nullptr) {
        stick->ResetPlacement();
    }
    RotationJoystick::isPointerDown = false;
}

void GameManager::SetMovementJoystickEnabled(bool enabled) {
    engine::Input* input = engine::Input::Current();
    engine::Joystick* stick =
        input != nullptr ? input->FindJoystick(Constants::MAIN_JOINSTICK) : nullptr;
    // With no input system or no stick registered there is nothing to switch, so Pause and Resume
    // still work without one.
    if (stick == nullptr) {
        return;
    }
    if (enabled) {
        stick->Enable();
    } else {
        stick->Disable();
    }
}

}  // namespace brakko
