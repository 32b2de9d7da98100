/*
 * Pairs pointers with characters by index: trackers[i] serves level->characters[i]. Start needs a
 * GameManager; it builds the action for the in-game state and attaches it through slot_, and the
 * work then happens in the action's callbacks. OnEnter fills the list and sets activeTrackerCount,
 * which bounds the loops in OnUpdate and OnExit.
 */
#include "game/ui/hud/ui_tracker.h"

#include "engine/content/asset_database.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/characters/character.h"
#include "game/match/game_manager.h"
#include "game/match/level_manager.h"
#include "game/ui/hud/tracker.h"

namespace brakko {

void UITracker::Start() {
    GameManager* gm = GameManager::Instance;
    if (gm == nullptr) {
        engine::LogError("UITracker '" + gameObject().name() + "': no GameManager; no pointers");
        return;
    }
    FSMState* inGame = gm->GameStateController().inGameState;
    trackerAction = std::make_unique<UITrackerAction>(inGame, *this);
    slot_.Attach(*gm, *inGame, *trackerAction);
}

void UITrackerAction::SetShown(size_t index, bool shown) {
    if (Tracker* t = trackers[index].Get()) {
        t->gameObject().SetActive(shown);
    }
}

void UITrackerAction::OnEnter() {
    GameManager* gm = GameManager::Instance;
    LevelManager* level = gm != nullptr ? gm->CurrentLevelManager() : nullptr;
    if (level == nullptr) {
        activeTrackerCount = 0;
        return;
    }
    Character* player = level->Player();
    engine::RectTransform* area = uiTracker->GetComponent<engine::RectTransform>();
    const size_t n = level->characters.size();
    engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    // Pointers from earlier matches are reused: with 4 in the list and 6 characters, two copies
    // are made. Without a template or an asset database the loop is skipped.
    while (trackers.size() < n && uiTracker->tracker != nullptr && assets != nullptr) {
        engine::GameObject* copy =
            assets->Instantiate(*uiTracker->tracker, &uiTracker->transform());
        Tracker* t = copy != nullptr ? copy->GetComponent<Tracker>() : nullptr;
        if (t == nullptr) {
            engine::LogError("UITracker '" + uiTracker->gameObject().name() +
                             "': the field 'tracker' names no Tracker template; no more pointers");
            // The list has not grown at this point, so another try would meet the same condition
            // and log the same error without end.
            break;
        }
        t->screenBoundRectransform = area;
        t->displayRectTransform = area;
        if (t->rectTransform.Get() == nullptr) {
            t->rectTransform = copy->GetComponent<engine::RectTransform>();
        }
        // A copy starts hidden; OnUpdate shows it once its character qualifies.
        copy->SetActive(false);
        trackers.emplace_back(t);
    }
    // If copying stopped early, the characters at the end of the list go without a pointer: 6
    // characters and 4 pointers give 4.
    activeTrackerCount = int32_t(std::min(n, trackers.size()));
    for (int32_t i = 0; i < activeTrackerCount; ++i) {
        Tracker* t = trackers[size_t(i)].Get();
        Character* c = level->characters[size_t(i)].Get();
        if (t == nullptr) {
            continue;
        }
        t->SetCenterObject(player != nullptr ? &player->gameObject() : nullptr);
        t->SetTrackingTarget(c != nullptr ? &c->gameObject() : nullptr);
    }
}

void UITrackerAction::OnUpdate() {
    GameManager* gm = GameManager::Instance;
    LevelManager* level = gm != nullptr ? gm->CurrentLevelManager() : nullptr;
    if (level == nullptr) {
        return;
    }
    // The level's list may have become shorter since OnEnter, so the smaller count keeps the index
    // valid in both lists.
    const size_t n = std::min(size_t(activeTrackerCount), level->characters.size());
    for (size_t i = 0; i < n; ++i) {
        Character* c = level->characters[i].Get();
        if (c == nullptr || c->IsPlayer()) {
            continue;
        }
        if (!c->IsAlive() || !c->CanDie()) {
            SetShown(i, false);
            continue;
        }
        SetShown(i, true);
        if (Tracker* t = trackers[i].Get()) {
            t->OnUpdate();
        }
    }
}

void UITrackerAction::OnExit() {
    for (size_t i = 0; i < size_t(activeTrackerCount) && i < trackers.size(); ++i) {
        SetShown(i, false);
    }
}

}  // namespace brakko
