/*
 * Runs the star choice and the store review behind it. OnClickStar sets `star` and repaints the
 * icons; the confirm button calls Hide, which decides by `star` alone. Five stars start the Review
 * routine, which asks the store for a review, waits, launches it and waits again, and closes the
 * popup at its end. The visible state lives in isShow_ and the panel, which Show and Close change
 * together.
 */
#include "game/ui/match_flow/popup_rate_game.h"

#include "engine/core/log.h"
#include "engine/platform/in_app_review.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "game/match/game_manager.h"
#include "game/ui/match_flow/screen_support.h"
#include "game/ui/modal_canvases.h"

#include <algorithm>
#include <memory>
#include <string>

namespace brakko {
namespace {

void HideWaiting() {
    if (WaitingCanvas* waiting = WaitingCanvas::Instance()) {
        waiting->Hide();
    }
}

}  // namespace

void PopupRateGame::OnAwake() {
    // An instance marked for destruction must not touch the panel or subscribe to the button.
    if (isDestroy()) {
        return;
    }
    // A Show that came before this call has set isShow_, and its panel stays open.
    if (!isShow_) {
        Close();
    }
    if (engine::Button* confirm = btnConfirm.Get()) {
        confirm->onClick.Subscribe([this] { Hide(); });
    }
}

void PopupRateGame::Start() {
    for (int32_t k = 0; k < static_cast<int32_t>(listBtnStar.size()); ++k) {
        if (engine::Button* b = listBtnStar[static_cast<size_t>(k)].Get()) {
            // `k` is copied into the handler, so each button keeps its own number: the button at
            // index 0 gives one star.
            b->onClick.Subscribe([this, k] { OnClickStar(k + 1); });
        }
    }
    star = 0;
    ShowStars();
}

void PopupRateGame::Show() {
    isShow_ = true;
    if (engine::GameObject* p = panel.Get()) {
        p->SetActive(true);
    }
}

void PopupRateGame::Close() {
    isShow_ = false;
    if (engine::GameObject* p = panel.Get()) {
        p->SetActive(false);
    }
}

void PopupRateGame::ShowStars() {
    for (int32_t k = 0; k < static_cast<int32_t>(listImgStar.size()); ++k) {
        if (engine::Image* img = listImgStar[static_cast<size_t>(k)].Get()) {
            // With star = 3 the icons 0, 1 and 2 are full and 3 and 4 are empty.
            img->color = k < star ? colorStarFull : colorStarEmpty;
        }
    }
}

void PopupRateGame::OnClickStar(int32_t index) {
    star = std::clamp(index, 0, kStarCount);
    ShowStars();
    PlayButtonSound();
}

void PopupRateGame::Hide() {
    if (star == 0) {
        return;
    }
    if (star == kStarCount) {
        // Coming back from the store review must not raise an app-open ad.
        if (GameManager* gm = GameManager::Instance) {
            gm->IsShowAdOpen = false;
        }
        // The popup stays open behind the review; the routine closes it on each of its ways out.
        StartRoutine(Review());
    } else {
        Close();
    }
    PlayButtonSound();
}

// Each exit, whether the service is absent, the request fails or the flow ends, takes down the
// waiting screen and then closes the popup. A new early return has to do both as well.
engine::Routine PopupRateGame::Review() {
    if (WaitingCanvas* waiting = WaitingCanvas::Instance()) {
        waiting->Show("", nullptr, kWaitingTimeOut);
    }
    engine::InAppReview* review = engine::World::Current().GetSystem<engine::InAppReview>();
    if (review == nullptr) {
        engine::LogWarning("PopupRateGame: no in-app review service in the world; closing");
        HideWaiting();
        Close();
        co_return;
    }
    // Shared with the callbacks, which may outlive this routine.
    struct Step {
        bool done = false;
        engine::ReviewErrorCode error = engine::ReviewErrorCode::NoError;
        engine::ReviewInfo info;
    };
    // The callback fills this Step and the wait below polls `done`, so the routine resumes with
    // the error and info already in place.
    auto request = std::make_shared<Step>();
    review->RequestReviewFlow([request](engine::ReviewErrorCode e, engine::ReviewInfo info) {
        *request = Step{true, e, info};
    });
    // Named waits: a lambda temporary inside co_await is destroyed twice by GCC 12.
    const engine::WaitUntil requested{[request] { return request->done; }};
    co_await requested;
    if (request->error != engine::ReviewErrorCode::NoError) {
        engine::LogWarning(std::string("in-app review request failed: ") +
                           engine::ToString(request->error));
        HideWaiting();
        Close();
        co_return;
    }
    // A fresh Step, because the first one is already done and would end the second wait at once.
    auto launch = std::make_shared<Step>();
    review->LaunchReviewFlow(request->info, [launch](engine::ReviewErrorCode e) {
        launch->done = true;
        launch->error = e;
    });
    const engine::WaitUntil launched{[launch] { return launch->done; }};
    co_await launched;
    // A failed launch is just logged: the player chose their stars, so the popup closes as after a
    // success.
    if (launch->error != engine::ReviewErrorCode::NoError) {
        engine::LogWarning(std::string("in-app review launch failed: ") +
                           engine::ToString(launch->error));
    }
    HideWaiting();
    Close();
}

}  // namespace brakko
