#include "game/match/level_manager.h"

#include "game/match/game_manager.h"

namespace brakko {

void LevelManager::Start() {
    if (GameManager::Instance != nullptr) {
        GameManager::Instance->OnLevelFinishedLoading(this);
    }
}

}  // namespace brakko
