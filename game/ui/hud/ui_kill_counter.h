// UIKillCounter: the players-left counter, or the level timer on timed levels. Init (at every
// match start and revive) either follows deaths of the level's own characters, filling the
// bar with the share of them that died, or puts its time action on the in-game state, which
// fills the bar with the time spent and shows the time left as "mm:ss". On a boss level it
// follows the boss's hits instead and shows the hits left alone.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/match/state_action_slot.h"
#include "game/vocabulary/fsm.h"

#include <cstdint>
#include <memory>

namespace engine {
class Text;
}

namespace brakko {

class Character;
class LevelManager;
class UIImageFill;
class UIKillCounter;

class UILevelTimeInfoAction : public FSMAction {
public:
    UILevelTimeInfoAction(FSMState* owner, UIKillCounter& counter)
        : FSMAction(owner), owner_(&counter) {}

    void OnEnter() override;
    void OnUpdate() override;

    float maxTime = 0.0f;      // seconds
    float elapsedTime = 0.0f;  // seconds

private:
    void Show();
    UIKillCounter* owner_;
};

class UIKillCounter : public engine::Component {
public:
    static constexpr float kFillSeconds = 0.5f;
    static constexpr const char* kPlayersLeftFormat = "<color=yellow>{0}</color> PLAYERS LEFT";
    static constexpr const char* kOnePlayerLeftFormat = "<color=yellow>{0}</color> PLAYER LEFT";
    static constexpr const char* kBossFormat = "<color=yellow>{0}</color>";

    engine::Ref<UIImageFill> percentageDisplay;
    engine::Ref<engine::Text> percentageText;
    int32_t totalCharacter = 0;
    int32_t TotalCharacterDied() const { return totalCharacterDied; }

    void Init();

    void OnDestroy() override;
    ~UIKillCounter() override;

private:
    friend class UILevelTimeInfoAction;
    void Refresh();
    void OnCharacterDie(Character& character);
    // A boss level's hit count changed: the died count follows its alive count.
    void OnCharacterCountChange();
    void StopFollowingDeaths();

    int32_t totalCharacterDied = 0;
    std::unique_ptr<UILevelTimeInfoAction> _timeLevelAction;
    StateActionSlot timeSlot_;
    engine::EventToken dieToken_;
    bool subscribed_ = false;
    engine::Ref<LevelManager> bossSource_;
    engine::EventToken bossToken_;
};

}  // namespace brakko
