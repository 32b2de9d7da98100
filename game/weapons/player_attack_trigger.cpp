#include "game/weapons/player_attack_trigger.h"

#include "engine/ui/selectable.h"
#include "game/characters/character.h"
#include "game/match/game_manager.h"
#include "game/match/level_manager.h"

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

void PlayerAttackTrigger::RequestAttack() {
    GameManager* gm = GameManager::Instance;
    if (gm == nullptr || gm->IsLevelLoading()) {
        return;
    }
    LevelManager* level = gm->CurrentLevelManager();
    if (level == nullptr) {
        return;
    }
    if (Character* player = level->Player()) {
        player->Attack();
    }
}

}  // namespace brakko
