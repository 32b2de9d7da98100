// LevelManager: the manager of one level scene; it turns the scene into a match (the level's
// values and match state are its LevelState). On its first frame it takes characters from the
// pool and places them on the navigation mesh, then hands itself to GameManager (which enters
// the lobby). It hands out roles, counts the living, runs the timer of time levels, fixes the
// result once (the first EndGame wins) and revives the player. When its scene goes it returns
// every pooled character and collectible.
#pragma once

#include "engine/core/event.h"
#include "game/arena/level_state.h"
#include "game/vocabulary/enums.h"

#include <glm/vec3.hpp>

#include <string_view>

namespace brakko {

class Character;

class LevelManager : public LevelState {
public:
    static constexpr float kSpawnHeadingWindow = 12.0f;  // degrees either side of the player
    static constexpr float kSpawnDistanceGap = 12.0f;    // metres kept from the player's radius
    static constexpr float kNavSnapRadius = 15.0f;       // metres from a spawn to the mesh
    static constexpr int kSpecialBotMaxDraw = 74;        // a draw 0..99 at most this: 75%
    static constexpr int32_t kTwoMommiesDisplayLevel = 7;
    static constexpr float kHuggyGrowth = 0.5f;
    static constexpr float kMommyGrowth = 0.2f;
    static constexpr float kFacingYaw = 180.0f;  // degrees, every spawned bot
    // Closer than this to the map's centre the player keeps kFacingYaw too.
    static constexpr float kFacingMinDistance = 0.5f;

    bool IsPlayerRoleChoosable() const;
    // What kind of special level this is, for people ("gold rain"); empty on a plain level.
    virtual std::string_view KindName() const { return {}; }

    // --- Virtual operations, in slot order ---
    virtual void StartUp();
    virtual void SetUpLevelEnvironment();
    virtual void SpawnCharacters();
    virtual void SpawnBotMommy();
    virtual void SpawnManually();
    virtual void StartLevel();
    virtual void SetRoleForCharacters();
    virtual void TearDown();
    virtual void DespawnCharacters();
    virtual void EndGame(LevelResult result);

    void SpawnRandomly();
    void SetUpCharacter(Character& character, const glm::vec3& position);
    void SpawnCharacterPoppy(const glm::vec3& position);
    void SpawnCharacterMommy(const glm::vec3& position);
    void SpawnCharacterBunny(const glm::vec3& position);
    void SpawnBotPoppy();
    void SpawnBotBunny();
    // Starts the time level's countdown to a win once per match: a revive re-enters play
    // without moving the deadline.
    void StartTimeCounter();
    // Seconds until the time level's deadline; levelTime before the countdown starts.
    float TimeLeft() const;
    void OnCharacterDie(Character& character);
    LevelResult CheckGameResult();
    void Revive();
    void DespawnCollectibles();

    // Leaves the static death event even when the world goes without destroy hooks.
    ~LevelManager() override;

    // --- Hooks ---
    void Start() override;
    void OnDestroy() override;

protected:
    // The two steps of SetRoleForCharacters before the special bots: every spawned character
    // gets a role of the mix (and may attack when the level lets bots attack); then the player
    // may kill, takes a forced or random role, and becomes its monster variant for a monster.
    void DealRoleMix();
    void SetPlayerRoleWithVariants();
    engine::Routine EndGameAfter(float seconds);
    // The player's base scale: characterBaseScale[0] plus the bought size statistic.
    float PlayerBaseScale() const;

private:
    enum class Variant { Huggy, Mommy, Bunny };
    void SpawnPlayerVariant(Variant variant, const glm::vec3& position);
    // Replaces the bot at `index` by a bot of `variant` at the same place.
    void ReplaceBot(size_t index, Variant variant);
    void ReturnToPool(Character* character);
    void Unsubscribe();

    engine::EventToken dieToken_;
    bool subscribed_ = false;
    double timeLevelDeadline_ = -1.0;  // game seconds; < 0: the countdown has not started
};

}  // namespace brakko
