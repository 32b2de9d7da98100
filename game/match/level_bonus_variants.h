// The bonus levels built on the gold rain: coins still ring every death, but the roles come
// from the mix alone (no monster variants, no special bots) and only the dressing differs.
// LevelBonusSexy fills every slot but the player's with fresh copies of the bonus character
// template, children of the level, so they go with its scene; LevelBonusSquidGame dresses the
// players as squid-game contestants.
#pragma once

#include "game/match/level_counter_strike_manager.h"

namespace brakko {

class LevelBonusSexy : public LevelCounterStrikeManager {
public:
    std::string_view KindName() const override { return "costume party"; }
    void SpawnManually() override;
    void DespawnCharacters() override;
    void SetRoleForCharacters() override;
    void DressUpForCharacter() override;
};

class LevelBonusSquidGame : public LevelCounterStrikeManager {
public:
    std::string_view KindName() const override { return "squid game"; }
    void SetRoleForCharacters() override;
    void DressUpForCharacter() override;
};

}  // namespace brakko
