/*
 * Keeps the pointer to the run that actors read, and one set of statistics for the whole process,
 * which is not cleared when a run ends.
 */
#include "game/arena/run_state.h"

#include "game/arena/level_state.h"
#include "game/characters/characters_container.h"
#include "game/collectibles/collectible_container.h"
#include "game/progression/player_data_manager.h"
#include "game/progression/profile.h"

namespace brakko {

namespace {
RunState* g_current = nullptr;
Stats g_stats;
}  // namespace

// Defined here because the unique_ptr members need complete types, which the header only declares
// for some.
RunState::RunState() = default;

RunState::~RunState() {
    StopBeingCurrent();
}

RunState* RunState::Current() {
    return g_current;
}

void RunState::BecomeCurrent() {
    g_current = this;
}

void RunState::StopBeingCurrent() {
    // A run replaced by a newer one must not clear the newer one's pointer when it is destroyed
    // later.
    if (g_current == this) {
        g_current = nullptr;
    }
}

Stats& RunState::GetStats() {
    return g_stats;
}

LevelState* RunState::CurrentLevelState() const {
    return currentLevel_.Get();
}

PlayerDataManager* RunState::GetPlayerDataManager() const {
    return playerDataManager.Get();
}

}  // namespace brakko
