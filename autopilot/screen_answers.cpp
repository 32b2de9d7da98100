/*
 * Picks at most one button for the screen now shown and presses it after a reading pause. Step
 * lets a press under way finish, waits out ads, asks AnswerRewards, and turns to Choose only when
 * that gave no button; Choose goes by message box, rating popup and then game state. The pause
 * comes from comparing clock times between calls, so seen_ and seenSince_ must outlive a single
 * look. A win screen is noted by AnswerWin when it first appears and settled by Choose once it is
 * gone.
 */
#include "autopilot/screen_answers.h"

#include "engine/core/time.h"
#include "engine/scene/world.h"
#include "engine/services/ad_network.h"
#include "engine/services/services_system.h"
#include "engine/ui/selectable.h"
#include "game/common/local_date_time.h"
#include "game/match/game_manager.h"
#include "game/progression/player_data_manager.h"
#include "game/progression/profile.h"
#include "game/progression/reward_state.h"
#include "game/ui/hud/bonus_kinds.h"
#include "game/ui/hud/booster_manager.h"
#include "game/ui/lobby/ui_main_lobby.h"
#include "game/ui/match_flow/popup_boss_fight.h"
#include "game/ui/match_flow/popup_choose_powerup.h"
#include "game/ui/match_flow/popup_choose_role.h"
#include "game/ui/match_flow/popup_rate_game.h"
#include "game/ui/match_flow/ui_lose.h"
#include "game/ui/match_flow/ui_win.h"
#include "game/ui/modal_canvases.h"
#include "game/ui/rewards/lucky_wheel.h"
#include "game/ui/rewards/popup_chest_key.h"
#include "game/ui/rewards/popup_reward_end_game.h"
#include "game/ui/ui_controller.h"

namespace brakko {
namespace {

// Counted from one, so the button at index 3 is the one pressed; a shorter list goes straight to
// confirm.
constexpr int kStarsGiven = 4;

// A full-screen ad is up: a person can only wait for it to end.
bool AdCoversTheScreen() {
    if (!engine::World::HasCurrent()) {
        return false;
    }
    engine::ServicesSystem* services = engine::World::Current().GetSystem<engine::ServicesSystem>();
    return services != nullptr &&
           (services->mediation().IsShowing() || services->appOpenAds().IsShowing());
}

// Showing itself is not enough: a screen under an inactive parent counts as hidden, and a dead
// reference gives null.
template <class Screen>
Screen* Shown(const engine::Ref<Screen>& ref) {
    Screen* s = ref.Get();
    return s != nullptr && s->IsShow() && s->gameObject().activeInHierarchy() ? s : nullptr;
}

}  // namespace

ScreenAnswers::ScreenAnswers(engine::Input& input, engine::ScriptedInput& script)
    : presser_(input, script) {}

bool ScreenAnswers::Step(GameManager& gm) {
    // While a press is under way nothing below runs, so the target and its reading time stay as
    // they were.
    if (presser_.Step()) {
        return true;
    }
    if (AdCoversTheScreen()) {
        seen_ = nullptr;  // what shows after the ad is looked at afresh
        return true;
    }
    bool waiting = false;
    UiController* ui = gm.uiController.Get();
    engine::Button* target = ui != nullptr ? AnswerRewards(*ui, waiting) : nullptr;
    // Clearing seen_ gives the button that appears after the wait its full reading time.
    if (waiting) {
        seen_ = nullptr;
        return true;
    }
    // Also reached when a reward screen is up but has no usable button.
    if (target == nullptr) {
        target = Choose(gm);
    }
    const float now = engine::Time::unscaledTime();
    // A change of target restarts the pause. Null is recorded too, so a button that goes away and
    // comes back is read anew.
    if (target != seen_.Get()) {
        seen_ = target;
        seenSince_ = now;
    }
    if (target == nullptr) {
        return false;
    }
    UiWin* shownWin = ui != nullptr ? Shown(ui->uiWin) : nullptr;
    // Only the win screen's own two buttons get the longer pause: seen at 10.0 s, they are tapped
    // from 11.5 s on. A reward popup coming up meanwhile changes the target and starts its own
    // pause.
    const bool onWin = shownWin != nullptr && (target == shownWin->btnX3Coin.Get() ||
                                               target == shownWin->btnCollectGold.Get());
    const float read = onWin ? kWinReadSeconds : kReadSeconds;
    // Tap comes last so that it runs only when both times have passed. A refused tap leaves
    // nextTapAt_ alone and is tried again on the next look.
    if (now - seenSince_ >= read && now >= nextTapAt_ && presser_.Tap(target)) {
        nextTapAt_ = now + kRetrySeconds;
        lastTapped_ = target;
        UiWin* win = winSeen_.Get();
        // Noted here because AnswerWin only proposes the button; once set, the flag holds until
        // the win screen is settled or a new one is noted.
        videoTapped_ |= win != nullptr && target == win->btnX3Coin.Get();
    }
    return true;
}

engine::Button* ScreenAnswers::Choose(GameManager& gm) {
    if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance(); dialog && dialog->isShow()) {
        UiController* screens = gm.uiController.Get();
        engine::Button* tapped = lastTapped_.Get();
        if (screens != nullptr && tapped != nullptr) {
            PopupRewardEndGame* popup = Shown(screens->popupRewardEndGame);
            PopupChestKey* room = Shown(screens->popupChestKey);
            // The message is put down to a reward video only if that button was tapped last and
            // its screen is still shown. AnswerRewards then passes over the button.
            if (popup != nullptr && tapped == popup->btnVideo.Get()) {
                failedVideo_ = tapped;
                failedScreen_ = &popup->gameObject();
            } else if (room != nullptr && tapped == room->btnVideo.Get()) {
                failedVideo_ = tapped;
                failedScreen_ = &room->gameObject();
            }
        }
        return dialog->btnClose.Get();
    }
    if (PopupRateGame* rate = PopupRateGame::Instance(); rate && rate->isShow()) {
        // Zero means no star is chosen yet; after the star tap changes it, the next look goes on
        // to confirm.
        if (rate->star == 0 && int(rate->listBtnStar.size()) >= kStarsGiven) {
            return rate->listBtnStar[kStarsGiven - 1].Get();
        }
        return rate->btnConfirm.Get();
    }
    UiController* ui = gm.uiController.Get();
    if (ui == nullptr) {
        return nullptr;
    }
    if (Shown(ui->uiWin) == nullptr && winSeen_.Get() != nullptr) {
        if (videoTapped_) {
            ++videosTapped_;
            // The gain since the screen opened is held against the plain pay. With 100 gold then
            // and 50 plain, a balance of 250 gained 150 and counts as paid; 150 gained just 50 and
            // does not.
            videosPaid_ += gm.GetProfile().GetGold() - goldAtWin_ > plainGold_;
        }
        winSeen_ = nullptr;  // the next win screen is a new one
        videoTapped_ = false;
    }
    // Lets the next showing count as a new offer.
    if (Shown(ui->popupBossFight) == nullptr) {
        bossOfferOpen_ = false;
    }
    switch (gm.GameStateController().CurrentGameState) {
        case GameState::LOBBY:
            if (UiMainLobby* lobby = Shown(ui->uiMainLobby)) {
                // The free spin first, whenever it is ready.
                const PlayerDataManager* data = gm.GetPlayerDataManager();
                engine::Button* spin = lobby->btnLuckySpin.Get();
                // If one of these checks fails, the lobby is still answered, with the play button.
                if (data != nullptr && ui->luckyWheel.Get() != nullptr && spin != nullptr &&
                    spin->gameObject().activeInHierarchy() &&
                    FreeSpinAvailable(*data, LocalNow())) {
                    return spin;
                }
                return lobby->BtnPlay();
            }
            return nullptr;
        case GameState::CHOOSE_ROLE:
            if (PopupChooseRole* offer = Shown(ui->popupChooseRole)) {
                return offer->btNoThanks.Get();
            }
            if (PopupChoosePowerup* offer = Shown(ui->popupChoosePowerup)) {
                return offer->btnNoThanks.Get();
            }
            return nullptr;
        case GameState::PRE_START_GAME:
            return FreeInvisibility(*ui);
        case GameState::END_GAME:
            // The order matters when screens overlap: the boss offer is answered before the win or
            // loss screen.
            if (PopupBossFight* boss = Shown(ui->popupBossFight)) {
                return AnswerBossOffer(*boss);
            }
            if (UiWin* win = Shown(ui->uiWin)) {
                return AnswerWin(*win);
            }
            if (UiLose* lose = Shown(ui->uiLose)) {
                return lose->btnRetry.Get();
            }
            return nullptr;
        default:
            return nullptr;
    }
}

// Runs on each look while the offer is up, so the count moves only on the first and the answer
// stays put. Offers 1 and 3 leave a remainder of 1 and are played; offer 2 leaves 0 and is
// declined.
engine::Button* ScreenAnswers::AnswerBossOffer(PopupBossFight& offer) {
    if (!bossOfferOpen_) {
        bossOfferOpen_ = true;
        ++bossOffers_;
    }
    // As a player might: the first offer is taken, then every other one.
    return bossOffers_ % 2 == 1 ? offer.btnPlay.Get() : offer.btnNoThanks.Get();
}

engine::Button* ScreenAnswers::AnswerRewards(UiController& ui, bool& waiting) {
    if (engine::GameObject* screen = failedScreen_.Get();
        screen == nullptr || !screen->activeInHierarchy()) {
        failedVideo_ = nullptr;
        failedScreen_ = nullptr;
    }
    // Turns a button that is missing, given up on, hidden or disabled into null, so the callers
    // below simply try their next choice.
    const auto usable = [this](engine::Button* b) {
        return b != nullptr && b != failedVideo_.Get() && b->gameObject().activeInHierarchy() &&
                       b->IsInteractable()
                   ? b
                   : nullptr;
    };
    if (PopupRewardEndGame* popup = Shown(ui.popupRewardEndGame)) {
        if (engine::Button* take = usable(popup->btnVideo.Get())) {
            return take;
        }
        if (engine::Button* claim = usable(popup->btnClaim.Get())) {
            return claim;
        }
        return usable(popup->btnClose.Get());
    }
    if (PopupChestKey* room = Shown(ui.popupChestKey)) {
        GameManager* gm = GameManager::Instance;
        // Chests are tried in list order, and one without a usable button is skipped. With no key,
        // or no chest left to open, the choice falls to the video.
        if (gm != nullptr && gm->GetProfile().GetKey() > 0) {
            for (const engine::Ref<ItemChest>& chest : room->listChest) {
                ItemChest* c = chest.Get();
                if (c != nullptr && !c->IsOpened()) {
                    if (engine::Button* b = usable(c->btnChest.Get())) {
                        return b;
                    }
                }
            }
        }
        if (engine::Button* video = usable(room->btnVideo.Get())) {
            return video;
        }
        if (engine::Button* done = usable(room->btnDone.Get())) {
            return done;
        }
        return usable(room->btnClose.Get());
    }
    if (LuckyWheel* wheel = Shown(ui.luckyWheel)) {
        if (wheel->IsSpinning()) {
            // Tells a turning wheel apart from no reward screen at all; without it Step would go
            // on to Choose and could tap the lobby.
            waiting = true;
            return nullptr;
        }
        if (engine::Button* free = usable(wheel->btnFreeSpin.Get())) {
            return free;
        }
        return usable(wheel->btnBack.Get());
    }
    return nullptr;
}

engine::Button* ScreenAnswers::FreeInvisibility(UiController& ui) {
    BoosterManager* boosters = ui.boosterManager.Get();
    if (boosters == nullptr) {
        return nullptr;
    }
    for (const engine::Ref<engine::GameObject>& ref : boosters->ListBoosters) {
        engine::GameObject* o = ref.Get();
        auto* bonus =
            o != nullptr && o->activeInHierarchy() ? o->GetComponent<InvisibleBonusUI>() : nullptr;
        engine::Button* button = bonus != nullptr ? bonus->button.Get() : nullptr;
        // A booster that is shown but not free is passed over, and null leaves the countdown to
        // the match controls.
        if (button != nullptr && bonus->IsFree() && button->gameObject().activeInHierarchy() &&
            button->IsInteractable()) {
            return button;
        }
    }
    return nullptr;
}

engine::Button* ScreenAnswers::AnswerWin(UiWin& win) {
    // Runs once per win screen, before a tap on it, so the gold noted is the balance before
    // payment. The test is by address, so a reused screen object counts again only because Choose
    // clears winSeen_ when it hides.
    if (winSeen_.Get() != &win) {
        winSeen_ = &win;
        ++winScreens_;
        videoTapped_ = false;
        if (GameManager* gm = GameManager::Instance) {
            goldAtWin_ = gm->GetProfile().GetGold();
        }
        plainGold_ = win._gold;
    }
    engine::Button* video = win.btnX3Coin.Get();
    // Wins 3, 6 and 9 go for the video, wins 1 and 2 for collect. After one video tap the answer
    // is collect, even if the video button stays usable.
    if (winScreens_ % kVideoEveryNthWin == 0 && !videoTapped_ && video != nullptr &&
        video->gameObject().activeInHierarchy() && video->IsInteractable()) {
        return video;
    }
    return win.btnCollectGold.Get();
}

}  // namespace brakko
