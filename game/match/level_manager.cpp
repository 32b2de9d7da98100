#include "game/match/level_manager.h"

#include "game/characters/character.h"
#include "game/match/game_manager.h"

namespace brakko {

Character* LevelManager::Player() const {
    return player.Get();
}

void LevelManager::Start() {
    if (GameManager::Instance != nullptr) {
        GameManager::Instance->OnLevelFinishedLoading(this);
    }
}

}  // namespace brakko
