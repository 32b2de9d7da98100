// Congratulation: kill praise over the match. Its action on the in-game state counts the
// player's kills per frame; late in a frame with kills it shows one word: a random single-kill
// praise (GOOD, GREAT, PERFECT) for one kill, or DOUBLE, MULTI, ULTRA KILL for two, three, four
// and more. The praise words are texts (rich-text colour tags allowed) drawn by `image`.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "game/match/state_action_slot.h"
#include "game/vocabulary/fsm.h"
#include "game/vocabulary/kill_announcements.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace brakko {

class Character;
class Congratulation;

class CongratulationAction : public FSMAction {
public:
    CongratulationAction(FSMState* owner, Congratulation& c)
        : FSMAction(owner), congratulation(&c) {}
    ~CongratulationAction() override;

    void OnEnter() override;
    void OnLateUpdate() override;
    void OnExit() override;

    Congratulation* congratulation;
    float frameCountOfLastKill = -1.0f;
    int32_t currentFrameKill = 0;
    engine::Sequence sequence;

private:
    void OnKill(Character& killer, Character& victim);
    void ShowSingleKill();
    void ShowMultiKill(int32_t count);
    void Animate();
    void StopFollowing();

    engine::EventToken killToken_;
    bool subscribed_ = false;
};

class Congratulation : public engine::Component {
public:
    static constexpr float kGrowScale = 1.5f;
    static constexpr float kGrowSeconds = 0.3f;
    static constexpr float kHoldSeconds = 0.7f;
    static constexpr float kShrinkSeconds = 0.2f;

    // By SingleKill and by MultiKill.
    std::vector<std::string> singleKillSprites;
    std::vector<std::string> multiKillSprites;
    engine::Ref<engine::RectTransform> imageHolder;
    engine::Ref<engine::Text> image;

    const CongratulationAction* Action() const { return action_.get(); }

    void Start() override;
    void OnDestroy() override { slot_.Detach(); }

private:
    std::unique_ptr<CongratulationAction> action_;
    StateActionSlot slot_;
};

}  // namespace brakko
