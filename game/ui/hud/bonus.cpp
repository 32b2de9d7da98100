/*
 * Ties a booster button to the match states and to its payment. Awake parks the button off screen
 * and attaches one action to each of three states; entering a state runs the action, which calls
 * OnStart or OnEnd, and by default these slide the button in or out. A tap calls Apply of the
 * derived class, at once or from the video's callback.
 */
#include "game/ui/hud/bonus.h"

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tween.h"
#include "game/match/game_manager.h"
#include "game/sound/sound_manager.h"
#include "game/ui/reward_video.h"

namespace brakko {

void BonusPreStart::OnEnter() {
    bonus->OnStart();
}

void BonusEndGame::OnEnter() {
    bonus->OnEnd();
}

float Bonus::Width() {
    engine::RectTransform* rt = rectTransform.Get();
    return rt != nullptr ? rt->rect().size.x : 0.0f;
}

void Bonus::Awake() {
    if (rectTransform.Get() == nullptr) {
        rectTransform = GetComponent<engine::RectTransform>();
    }
    if (engine::RectTransform* rt = rectTransform.Get()) {
        // With the pivot at the right edge, x = 0 puts the button fully in place and x = Width()
        // moves it out by its own width: 200 wide means parked at 200.
        rt->pivot = glm::vec2(1.0f, 0.0f);
        rt->anchoredPosition.x = Width();
    }
    if (engine::Button* b = button.Get()) {
        clickToken_ = b->onClick.Subscribe([this] { OnClickBtn(); });
    }
    GameManager* gm = GameManager::Instance;
    if (gm == nullptr) {
        engine::LogError("Bonus '" + gameObject().name() + "': no GameManager; it never slides in");
        return;
    }
    GameFSM& fsm = gm->GameStateController();
    preStartAction_ = std::make_unique<BonusPreStart>(fsm.prepareStartGameState, *this);
    reviveAction_ = std::make_unique<BonusPreStart>(fsm.reviveGameState, *this);
    endGameAction_ = std::make_unique<BonusEndGame>(fsm.endGameState, *this);
    preStartSlot_.Attach(*gm, *fsm.prepareStartGameState, *preStartAction_);
    reviveSlot_.Attach(*gm, *fsm.reviveGameState, *reviveAction_);
    endGameSlot_.Attach(*gm, *fsm.endGameState, *endGameAction_);
}

// The actions hold a plain pointer to this bonus and the click handler captures it, so both must
// be disconnected before it goes away.
void Bonus::OnDestroy() {
    preStartSlot_.Detach();
    reviveSlot_.Detach();
    endGameSlot_.Detach();
    if (engine::Button* b = button.Get()) {
        b->onClick.Unsubscribe(clickToken_);
    }
}

void Bonus::Show() {
    if (engine::RectTransform* rt = rectTransform.Get()) {
        engine::UiTween::AnchorPosX(*rt, 0.0f, kSlideSeconds).SetEase(engine::Ease::OutBack);
    }
    if (engine::GameObject* badge = objIcon.Get()) {
        // The badge is refreshed just here, so after the free use it first appears at the next
        // slide-in.
        badge->SetActive(!IsFree());
    }
}

void Bonus::Hide() {
    if (engine::RectTransform* rt = rectTransform.Get()) {
        engine::UiTween::AnchorPosX(*rt, Width(), kSlideSeconds).SetEase(engine::Ease::InBack);
    }
}

void Bonus::OnClickBtn() {
    if (IsFree()) {
        Apply();
    } else {
        // The video may end after this bonus has been destroyed. The Ref then yields null and
        // nothing is applied, where a captured `this` would dangle.
        engine::Ref<Bonus> self = this;
        ShowRewardVideo(
            [self](int32_t) {
                if (Bonus* b = self.Get()) {
                    b->Apply();
                }
            },
            kPlacement);
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySoundButton();
    }
}

// A flag that was never stored reads as 0, which makes a new player's bonus free.
bool Bonus::IsFlagFree(const char* flagKey) {
    return engine::PlayerPrefs::GetInt(flagKey, 0) == 0;
}

void Bonus::Spend(const char* flagKey) {
    if (engine::PlayerPrefs::SetInt(flagKey, 1) != engine::PrefStatus::Ok) {
        engine::LogWarning(std::string("Bonus: the flag '") + flagKey +
                           "' was not stored; the bonus stays free");
    }
    Hide();
}

}  // namespace brakko
