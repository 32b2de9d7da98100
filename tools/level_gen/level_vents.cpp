#include "tools/level_gen/level_vents.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "tools/level_gen/level_builder.h"

namespace levelgen {
namespace {

constexpr float kVentClearance = 2.0f;   // metres of free floor round a vent
constexpr float kSpawnDistance = 5.0f;   // metres from every spawn point
constexpr float kVentSpacing = 8.0f;     // metres between the two vents
constexpr int kFirstLevelWithVents = 2;  // the first normal level stays plain

int NumberOf(const LevelDef& level) {
    const size_t cut = level.file.find_last_of('_');
    return cut == std::string::npos ? 0 : std::stoi(level.file.substr(cut + 1));
}

bool FarFromSpawns(const LevelDef& level, const glm::vec3& p) {
    for (const glm::vec3& s : level.spawnPoints) {
        if (glm::distance(glm::vec2(s.x, s.z), glm::vec2(p.x, p.z)) < kSpawnDistance) {
            return false;
        }
    }
    return true;
}

// The first clear point walking rings outward from a third of the floor, starting at
// `headingDeg` and turning 15 degrees a step; false when none is.
bool FindSpot(const LevelDef& level, float headingDeg, const glm::vec3* other, glm::vec3& spot) {
    const float half = std::min(level.width, level.depth) * 0.5f;
    for (float r = half * 0.35f; r < half - kVentClearance; r += 1.0f) {
        for (int step = 0; step < 24; ++step) {
            const float a = glm::radians(headingDeg + 15.0f * float(step));
            const glm::vec3 p(r * std::cos(a), 0.0f, r * std::sin(a));
            if (IsClear(level, p.x, p.z, kVentClearance) && FarFromSpawns(level, p) &&
                (other == nullptr || glm::distance(p, *other) >= kVentSpacing)) {
                spot = p;
                return true;
            }
        }
    }
    return false;
}

nlohmann::ordered_json Copy(const char* id, const char* name, const char* path,
                            const glm::vec3& at) {
    // Rounded to the centimetre, as every position of the scene files.
    const auto cm = [](float v) { return std::round(double(v) * 100.0) / 100.0; };
    nlohmann::ordered_json o;
    o["id"] = id;
    o["name"] = name;
    o["parent"] = "vents";
    o["template"] = path;
    o["position"] = nlohmann::ordered_json::array({cm(at.x), cm(at.y), cm(at.z)});
    // Facing the centre: the lid stands on the far side and the NPC jumps out facing the map.
    const double yaw = std::round(glm::degrees(std::atan2(-double(at.x), -double(at.z))));
    o["rotation"] = nlohmann::ordered_json::array({0.0, yaw, 0.0});
    return o;
}

}  // namespace

void AddVents(const LevelDef& level, nlohmann::ordered_json& objects) {
    if (level.range != LevelRange::Normal || NumberOf(level) < kFirstLevelWithVents) {
        return;
    }
    const float heading = float((NumberOf(level) * 67) % 360);
    glm::vec3 teaser;
    glm::vec3 ambusher;
    const bool hasTeaser = FindSpot(level, heading, nullptr, teaser);
    const bool hasAmbusher =
        FindSpot(level, heading + 180.0f, hasTeaser ? &teaser : nullptr, ambusher);
    if (!hasTeaser && !hasAmbusher) {
        return;
    }
    nlohmann::ordered_json group;
    group["id"] = "vents";
    group["name"] = "Vents";
    objects.push_back(group);
    if (hasTeaser) {
        objects.push_back(Copy("vent_teaser", "VentTeaser_01", kVentTeaserPath, teaser));
    }
    if (hasAmbusher) {
        objects.push_back(Copy("vent_ambusher", "VentAmbusher_01", kVentAmbusherPath, ambusher));
    }
}

}  // namespace levelgen
