// LevelCounterStrikeManager: the gold-rain level. Every character that dies drops a ring of
// coins (minGoldDrop plus the gold it carried), each jumping 5 m out onto the navigation mesh,
// some of them rainbow coins; the player may move while striking and everyone is dressed for the
// show. Its bonus variants (level_bonus_variants.h) change the dressing and the roles.
#pragma once

#include "engine/core/event.h"
#include "game/match/level_manager.h"

#include <glm/vec3.hpp>

namespace brakko {

class Character;
class CollectibleParameter;

class LevelCounterStrikeManager : public LevelManager {
public:
    std::string_view KindName() const override { return "gold rain"; }
    static constexpr float kRingRadius = 5.0f;       // metres from the body
    static constexpr float kRingSnapRadius = 15.0f;  // metres from a ring point to the mesh
    static constexpr float kDropJumpHeight = 10.0f;  // metres
    static constexpr float kDropJumpSeconds = 1.0f;

    // --- Scene values ---
    int32_t minGoldDrop = 3;  // coins every death drops before its own gold
    CollectibleParameter* goldParameter = nullptr;
    float chanceRainbowSpawn = 0.0f;  // 0..1: chance a dropped coin is a rainbow coin
    CollectibleParameter* rainbowParameter = nullptr;

    void StartLevel() override;
    void SetRoleForCharacters() override;
    void TearDown() override;
    virtual void DressUpForCharacter();

    // The ring of coins a death leaves.
    void SpawnCollectibles(Character& character);
    // A coin of `parameter` from the pool jumping from `from` to `to`; nothing while a level
    // loads or without a parameter.
    void SpawnCollectible(const CollectibleParameter* parameter, const glm::vec3& from,
                          const glm::vec3& to);

    ~LevelCounterStrikeManager() override;

protected:
    // The roles of the bonus variants: the mix for every character, the player may kill, then
    // its forced role, or with a random role any role but Bunny; its body stays.
    void SetRolesWithoutVariants();

private:
    void LeaveDeaths();
    engine::EventToken deathToken_;
};

}  // namespace brakko
