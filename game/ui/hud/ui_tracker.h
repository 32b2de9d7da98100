// UITracker: one off-screen pointer per character of the level while the match is in play.
// Its action sits on the in-game state: on entering it copies the pointer template until there
// is one per character (the list only grows) and aims pointer i at character i from the
// player; every frame it shows the pointers of living characters that can die; on leaving it
// hides them. The player's own pointer is left alone.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/match/state_action_slot.h"
#include "game/vocabulary/fsm.h"

#include <memory>
#include <vector>

namespace engine {
class Template;
}

namespace brakko {

class Tracker;
class UITracker;

class UITrackerAction : public FSMAction {
public:
    UITrackerAction(FSMState* owner, UITracker& tracker) : FSMAction(owner), uiTracker(&tracker) {}

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

    UITracker* uiTracker;
    std::vector<engine::Ref<Tracker>> trackers;
    int32_t activeTrackerCount = 0;

private:
    void SetShown(size_t index, bool shown);
};

class UITracker : public engine::Component {
public:
    // The pointer template: a Tracker on a RectTransform anchored at the lower-left corner.
    // Its copies go under this object, which is their display and screen rectangle.
    engine::Template* tracker = nullptr;
    std::unique_ptr<UITrackerAction> trackerAction;

    void Start() override;
    void OnDestroy() override { slot_.Detach(); }

private:
    StateActionSlot slot_;
};

}  // namespace brakko
