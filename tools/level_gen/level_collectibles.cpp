// Where each level's collectibles lie: a disc of coins round the centre, one or two power-up
// areas in opposite quarters, and a key on a clear corner of the tutorial and of every third
// normal level. Boss levels get none: their power-ups come during the fight.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "tools/level_gen/level_builder.h"
#include "tools/level_gen/levels.h"

namespace levelgen {
namespace {

// The power-ups the normal levels cycle through.
constexpr std::array<const char*, 5> kPowerUps = {"speed", "shield", "scale_up", "invisibility",
                                                  "stealth"};

constexpr float kKeyClearance = 1.5f;  // metres of free floor round the key
constexpr int kStealthPerArea = 3;

int NumberOf(const LevelDef& level) {
    const size_t cut = level.file.find_last_of('_');
    return cut == std::string::npos ? 0 : std::stoi(level.file.substr(cut + 1));
}

CollectibleSpawnerDef Coins(const LevelDef& level, int amount) {
    CollectibleSpawnerDef s;
    s.name = "Coins";
    s.shape = SpawnerShape::Circle;
    s.kind = "gold";
    s.amount = amount;
    s.radius = std::min(level.width, level.depth) * 0.5f - 4.0f;
    return s;
}

// A rectangle a third of the floor wide, centred in the quarter of sign (sx, sz).
CollectibleSpawnerDef PowerUps(const LevelDef& level, int index, const char* kind, float sx,
                               float sz, int amount) {
    char name[32];
    std::snprintf(name, sizeof(name), "PowerUp_%02d", index);
    CollectibleSpawnerDef s;
    s.name = name;
    s.shape = SpawnerShape::Rectangle;
    s.kind = kind;
    // Stealth lies in threes: the player seldom takes them all, and a bot that finds one hides.
    s.amount = std::string_view(kind) == "stealth" ? std::max(amount, kStealthPerArea) : amount;
    s.position = {sx * level.width * 0.25f, 0.0f, sz * level.depth * 0.25f};
    s.size = {level.width / 3.0f, 0.0f, level.depth / 3.0f};
    return s;
}

// The clear floor point nearest a corner, walking the diagonals inward; false when none is.
bool KeySpot(const LevelDef& level, glm::vec3& spot) {
    const float corners[4][2] = {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
    for (float inset = 3.0f; inset < std::min(level.width, level.depth) * 0.5f; inset += 1.0f) {
        for (const auto& c : corners) {
            const float x = c[0] * (level.width * 0.5f - inset);
            const float z = c[1] * (level.depth * 0.5f - inset);
            if (IsClear(level, x, z, kKeyClearance)) {
                spot = {x, 0.0f, z};
                return true;
            }
        }
    }
    return false;
}

void AddKey(LevelDef& level) {
    CollectibleSpawnerDef key;
    if (KeySpot(level, key.position)) {
        key.name = "Key";
        key.kind = "key";
        level.collectibleSpawners.push_back(key);
    }
}

}  // namespace

void ApplyCollectibles(LevelDef& level) {
    std::vector<CollectibleSpawnerDef>& out = level.collectibleSpawners;
    const int n = NumberOf(level);
    switch (level.range) {
        case LevelRange::Boss:
            return;
        case LevelRange::Tutorial:
            out.push_back(Coins(level, 8));
            out.push_back(PowerUps(level, 1, "speed", 1.0f, 1.0f, 1));
            AddKey(level);
            return;
        case LevelRange::Bonus:
            out.push_back(Coins(level, 16));
            out.push_back(PowerUps(level, 1, "rainbow", -1.0f, -1.0f, 1));
            out.push_back(PowerUps(level, 2, "speed", 1.0f, 1.0f, 1));
            return;
        case LevelRange::Normal:
            break;
    }
    out.push_back(Coins(level, 10));
    out.push_back(PowerUps(level, 1, kPowerUps[size_t(n) % kPowerUps.size()], 1.0f, -1.0f, 2));
    if (n % 2 == 0) {
        out.push_back(
            PowerUps(level, 2, kPowerUps[size_t(n + 2) % kPowerUps.size()], -1.0f, 1.0f, 1));
    }
    if (n % 3 == 2) {
        AddKey(level);
    }
}

}  // namespace levelgen
