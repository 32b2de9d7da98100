/*
 * Passes a button press on to the current level's player, going through RunState and LevelState
 * and stopping quietly at the first one missing. The click subscription lasts from Awake to
 * OnDestroy.
 */
#include "game/weapons/player_attack_trigger.h"

#include "engine/ui/selectable.h"
#include "game/arena/level_state.h"
#include "game/arena/run_state.h"
#include "game/characters/character.h"

namespace brakko {

void PlayerAttackTrigger::Awake() {
    if (engine::Button* b = button.Get()) {
        click_ = b->onClick.Subscribe([] { RequestAttack(); });
    }
}

void PlayerAttackTrigger::OnDestroy() {
    if (engine::Button* b = button.Get()) {
        b->onClick.Unsubscribe(click_);
    }
}

// Static and free of component state, so an attack can also be requested without a button.
void PlayerAttackTrigger::RequestAttack() {
    RunState* gm = RunState::Current();
    if (gm == nullptr || gm->IsLevelLoading()) {
        return;
    }
    LevelState* level = gm->CurrentLevelState();
    if (level == nullptr) {
        return;
    }
    if (Character* player = level->Player()) {
        player->Attack();
    }
}

}  // namespace brakko
