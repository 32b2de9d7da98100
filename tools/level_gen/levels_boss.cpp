/*
 * Builds the two kinds of boss arena and adds the boss parts to a level's scene JSON. An arena
 * function lays out pieces with a LevelBuilder and stores a manager name in the level; that name
 * alone later tells AddBossFields and AddBossObjects which fight to write, or to leave the scene
 * as it is. The fields point at scene objects by id and the objects carry those ids, so both
 * functions belong on the same level and their id strings must change together.
 */
#include "tools/level_gen/levels_boss.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <glm/trigonometric.hpp>

#include "tools/level_gen/level_builder.h"

namespace levelgen {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kDragonManager = "LevelBossManager";
constexpr const char* kCyclopsManager = "LevelMiniBossManager";
// The files are numbered from 0, so 4 stands for dragon_0.png to dragon_3.png.
constexpr int kDragonTextures = 4;

// Centimetres, as every scene file keeps its numbers.
Json Point(const glm::vec3& v) {
    const auto cm = [](float x) {
        const double r = std::round(double(x) * 100.0) / 100.0;
        // Rounding a small negative such as -0.001 gives -0.0, which would be written with its
        // sign; it compares equal to 0.0, so this turns it into plain zero.
        return r == 0.0 ? 0.0 : r;
    };
    return Json::array({cm(v.x), cm(v.y), cm(v.z)});
}

Json Ref(const char* id, const char* component = nullptr) {
    Json r = {{"object", id}};
    if (component != nullptr) {
        r["component"] = component;
    }
    return r;
}

Json Copy(const char* id, const char* name, const char* path, glm::vec3 at, float yaw = 0.0f) {
    Json o = {{"id", id}, {"name", name}, {"template", path}, {"position", Point(at)}};
    // A zero yaw writes no rotation key at all.
    if (yaw != 0.0f) {
        o["rotation"] = Json::array({0.0, yaw, 0.0});
    }
    return o;
}

// Power-ups land in these areas: the middle of the map and a disc in each quarter.
void AddWeaponPickers(Json& objects, float quarter) {
    Json spawners = Json::array();
    Json children = Json::array();
    const auto add = [&](const char* id, const char* name, glm::vec3 at, Json component) {
        // The type has to be read before the component is moved into its child object below.
        spawners.push_back(Ref(id, component["type"].get<std::string>().c_str()));
        children.push_back({{"id", id},
                            {"name", name},
                            {"parent", "weapon_pickers"},
                            {"position", Point(at)},
                            {"components", Json::array({std::move(component)})}});
    };
    add("picker_centre", "PickerCentre", {0, 0, 0},
        {{"type", "WeaponPickerRectangleSpawner"},
         {"fields", {{"maxAmount", 10}, {"size", Json::array({16.0, 0.0, 16.0})}}}});
    const char* ids[] = {"picker_ne", "picker_nw", "picker_se", "picker_sw"};
    const char* names[] = {"PickerNE", "PickerNW", "PickerSE", "PickerSW"};
    int k = 0;
    // The ids follow the loop order, x outside and z inside: with a quarter of 11, picker_ne is at
    // (11, 11), picker_nw at (11, -11), picker_se at (-11, 11) and picker_sw at (-11, -11).
    for (float x : {quarter, -quarter}) {
        for (float z : {quarter, -quarter}) {
            add(ids[k], names[k], {x, 0, z},
                {{"type", "WeaponPickerCircleSpawner"},
                 {"fields", {{"maxAmount", 10}, {"radius", 5.0}}}});
            ++k;
        }
    }
    // The manager needs the finished list of spawner references, and the group goes in ahead of
    // the children that name it as parent, which is why they were held back until now.
    objects.push_back(
        {{"id", "weapon_pickers"},
         {"name", "WeaponPickers"},
         {"components",
          Json::array({{{"type", "WeaponPickerManager"},
                        {"fields", {{"weaponPickerSpawners", std::move(spawners)}}}}})}});
    for (Json& c : children) {
        objects.push_back(std::move(c));
    }
}

// Where the dragon lands: round the middle and at the sides, never on a pillar or a wall, each
// facing the middle of the map (the one in the middle faces the player's start).
std::vector<glm::vec3> DragonLandings() {
    std::vector<glm::vec3> points;
    // Six points 60 degrees apart at 18 m, the first at 30 degrees, about (15.6, 9.0). That is
    // some 6 m from the centre of the pillar DragonArena puts at (15, 15).
    for (float a = 0.0f; a < 360.0f; a += 60.0f) {
        const float r = glm::radians(a + 30.0f);
        points.push_back({18.0f * std::cos(r), 0.0f, 18.0f * std::sin(r)});
    }
    // Added last, so the middle becomes landing_point_07.
    points.push_back({0.0f, 0.0f, 0.0f});
    return points;
}

void AddLandings(Json& objects) {
    objects.push_back({{"id", "dragon_landings"},
                       {"name", "DragonLandings"},
                       {"parent", "level"},
                       {"components", Json::array()}});
    const std::vector<glm::vec3> points = DragonLandings();
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::vec3& p = points[i];
        // The exact comparison holds because the middle is written as literal zeros; it has no
        // direction to the centre, so its yaw is fixed.
        const bool middle = p.x == 0.0f && p.z == 0.0f;
        // Yaw 0 looks along +z, so the heading to the centre is atan2(-x, -z): the point (15.6,
        // 9.0) gives -120 degrees. The middle's 180 looks along -z, towards the spawn at z = -24.
        const float yaw = middle ? 180.0f : glm::degrees(std::atan2(-p.x, -p.z));
        char id[48];
        char name[48];
        std::snprintf(id, sizeof id, "landing_point_%02zu", i + 1);
        std::snprintf(name, sizeof name, "LandingPoint_%02zu", i + 1);
        objects.push_back({{"id", id},
                           {"name", name},
                           {"parent", "dragon_landings"},
                           {"position", Point(p)},
                           {"rotation", Json::array({0.0, std::round(yaw), 0.0})},
                           {"components", Json::array()}});
    }
}

}  // namespace

// The pillars and low walls are placed by hand, and DragonLandings holds fixed points that know
// nothing of them: after moving a piece here, check the landings again.
LevelDef DragonArena(const char* file, const char* layout, uint64_t seed, bool lowCover) {
    LevelBuilder b(file, layout, LevelRange::Boss, 60, 60, seed);
    b.FloorAndOuterWalls();
    for (float x : {-15.0f, 15.0f}) {
        for (float z : {-15.0f, 15.0f}) {
            b.Pillar(x, z, 2.0f, 5.0f);
        }
    }
    if (lowCover) {
        // Waist-high walls to duck behind.
        b.Wall(-6, 6, 6, 6, 1.2f);
        b.Wall(-6, -6, 6, -6, 1.2f);
    }
    b.Spawn(0, -24);
    LevelDef level = b.level();
    level.manager = kDragonManager;
    return level;
}

LevelDef CyclopsArena() {
    LevelBuilder b("level_15", "cyclops arena: a ring of standing stones round a clearing",
                   LevelRange::Normal, 56, 56, 114);
    b.FloorAndOuterWalls();
    for (int i = 0; i < 8; ++i) {
        // The half step of 22.5 degrees keeps stones off the axes. The two stones either side of
        // the z axis stand at x = -6.5 and 6.5, leaving an open lane from the spawn at z = -22 to
        // the cyclops at z = 14.
        const float a = glm::radians(45.0f * float(i) + 22.5f);
        b.Pillar(17.0f * std::cos(a), 17.0f * std::sin(a), 1.6f, 4.0f);
    }
    b.ScatterCrates(4, 3.0f);
    b.Spawn(0, -22);
    LevelDef level = b.level();
    level.manager = kCyclopsManager;
    return level;
}

bool IsBossFight(const LevelDef& level) {
    // The range can't decide this, since the cyclops arena counts as a normal level.
    return level.manager == kDragonManager || level.manager == kCyclopsManager;
}

void AddBossFields(const LevelDef& level, Json& f) {
    if (!IsBossFight(level)) {
        return;
    }
    f["playerWithHealth"] = Ref("player_with_health", "PlayerWithHealth");
    if (level.manager == kCyclopsManager) {
        f["cyclops"] = Ref("cyclops", "Cyclops");
        // The giant strikes as soon as the player is in reach.
        f["aiDelayAttackTime"] = 0.1;
        return;
    }
    f["weaponPickerManager"] = Ref("weapon_pickers", "WeaponPickerManager");
    f["dragonBoss"] = Ref("dragon", "DragonBoss");
    f["dragonRoleData"] = "data/bosses/dragon.json";
    Json positions = Json::array();
    // One reference per landing, in the order and with the numbering from 1 that AddLandings uses
    // for its ids.
    for (size_t i = 0; i < DragonLandings().size(); ++i) {
        char id[48];
        std::snprintf(id, sizeof id, "landing_point_%02zu", i + 1);
        positions.push_back(Ref(id));
    }
    f["dragonPositions"] = std::move(positions);
    f["map"] = Ref("level");
    f["fovGround"] = Ref("floor", "MeshRenderer");
    f["groundFlameFX"] = Ref("ground_flames", "ParticleSystem");
    f["collectibleParameters"] =
        Json::array({"data/collectibles/shield.json", "data/collectibles/speed.json",
                     "data/collectibles/invisibility.json"});
    Json textures = Json::array();
    for (int i = 0; i < kDragonTextures; ++i) {
        textures.push_back("textures/bosses/dragon_" + std::to_string(i) + ".png");
    }
    f["dragonTextures"] = std::move(textures);
}

void AddBossObjects(const LevelDef& level, Json& objects) {
    if (!IsBossFight(level)) {
        return;
    }
    // The player stands on the first spawn point, or at the origin when the level has none.
    const glm::vec3 start = level.spawnPoints.empty() ? glm::vec3(0.0f) : level.spawnPoints[0];
    objects.push_back(Copy("player_with_health", "PlayerWithHealth",
                           "templates/characters/player_with_health.json", start));
    if (level.manager == kCyclopsManager) {
        objects.push_back(Copy("cyclops", "Cyclops", "templates/characters/cyclops.json",
                               {0.0f, 0.0f, 14.0f}, 180.0f));
        return;
    }
    // The dragon starts on the middle landing, turned the same way as that point.
    objects.push_back(Copy("dragon", "DragonBoss", "templates/characters/dragon.json",
                           {0.0f, 0.0f, 0.0f}, 180.0f));
    AddLandings(objects);
    objects.push_back(Copy("ground_flames", "GroundFlames",
                           "templates/effects/dragon_ground_flames.json", {0.0f, 0.3f, 0.0f}));
    AddWeaponPickers(objects, 11.0f);
}

}  // namespace levelgen
