/*
 * Carries a match from the lobby to its end: entering a phase sets up camera, controls, screens
 * and sound, updating it ticks characters and collectibles, and leaving it takes some of that
 * down. The level is asked of the GameManager anew on each call, and both it and the screens may
 * be null. Two phases end by timer here: the role display moves on to PRE_START_GAME and the
 * countdown to IN_GAME. The countdown guards the characters and play lifts that guard, so the two
 * loops must stay in step. A revive reuses the countdown and its ticking.
 */
#include "game/match/phase_actions.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/joystick.h"
#include "engine/tween/tween.h"
#include "game/characters/character.h"
#include "game/characters/rotation_joystick.h"
#include "game/collectibles/collectible.h"
#include "game/match/camera_controller.h"
#include "game/match/game_manager.h"
#include "game/match/level_boss_kind.h"
#include "game/match/level_bonus_variants.h"
#include "game/match/level_manager.h"
#include "game/match/match_screens.h"
#include "game/progression/data_reward_end_game.h"
#include "game/progression/player_data_manager.h"
#include "game/progression/profile.h"
#include "game/services/analytics.h"
#include "game/services/varnok_remote_config.h"
#include "game/sound/sound_manager.h"
#include "game/vocabulary/constants.h"
#include "game/vocabulary/enum_text.h"

#include <algorithm>

namespace brakko {
namespace {

using GameSound = SoundManager::GameSound;

constexpr float kTurnToCameraSeconds = 0.3f;

// Looks the stick up by name on each call and does nothing when there is no input or no such
// stick, so a phase can call it in a scene without controls.
void SetMovementJoystick(bool enabled) {
    engine::Input* input = engine::Input::Current();
    engine::Joystick* stick =
        input != nullptr ? input->FindJoystick(Constants::MAIN_JOINSTICK) : nullptr;
    if (stick == nullptr) {
        return;
    }
    if (enabled) {
        stick->Enable();
    } else {
        stick->Disable();
    }
}

void SetRotationJoystick(bool shown) {
    if (RotationJoystick* pad = RotationJoystick::Instance) {
        pad->gameObject().SetActive(shown);
    }
}

SoundManager* Sound() {
    return SoundManager::Instance();
}

}  // namespace

// --- PhaseAction ---

LevelManager* PhaseAction::Level() const {
    return gameManager.CurrentLevelManager();
}

void PhaseAction::TickBots() const {
    LevelManager* level = Level();
    if (level == nullptr) {
        return;
    }
    // By index: a role action may end the match and change the list's owner state.
    for (size_t i = 0; i < level->characters.size(); ++i) {
        Character* c = level->characters[i].Get();
        if (c != nullptr && !c->IsPlayer()) {
            c->DoRoleAction();
        }
    }
}

void PhaseAction::TickCollectibles() const {
    LevelManager* level = Level();
    if (level == nullptr) {
        return;
    }
    // The size and the slot are read again on every pass, so the loop holds no iterator that a
    // change to the list during OnUpdate could invalidate.
    for (size_t i = 0; i < level->collectibles.size(); ++i) {
        Collectible* c = level->collectibles[i].Get();
        if (c != nullptr && c->IsAlive()) {
            c->OnUpdate();
        }
    }
}

// --- LobbyAction ---

void LobbyAction::OnEnter() {
    // Cleared on each lobby entry, so a choice made for the previous match does not carry over
    // into the next.
    gameManager.IsChooseSpeedupPowerup = false;
    if (SoundManager* sound = Sound()) {
        sound->PlayFxSound(GameSound::Lobby);
    }
    CameraController* camera = gameManager.mainCamera.Get();
    if (LevelManager* level = Level(); camera != nullptr && level != nullptr) {
        camera->SetupCameraInLobby(*level, {});
    }
    if (gameManager.GetProfile().GetKey() >= kChestKeys) {
        ShowChestKey();
    }
}

void LobbyAction::ShowChestKey() {
    PlayerDataManager* data = gameManager.GetPlayerDataManager();
    MatchScreens* ui = MatchScreens::Current();
    if (data == nullptr || ui == nullptr) {
        return;
    }
    // Keeps the index inside the reward track: with 5 entries, 7 becomes 4 and -1 becomes 0.
    // Without a track, or with an empty one, only the lower bound applies and the popup must cope
    // with the index as it is.
    int32_t index = std::max(0, data->GetCurrentIndexRewardEndGame());
    if (const DataRewardEndGame* track = data->DataRewardEndGame; track && !track->Datas.empty()) {
        index = std::min(index, int32_t(track->Datas.size()) - 1);
    }
    ui->OpenPopupChestKey(index);
}

void LobbyAction::OnExit() {
    if (SoundManager* sound = Sound()) {
        sound->StopSound(GameSound::Lobby);
    }
}

// --- ChooseRoleAction ---

void ChooseRoleAction::OnEnter() {
    PlayerDataManager* data = gameManager.GetPlayerDataManager();
    MatchScreens* ui = MatchScreens::Current();
    if (data == nullptr) {
        return;
    }
    const int32_t limit =
        VarnokRemoteConfig::GetIntConfig("config_show_item_powerup", kDefaultShowItemPowerup);
    // With the default limit of 3, counts 0 to 3 offer the role popup and a count of 4 offers the
    // powerup popup instead. The counter is only read and reset here; it is raised elsewhere.
    if (data->NumberIgnorChooseRole <= limit) {
        if (ui != nullptr) {
            ui->OpenPopupChooseRole();
        }
    } else {
        if (ui != nullptr) {
            ui->OpenPopupChoosePowerup();
        }
        // Starts the next round of role popups. This happens even without screens, so the counter
        // does not stay above the limit.
        data->NumberIgnorChooseRole = 0;
    }
}

// --- ShowRoleAction ---

void ShowRoleAction::OnEnter() {
    time = 0.0f;
    if (LevelManager* level = Level()) {
        level->StartLevel();
    }
    if (MatchScreens* ui = MatchScreens::Current()) {
        ui->OpenUiShowRole();
    }
}

void ShowRoleAction::OnUpdate() {
    time += engine::Time::deltaTime();
    // The sum must pass 2 seconds, not just reach it: with steps of 0.5 s the change comes on the
    // fifth update.
    if (time > timeShowRole) {
        time = 0.0f;
        gameManager.GameStateController().ChangeState(GameState::PRE_START_GAME);
    }
}

void ShowRoleAction::OnExit() {
    if (MatchScreens* ui = MatchScreens::Current()) {
        ui->CloseUiShowRole();
    }
}

// --- PreStartAction ---

void PreStartAction::OnEnter() {
    MatchScreens* ui = MatchScreens::Current();
    if (ui != nullptr) {
        ui->SetupBooster();
    }
    timeCountDownLeft = timeCountDown;
    PrepareCountdown(true);
    if (SoundManager* sound = Sound()) {
        const DataLevel& record = gameManager.GetDataLevel();
        // Only a bonus record leaves the default music. The cast then picks BGM_BONUS_2 for a
        // LevelBonusSexy level and BGM_BONUS for the rest; a null level also casts to null and so
        // gets BGM_BONUS.
        GameSound music = GameSound::BGM;
        if (record.levelType == LevelType::Bonus) {
            music = dynamic_cast<const LevelBonusSexy*>(Level()) != nullptr ? GameSound::BGM_BONUS_2
                                                                            : GameSound::BGM_BONUS;
        }
        sound->PlayFxSound(music);
    }
    SetMovementJoystick(true);
    GuardCharacters();
    gameManager.ShowBannerAds();
}

// The part of the setup shared with ReviveAction. The player is null when there is no level or no
// player in it, and the camera is then given a null target.
void PreStartAction::PrepareCountdown(bool withLevelInfo) {
    LevelManager* level = Level();
    Character* player = level != nullptr ? level->Player() : nullptr;
    if (CameraController* camera = gameManager.mainCamera.Get()) {
        camera->SetTargetFollow(player);
        camera->RunAnimationWhenPlay();
    }
    if (MatchScreens* ui = MatchScreens::Current()) {
        ui->ActiveAtkCanvas(true);
        ui->ActiveTutHand(true);
        if (withLevelInfo) {
            ui->InitLevelInfo();
        }
        ui->SetupTimeCountdown();
    }
    SetRotationJoystick(true);
}

void PreStartAction::GuardCharacters() {
    LevelManager* level = Level();
    if (level == nullptr) {
        return;
    }
    const bool tutorial = gameManager.GetDataLevel().levelType == LevelType::Tutorial;
    for (const engine::Ref<Character>& ref : level->characters) {
        Character* c = ref.Get();
        // IngameAction::OnEnter skips by the same three tests. If they differed, a character could
        // be guarded here and never released there.
        if (c == nullptr || !c->IsAlive() || level->IsOutsider(*c)) {
            continue;
        }
        if (engine::Animator* animator = c->AliveAnimator()) {
            animator->Play(brakko::ToString(CharacterAction::Idle));
        }
        // Outside the tutorial nobody can be killed before play starts, and the barrier shows it.
        // The flag and the barrier take opposite values.
        c->SetCanDie(tutorial);
        if (engine::GameObject* barrier = c->protectionBarrier.Get()) {
            barrier->SetActive(!tutorial);
        }
    }
}

// Only the player acts here, once per frame; the bots and collectibles move in OnFixedUpdate.
// Nothing returns after ChangeState, so the player still acts in the call that asks for IN_GAME.
void PreStartAction::OnUpdate() {
    timeCountDownLeft -= engine::Time::deltaTime();
    if (timeCountDownLeft < 0.0f) {
        gameManager.GameStateController().ChangeState(GameState::IN_GAME);
    }
    LevelManager* level = Level();
    if (Character* player = level != nullptr ? level->Player() : nullptr) {
        player->DoRoleAction();
    }
}

void PreStartAction::OnFixedUpdate() {
    TickBots();
    TickCollectibles();
}

// --- IngameAction ---

void IngameAction::OnEnter() {
    LevelManager* level = Level();
    if (level == nullptr) {
        return;
    }
    // Comes before the timer and the lifting of the guard, so the level has begun play by the time
    // characters can die.
    level->BeginPlay();
    if (level->isTimeLevel) {
        level->StartTimeCounter();
    }
    for (const engine::Ref<Character>& ref : level->characters) {
        Character* c = ref.Get();
        if (c == nullptr || !c->IsAlive() || level->IsOutsider(*c)) {
            continue;
        }
        // Lifts what GuardCharacters set up. On a tutorial level both values already stand this
        // way.
        c->SetCanDie(true);
        if (engine::GameObject* barrier = c->protectionBarrier.Get()) {
            barrier->SetActive(false);
        }
    }
}

void IngameAction::OnUpdate() {
    LevelManager* level = Level();
    if (level == nullptr) {
        return;
    }
    // Player and bots share one loop, in list order, and the dead are not filtered out as they are
    // in EndgameAction. Going by index keeps the loop valid if a role action changes the list.
    for (size_t i = 0; i < level->characters.size(); ++i) {
        if (Character* c = level->characters[i].Get()) {
            c->DoRoleAction();
        }
    }
    TickCollectibles();
}

void IngameAction::OnExit() {
    if (SoundManager* sound = Sound()) {
        sound->StopSound(GameSound::BGM);
    }
}

// --- EndgameAction ---

int32_t EndgameAction::GoldFor(LevelResult result, LevelType type) {
    // An undecided result pays nothing, just like a loss.
    if (result != LevelResult::Win) {
        return 0;
    }
    return type == LevelType::BossFight ? Constants::GOLD_WIN_BOSS_FIGHT : Constants::GOLD_WIN;
}

void EndgameAction::OnEnter() {
    SetMovementJoystick(false);
    SoundManager* sound = Sound();
    if (sound != nullptr) {
        sound->StopFootStep();
    }
    MatchScreens* ui = MatchScreens::Current();
    if (ui != nullptr) {
        ui->ActiveTutHand(false);
        ui->ActiveAtkCanvas(false);
    }
    if (PlayerDataManager* data = gameManager.GetPlayerDataManager()) {
        data->ClearListIdSkin();
    }
    LevelManager* level = Level();
    // The player leaves first person and turns to an absolute yaw of 180 degrees, whatever way
    // they faced when the match ended.
    if (Character* player = level != nullptr ? level->Player() : nullptr) {
        player->SetPerspective(Perspective::ThirdPerson);
        engine::Tween::Rotate(player->transform(), glm::vec3(0.0f, 180.0f, 0.0f),
                              kTurnToCameraSeconds)
            .SetEase(engine::Ease::InOutQuad);
    }
    SetRotationJoystick(false);
    // Without a level the result counts as NotDecided: the gold is 0 and ProcessWinLose returns at
    // once.
    const LevelResult result = level != nullptr ? level->Result : LevelResult::NotDecided;
    ProcessWinLose(GoldFor(result, gameManager.GetDataLevel().levelType));
    if (sound != nullptr) {
        sound->PlayFxSound(result);
    }
}

// Any result other than Lose or Win opens no screen and logs nothing. The analytics calls do not
// depend on the screens, so a scene without them still reports its outcome. The gold is only
// handed to the win screen; no balance is changed in this method.
void EndgameAction::ProcessWinLose(int32_t gold) {
    LevelManager* level = Level();
    if (level == nullptr) {
        return;
    }
    MatchScreens* ui = MatchScreens::Current();
    const int32_t number = gameManager.GetDataLevel().level;
    if (level->Result == LevelResult::Lose) {
        if (ui != nullptr) {
            ui->OpenUiLose();
        }
        Analytics::LogEndGameLose(number);
    } else if (level->Result == LevelResult::Win) {
        if (ui != nullptr) {
            ui->OpenUiWin(gold);
        }
        Analytics::LogEndGameWin(number);
        engine::LogInfo("CurrentLevel " + std::to_string(number));
        if (Character* player = level->Player()) {
            gameManager.SpawnEffWin(*player);
        }
    }
}

// The surviving bots keep acting behind the end screen while the player stands still. TickBots
// would not do here, as it also ticks dead bots.
void EndgameAction::OnUpdate() {
    LevelManager* level = Level();
    if (level == nullptr) {
        return;
    }
    for (size_t i = 0; i < level->characters.size(); ++i) {
        Character* c = level->characters[i].Get();
        if (c != nullptr && !c->IsPlayer() && c->IsAlive()) {
            c->DoRoleAction();
        }
    }
    TickCollectibles();
}

void EndgameAction::OnExit() {
    if (CameraController* camera = gameManager.mainCamera.Get()) {
        camera->SetFollow(false);
    }
    if (MatchScreens* ui = MatchScreens::Current()) {
        ui->HideLevelInfo();
    }
}

// --- ReviveAction ---

void ReviveAction::OnEnter() {
    // Does not call PreStartAction::OnEnter, so the booster setup, the music choice and the banner
    // are not repeated. The inherited updates still run the 3 second countdown and then ask for
    // IN_GAME.
    timeCountDownLeft = timeCountDown;
    // The boss levels keep their level display as it stands: it counts the boss's hits.
    PrepareCountdown(!IsBossLevel(Level()));
    SetMovementJoystick(true);
    GuardCharacters();
}

void ReviveAction::OnExit() {
    // IngameAction::OnExit stopped this music when play ended, so it has to be started again
    // before play resumes.
    if (SoundManager* sound = Sound()) {
        sound->PlayFxSound(GameSound::BGM);
    }
}

}  // namespace brakko
