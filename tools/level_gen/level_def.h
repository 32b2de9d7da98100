// A level as the generator describes it: solid boxes ("pieces") on a floor whose top is y = 0,
// and spawn points. Units are metres and degrees; x right, y up, z forward; a piece's position
// is its box centre and its rotation Euler degrees (z, then x, then y), as scene files store.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace levelgen {

enum class PieceKind : uint8_t {
    Floor,
    OuterWall,
    InnerWall,
    Ramp,
    Platform,  // raised, walkable top reached by a ramp
    Block,     // tall solid mass: a building, a shelf row
    Crate,
    Pillar,
    Table,
};

// Naming and look of each kind: every piece of a kind shares one flat-coloured material.
struct PieceStyle {
    PieceKind kind;
    const char* namePrefix;  // "Crate" -> objects "Crate_01", "Crate_02"...
    const char* material;    // file stem under materials/level/
    const char* color;       // "#RRGGBB"
};
const PieceStyle& StyleOf(PieceKind kind);
inline constexpr int kPieceKindCount = 9;

struct Piece {
    std::string name;
    PieceKind kind = PieceKind::Crate;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 size{1.0f};  // full box size, > 0
};

enum class LevelRange : uint8_t { Normal, Tutorial, Bonus, Boss };

// One entry of a level's role mix: at most `amount` characters get the role.
struct RoleShare {
    const char* role;  // a Role member name: "Sword"
    int amount;
};

// How a level plays: the LevelManager's values. Characters are one per spawn point.
struct MatchSettings {
    std::vector<RoleShare> roles;  // sum of amounts >= the number of spawn points
    bool spawnRandomly = false;    // random points round the centre instead of the spawn points
    float minDistance = 10.0f;     // metres; random spawns stand at least half of it out
    float mapSize = 0.0f;          // metres, diameter of the random-spawn disc; 0: floor - 4
    float levelTime = 0.0f;        // seconds, time levels only
    bool randomPlayerRole = false;
    float bonusAISpeed = -0.5f;
    // Seconds a bot keeps a target in view before it strikes: long on the first levels so a
    // new player can react, shorter as the levels climb.
    float aiDelayAttackTime = 0.6f;
};

// A collectible spawner of the level: coins scattered in a disc, power-ups in a rectangle, or
// one collectible (a key) on a point. The game snaps every collectible to the navigation mesh.
enum class SpawnerShape : uint8_t { Circle, Rectangle, Direct };

struct CollectibleSpawnerDef {
    std::string name;  // object name: "Coins", "PowerUp_01", "Key"
    SpawnerShape shape = SpawnerShape::Direct;
    const char* kind = "gold";  // file stem under data/collectibles/
    glm::vec3 position{0.0f};   // on the floor
    int amount = 1;             // Circle and Rectangle
    float radius = 0.0f;        // Circle, metres
    glm::vec3 size{0.0f};       // Rectangle, metres along x and z
};

// The gold rain: every death drops a ring of coins, some of them rainbow coins.
struct GoldRainSettings {
    int minGoldDrop = 3;
    float chanceRainbowSpawn = 0.1f;  // 0..1
};

// A pair of teleport holes: each mouth on the floor, and where arrivals out of it land.
struct TeleportPairDef {
    glm::vec3 holeA{0.0f};
    glm::vec3 landingA{0.0f};
    glm::vec3 holeB{0.0f};
    glm::vec3 landingB{0.0f};
};

// A puddle on the floor: centre and the wet square's edge, metres.
struct PuddleDef {
    glm::vec3 position{0.0f};
    float size = 3.0f;
};

struct LevelDef {
    std::string file;  // file stem under scenes/levels/, e.g. "level_01"
    // The level manager component: "LevelManager" or one of its special kinds
    // ("LevelCounterStrikeManager", "LevelBonusSexy", "LevelBonusSquidGame",
    // "LevelTutorialManager", "LevelFireFighterManager").
    std::string manager = "LevelManager";
    std::string layout;  // one line for people: "plaza with pillars"
    LevelRange range = LevelRange::Normal;
    float width = 30.0f;  // floor size along x, metres
    float depth = 30.0f;  // floor size along z, metres
    bool isTimeLevel = false;
    std::vector<Piece> pieces;
    std::vector<glm::vec3> spawnPoints;    // characters stand here, feet on the surface
    std::vector<glm::vec3> landingPoints;  // boss arenas: where the flying boss may land
    MatchSettings match;
    GoldRainSettings goldRain;                               // read by the gold-rain managers only
    std::vector<CollectibleSpawnerDef> collectibleSpawners;  // none on boss levels
    std::vector<TeleportPairDef> teleportPairs;
    std::vector<PuddleDef> puddles;
    // What each breakable crate drops, in crate order: file stems under data/collectibles/.
    std::vector<std::vector<const char*>> crateDrops;
};

// Whether the level's manager is the gold rain or one of its bonus variants.
bool IsGoldRain(const LevelDef& level);

}  // namespace levelgen
