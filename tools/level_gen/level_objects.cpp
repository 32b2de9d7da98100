// The normal levels' interactive objects: teleport pairs joining opposite sides of the map,
// puddles on open floor, and what the breakable crates drop (coins, a power-up, now and then the
// key). Every object stands on clear floor away from the spawn points, the key and each other;
// a level with no room for one goes without it. The gold-rain level keeps its floor bare.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "tools/level_gen/level_builder.h"
#include "tools/level_gen/levels.h"

namespace levelgen {
namespace {

constexpr float kHoleClearance = 1.6f;     // metres of free floor round a hole's mouth
constexpr float kLandingOffset = 2.8f;     // metres from the mouth towards the map centre
constexpr float kLandingClearance = 1.2f;  // metres of free floor round a landing point
constexpr float kObjectSpacing = 3.5f;     // metres between objects, spawns and the key
constexpr float kPuddleSize = 3.0f;        // metres, edge of the wet square

int NumberOf(const LevelDef& level) {
    const size_t cut = level.file.find_last_of('_');
    return cut == std::string::npos ? 0 : std::atoi(level.file.c_str() + cut + 1);
}

struct Taken {
    std::vector<glm::vec2> points;
    bool Near(glm::vec2 p, float spacing) const {
        for (glm::vec2 q : points) {
            if (glm::distance(p, q) < spacing) {
                return true;
            }
        }
        return false;
    }
};

Taken Occupied(const LevelDef& level) {
    Taken t;
    for (const glm::vec3& s : level.spawnPoints) {
        t.points.emplace_back(s.x, s.z);
    }
    for (const CollectibleSpawnerDef& s : level.collectibleSpawners) {
        if (s.shape == SpawnerShape::Direct) {
            t.points.emplace_back(s.position.x, s.position.z);
        }
    }
    return t;
}

// The landing point of a mouth at `p`: towards the centre, or along x from the centre itself.
glm::vec2 LandingOf(glm::vec2 p) {
    const float length = glm::length(p);
    const glm::vec2 in = length > 0.1f ? -p / length : glm::vec2(1.0f, 0.0f);
    return p + in * kLandingOffset;
}

bool HoleFits(const LevelDef& level, const Taken& taken, glm::vec2 p) {
    const glm::vec2 land = LandingOf(p);
    return IsClear(level, p.x, p.y, kHoleClearance) &&
           IsClear(level, land.x, land.y, kLandingClearance) && !taken.Near(p, kObjectSpacing) &&
           !taken.Near(land, kObjectSpacing * 0.5f);
}

// The first point round `aim` (rings of 1 m outwards, 16 headings) that `fits`; false if none.
template <class Fits>
bool FindSpot(const LevelDef& level, glm::vec2 aim, Fits fits, glm::vec2& out) {
    const float limit = std::min(level.width, level.depth) * 0.5f;
    for (float r = 0.0f; r < limit; r += 1.0f) {
        const int headings = r == 0.0f ? 1 : 16;
        for (int i = 0; i < headings; ++i) {
            const float a = 6.2831853f * float(i) / float(headings);
            const glm::vec2 p = aim + r * glm::vec2(std::cos(a), std::sin(a));
            if (fits(p)) {
                out = p;
                return true;
            }
        }
    }
    return false;
}

void AddTeleportPair(LevelDef& level, Taken& taken, glm::vec2 aimA, glm::vec2 aimB) {
    glm::vec2 a, b;
    auto fits = [&](glm::vec2 p) { return HoleFits(level, taken, p); };
    if (!FindSpot(level, aimA, fits, a)) {
        return;
    }
    taken.points.push_back(a);
    if (!FindSpot(level, aimB, fits, b) || glm::distance(a, b) < 10.0f) {
        taken.points.pop_back();
        return;
    }
    taken.points.push_back(b);
    const glm::vec2 la = LandingOf(a), lb = LandingOf(b);
    taken.points.push_back(la);
    taken.points.push_back(lb);
    level.teleportPairs.push_back(
        {{a.x, 0.0f, a.y}, {la.x, 0.0f, la.y}, {b.x, 0.0f, b.y}, {lb.x, 0.0f, lb.y}});
}

void AddPuddle(LevelDef& level, Taken& taken, glm::vec2 aim) {
    glm::vec2 p;
    auto fits = [&](glm::vec2 q) {
        return IsClear(level, q.x, q.y, kPuddleSize * 0.75f) && !taken.Near(q, kObjectSpacing);
    };
    if (FindSpot(level, aim, fits, p)) {
        taken.points.push_back(p);
        level.puddles.push_back({{p.x, 0.0f, p.y}, kPuddleSize});
    }
}

}  // namespace

void ApplyLevelObjects(LevelDef& level) {
    if (level.range != LevelRange::Normal || IsGoldRain(level)) {
        return;
    }
    const int n = NumberOf(level);
    const float hx = level.width * 0.5f - 4.0f, hz = level.depth * 0.5f - 4.0f;
    Taken taken = Occupied(level);
    // One pair across a diagonal; the larger maps get a second across the other one.
    const float flip = n % 2 == 0 ? 1.0f : -1.0f;
    AddTeleportPair(level, taken, {-hx, -hz * flip}, {hx, hz * flip});
    if (level.width * level.depth >= 40.0f * 40.0f) {
        AddTeleportPair(level, taken, {hx, -hz * flip}, {-hx, hz * flip});
    }
    AddPuddle(level, taken, {0.0f, hz * 0.5f});
    if (n % 2 == 1) {
        AddPuddle(level, taken, {0.0f, -hz * 0.5f});
    }
    // The first crate drops coins and a hiding power-up; the second coins and, on every third
    // level, the key (which it keeps once this level's key is taken).
    const char* powerUp = n % 3 == 0 ? "stealth" : n % 3 == 1 ? "invisibility" : "shield";
    level.crateDrops = {{"gold", "gold", "gold", powerUp},
                        {"gold", "gold", n % 3 == 0 ? "key" : "speed"}};
}

}  // namespace levelgen
