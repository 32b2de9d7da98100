// LevelManager: the manager of one level scene; it turns the scene into a match. On its first
// frame it takes characters from the pool and places them on the navigation mesh, then hands
// itself to GameManager (which enters the lobby). It hands out roles, counts the living, runs
// the timer of time levels, fixes the result once (the first EndGame wins) and revives the
// player. When its scene goes it returns every pooled character and collectible.
// Scene values must keep the limits content validation checks (level_content_checks.h).
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/characters/character_records.h"
#include "game/vocabulary/enums.h"

#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace brakko {

class BreakableObject;
class Character;
class Collectible;
namespace CollectibleSpawner {
class CollectibleSpawnerManager;
}

class LevelManager : public engine::Component {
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

    // --- Scene values ---
    glm::vec3 mapCenter{0.0f};
    float minDistance = 10.0f;   // metres; spawns stand at least half of it from the centre
    float mapSize = 48.62f;      // map diameter, metres
    float maxScaleSize = -1.0f;  // <= 0: no bound when a scale is set; < 0: 7 when growing
    bool isTimeLevel = false;
    float levelTime = 0.0f;  // seconds a time level lasts
    float bonusPlayerSpeed = 1.0f;
    float bonusAISpeed = -0.5f;
    float aiDelayAttackTime = 0.2f;                           // seconds
    std::vector<float> characterBaseScale{1.0f, 1.0f, 1.0f};  // [0]: the player's base
    bool canAIAttack = true;
    std::vector<CharacterProperty> characterProperty;
    bool isRandomPlayerRole = false;
    bool isForcePlayerRole = false;
    Role playerRole = Role::Imposter;
    int32_t playerWeaponIndex = -1;  // -1: none chosen
    bool isSpawnRandomly = false;
    std::vector<CharacterPosition> characterPositions;
    engine::Ref<CollectibleSpawner::CollectibleSpawnerManager> collectibleSpawnerManager;

    // --- Match state ---
    engine::Ref<Character> player;
    // The spawned characters in spawn order, then the outsiders.
    std::vector<engine::Ref<Character>> characters;
    int32_t totalCharacter = 0;
    std::vector<engine::Ref<Collectible>> collectibles;
    int32_t CharacterAliveCount = 0;
    LevelResult Result = LevelResult::NotDecided;

    // Every breakable object of the scene (scene objects outlive the level's use of the list).
    std::vector<BreakableObject*> breakableObjects;
    std::span<BreakableObject* const> BreakableObjects() const { return breakableObjects; }

    Character* Player() const;
    const std::vector<engine::Ref<Character>>& Characters() const { return characters; }
    std::vector<engine::Ref<Collectible>>& Collectibles() { return collectibles; }
    int32_t TotalCharacter() const { return totalCharacter; }
    const glm::vec3& MapCenter() const { return mapCenter; }
    float MapSize() const { return mapSize; }
    float BonusPlayerSpeed() const { return bonusPlayerSpeed; }
    float BonusAISpeed() const { return bonusAISpeed; }
    void SetBonusAISpeed(float value) { bonusAISpeed = value; }
    float AIDelayAttackTime() const { return aiDelayAttackTime; }
    // Bots start no attack in the first kAIStartGrace seconds of play (after the countdown and
    // after a revive), so that a player who is still finding the controls is not lost at once.
    static constexpr float kAIStartGrace = 2.5f;
    void BeginPlay();
    bool InStartGrace() const;
    bool IsPlayerRoleChoosable() const;
    // Not one of the characters this level spawned from the pool (an NPC or a boss).
    bool IsOutsider(const Character& character) const;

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
    void StartTimeCounter();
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
    float playStartTime_ = -1.0f;  // game time play began; < 0: not yet
};

}  // namespace brakko
