#include "autopilot/screen_answers.h"

#include "engine/core/time.h"
#include "engine/scene/world.h"
#include "engine/services/ad_network.h"
#include "engine/services/services_system.h"
#include "engine/ui/selectable.h"
#include "game/match/game_manager.h"
#include "game/progression/profile.h"
#include "game/ui/lobby/ui_main_lobby.h"
#include "game/ui/match_flow/popup_boss_fight.h"
#include "game/ui/match_flow/popup_choose_powerup.h"
#include "game/ui/match_flow/popup_choose_role.h"
#include "game/ui/match_flow/popup_rate_game.h"
#include "game/ui/match_flow/ui_lose.h"
#include "game/ui/match_flow/ui_win.h"
#include "game/ui/modal_canvases.h"
#include "game/ui/ui_controller.h"

namespace brakko {
namespace {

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

template <class Screen>
Screen* Shown(const engine::Ref<Screen>& ref) {
    Screen* s = ref.Get();
    return s != nullptr && s->IsShow() && s->gameObject().activeInHierarchy() ? s : nullptr;
}

}  // namespace

ScreenAnswers::ScreenAnswers(engine::Input& input, engine::ScriptedInput& script)
    : presser_(input, script) {}

bool ScreenAnswers::Step(GameManager& gm) {
    if (presser_.Step()) {
        return true;
    }
    if (AdCoversTheScreen()) {
        seen_ = nullptr;  // what shows after the ad is looked at afresh
        return true;
    }
    engine::Button* target = Choose(gm);
    const float now = engine::Time::unscaledTime();
    if (target != seen_.Get()) {
        seen_ = target;
        seenSince_ = now;
    }
    if (target == nullptr) {
        return false;
    }
    if (now - seenSince_ >= kReadSeconds && now >= nextTapAt_ && presser_.Tap(target)) {
        nextTapAt_ = now + kRetrySeconds;
        UiWin* win = winSeen_.Get();
        videoTapped_ |= win != nullptr && target == win->btnX3Coin.Get();
    }
    return true;
}

engine::Button* ScreenAnswers::Choose(GameManager& gm) {
    if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance(); dialog && dialog->isShow()) {
        return dialog->btnClose.Get();
    }
    if (PopupRateGame* rate = PopupRateGame::Instance(); rate && rate->isShow()) {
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
            videosPaid_ += gm.GetProfile().GetGold() - goldAtWin_ > plainGold_;
        }
        winSeen_ = nullptr;  // the next win screen is a new one
        videoTapped_ = false;
    }
    if (Shown(ui->popupBossFight) == nullptr) {
        bossOfferOpen_ = false;
    }
    switch (gm.GameStateController().CurrentGameState) {
        case GameState::LOBBY:
            if (UiMainLobby* lobby = Shown(ui->uiMainLobby)) {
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
        case GameState::END_GAME:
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

engine::Button* ScreenAnswers::AnswerBossOffer(PopupBossFight& offer) {
    if (!bossOfferOpen_) {
        bossOfferOpen_ = true;
        ++bossOffers_;
    }
    // As a player might: the first offer is taken, then every other one.
    return bossOffers_ % 2 == 1 ? offer.btnPlay.Get() : offer.btnNoThanks.Get();
}

engine::Button* ScreenAnswers::AnswerWin(UiWin& win) {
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
    if (winScreens_ % kVideoEveryNthWin == 0 && !videoTapped_ && video != nullptr &&
        video->gameObject().activeInHierarchy() && video->IsInteractable()) {
        return video;
    }
    return win.btnCollectGold.Get();
}

}  // namespace brakko
