// LevelTutorialManager: the first level a new player meets. The player always starts at the
// first spawn point; the other characters stay out of sight until roles are dealt, then appear
// unable to kill, so the first match is won by learning to strike, never lost to a bot.
#pragma once

#include "game/match/level_manager.h"

namespace brakko {

class LevelTutorialManager : public LevelManager {
public:
    void SpawnCharacters() override;
    void StartLevel() override;
};

}  // namespace brakko
