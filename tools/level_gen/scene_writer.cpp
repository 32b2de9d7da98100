/*
 * Turns a LevelDef into scene JSON and then into text. LevelScene appends everything to one flat
 * array in which children name their parent by id, so a group's id and the id its children use
 * must come out equal. The helpers round numbers, derive ids and fill in components, and the
 * ordered JSON type keeps keys in the order they are set. LevelSceneText dumps the scene and folds
 * number lists onto single lines.
 */
#include "tools/level_gen/scene_writer.h"

#include "tools/level_gen/levels_boss.h"
#include "tools/level_gen/level_themes.h"
#include "tools/level_gen/level_objects_writer.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

#include "tools/level_gen/level_vents.h"
#include "tools/level_gen/levels_firefighter.h"
#include "tools/level_gen/tutorial_overlay.h"

namespace levelgen {
namespace {

using Json = nlohmann::ordered_json;

// The unit stays the metre and two decimals are kept: 1.234 gives 1.23. Widening to double first
// keeps the float's tail out of the file, so 0.3f is written as 0.3 and not 0.30000001. Speeds,
// times and chances pass through here too, so a chance of 0.004 would be written as 0.
double Cm(float v) {
    const double r = std::round(static_cast<double>(v) * 100.0) / 100.0;
    // A value such as -0.004 rounds to negative zero, which compares equal to zero and is replaced
    // by the plain one.
    return r == 0.0 ? 0.0 : r;  // no "-0.0" in files
}

Json Vec(glm::vec3 v) {
    return Json::array({Cm(v.x), Cm(v.y), Cm(v.z)});
}

// "SpawnPoint_01" -> "spawn_point_01": ids stay readable and unique because names are.
std::string IdOf(const std::string& name) {
    std::string id;
    for (size_t i = 0; i < name.size(); ++i) {
        // The character functions are undefined for negative values, which a plain char can hold.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // An underscore goes in just where a capital follows a lowercase letter, so a run of
        // capitals stays together: "ABTest" becomes "abtest". Names that differ in case alone can
        // end up with the same id.
        if (std::isupper(c) && i > 0 && std::islower(static_cast<unsigned char>(name[i - 1]))) {
            id += '_';
        }
        id += static_cast<char>(std::tolower(c));
    }
    return id;
}

// id, name, parent, then the pose parts given, then components, in that order.
Json Object(const std::string& name, const char* parent, const glm::vec3* position = nullptr,
            glm::vec3 rotation = glm::vec3(0.0f), const glm::vec3* scale = nullptr,
            Json components = Json::array()) {
    Json o;
    o["id"] = IdOf(name);
    o["name"] = name;
    // Without a parent key the object is a root of the scene, as "Level" and "Breakables" are.
    if (parent != nullptr) {
        o["parent"] = parent;
    }
    if (position != nullptr) {
        o["position"] = Vec(*position);
    }
    // The comparison is exact and made before rounding: no rotation leaves the key out, while a
    // tiny angle is still written, as zeros.
    if (rotation != glm::vec3(0.0f)) {
        o["rotation"] = Vec(rotation);
    }
    if (scale != nullptr) {
        o["scale"] = Vec(*scale);
    }
    o["components"] = std::move(components);
    return o;
}

// Writes the group even when there are no points, so a caller that wants no empty group has to
// test first, as LevelScene does for landing points. Numbers start at 1 and have at least two
// digits: the first spawn point is "SpawnPoint_01", the hundredth "SpawnPoint_100".
void AddPoints(const std::vector<glm::vec3>& points, const char* group, const char* prefix,
               Json& objects) {
    objects.push_back(Object(group, "level"));
    const std::string groupId = IdOf(group);
    for (size_t i = 0; i < points.size(); ++i) {
        char name[48];
        std::snprintf(name, sizeof(name), "%s_%02zu", prefix, i + 1);
        objects.push_back(Object(name, groupId.c_str(), &points[i]));
    }
}

// ManagerFields refers to this group and AddSpawners creates it. Both derive the id from this name
// and both depend on the level having spawners, so the reference has its object.
constexpr const char* kSpawnersGroup = "CollectibleSpawners";

Json ManagerFields(const LevelDef& level) {
    const MatchSettings& m = level.match;
    Json roles = Json::array();
    for (const RoleShare& share : m.roles) {
        roles.push_back({{"role", share.role}, {"amount", share.amount}});
    }
    // The spawn points are written twice: as plain positions here, and as empty objects by
    // AddPoints.
    Json positions = Json::array();
    for (const glm::vec3& p : level.spawnPoints) {
        positions.push_back({{"position", Vec(p)}});
    }
    Json f;
    f["mapCenter"] = Vec(glm::vec3(0.0f));
    f["minDistance"] = Cm(m.minDistance);
    f["mapSize"] = Cm(m.mapSize);
    f["isTimeLevel"] = level.isTimeLevel;
    f["levelTime"] = Cm(m.levelTime);
    f["bonusAISpeed"] = Cm(m.bonusAISpeed);
    f["aiDelayAttackTime"] = Cm(m.aiDelayAttackTime);
    f["characterProperty"] = std::move(roles);
    f["isRandomPlayerRole"] = m.randomPlayerRole;
    f["isSpawnRandomly"] = m.spawnRandomly;
    f["characterPositions"] = std::move(positions);
    if (!level.collectibleSpawners.empty()) {
        f["collectibleSpawnerManager"] = {{"object", IdOf(kSpawnersGroup)}};
    }
    if (IsGoldRain(level)) {
        f["minGoldDrop"] = level.goldRain.minGoldDrop;
        f["goldParameter"] = "data/collectibles/gold.json";
        f["chanceRainbowSpawn"] = Cm(level.goldRain.chanceRainbowSpawn);
        f["rainbowParameter"] = "data/collectibles/rainbow.json";
    }
    AddBossFields(level, f);
    return f;
}

Json SpawnerComponent(const CollectibleSpawnerDef& s) {
    Json f;
    // Each shape writes just the fields it uses; a direct spawner has neither an amount nor an
    // extent.
    switch (s.shape) {
        case SpawnerShape::Circle:
            f["amount"] = s.amount;
            f["radius"] = Cm(s.radius);
            break;
        case SpawnerShape::Rectangle:
            f["amount"] = s.amount;
            f["size"] = Vec(s.size);
            break;
        case SpawnerShape::Direct:
            break;
    }
    // The kind is the file's stem, so it must match the name of a file in the collectibles folder.
    f["collectibleParameter"] = std::string("data/collectibles/") + s.kind + ".json";
    const char* type = s.shape == SpawnerShape::Circle      ? "CircleSpawner"
                       : s.shape == SpawnerShape::Rectangle ? "RectangleSpawner"
                                                            : "DirectSpawner";
    return {{"type", type}, {"fields", std::move(f)}};
}

void AddSpawners(const LevelDef& level, Json& objects) {
    objects.push_back(
        Object(kSpawnersGroup, "level", nullptr, glm::vec3(0.0f), nullptr,
               Json::array({{{"type", "CollectibleSpawnerManager"}, {"fields", Json::object()}}})));
    const std::string groupId = IdOf(kSpawnersGroup);
    for (const CollectibleSpawnerDef& s : level.collectibleSpawners) {
        objects.push_back(Object(s.name, groupId.c_str(), &s.position, glm::vec3(0.0f), nullptr,
                                 Json::array({SpawnerComponent(s)})));
    }
}

}  // namespace

// References inside a copied template point at the copy's objects.
void PrefixReferences(Json& value, const std::string& prefix) {
    // Rewrites each string stored under the key "object", at any depth: with the prefix
    // "breakable_01_", "lid" becomes "breakable_01_lid". The recursion then meets that string as a
    // child and leaves it alone, since it is neither object nor array. A second call on the same
    // value would prefix it twice.
    if (value.is_object()) {
        if (value.contains("object") && value["object"].is_string()) {
            value["object"] = prefix + value["object"].get<std::string>();
        }
        for (auto& [key, child] : value.items()) {
            PrefixReferences(child, prefix);
        }
    } else if (value.is_array()) {
        for (Json& child : value) {
            PrefixReferences(child, prefix);
        }
    }
}

constexpr int kBreakableCratesPerLevel = 2;

// The crates of a level that become breakable ones.
bool IsBreakable(const LevelDef& level, const Piece& p, int& taken) {
    // Taken is the caller's running count for one level. It goes up just when a crate is accepted,
    // so the first two crates in piece order are chosen, and asking twice about the same piece
    // would use up two places.
    if (p.kind != PieceKind::Crate || taken >= kBreakableCratesPerLevel ||
        (level.range != LevelRange::Normal && level.range != LevelRange::Bonus)) {
        return false;
    }
    ++taken;
    return true;
}

void AddBreakable(const Json& crate, const Piece& p, int index, const Json& drops, Json& objects) {
    char tag[32];
    std::snprintf(tag, sizeof tag, "breakable_%02d_", index);
    const std::string prefix = tag;
    // Copies each template object by value, so the template is unchanged for the next crate.
    for (Json o : crate["objects"]) {
        // Has to be read before the parent is set below, because afterwards the root has a parent
        // as well.
        const bool root = !o.contains("parent");
        // The crate's number in the prefix keeps ids of different copies apart: "breakable_01_"
        // for the first, "breakable_02_" for the second.
        o["id"] = prefix + o["id"].get<std::string>();
        if (root) {
            char name[32];
            std::snprintf(name, sizeof name, "BreakableCrate_%02d", index);
            o["name"] = name;
            // Must equal the id that IdOf makes from the "Breakables" group in LevelScene.
            o["parent"] = "breakables";
            // Takes x and z from the piece but puts the root at height 0. The piece's size is not
            // used, so the copy keeps the template's own dimensions.
            o["position"] = Vec(glm::vec3(p.position.x, 0.0f, p.position.z));
            if (p.rotation != glm::vec3(0.0f)) {
                o["rotation"] = Vec(p.rotation);
            }
        } else {
            o["parent"] = prefix + o["parent"].get<std::string>();
        }
        if (o.contains("components")) {
            PrefixReferences(o["components"], prefix);
            for (Json& c : o["components"]) {
                // An empty drop list leaves the template's own collectibleParameters in place.
                if (c.value("type", "") == "BreakableObject" && !drops.empty()) {
                    c["fields"]["collectibleParameters"] = drops;
                }
            }
        }
        objects.push_back(std::move(o));
    }
}

Json LevelScene(const LevelDef& level, const Json* breakableCrate, const Json* colleague) {
    Json objects = Json::array();
    Json settings;
    settings["agentRadius"] = 0.5;
    settings["agentHeight"] = 2.0;
    settings["agentClimb"] = 0.4;
    settings["maxSlopeDegrees"] = 45.0;
    objects.push_back(
        Object("Level", nullptr, nullptr, glm::vec3(0.0f), nullptr,
               // The surface first: it builds the mesh on its Start, and the level manager's
               // Start already places collectibles on it.
               Json::array({
                   {{"type", "NavMeshSurface"},
                    {"fields", {{"collectObjects", "Children"}, {"settings", settings}}}},
                   {{"type", level.manager}, {"fields", ManagerFields(level)}},
                   ThemeComponent(ThemeOf(level)),
               })));
    objects.push_back(Object("Geometry", "level"));
    int breakables = 0;
    std::vector<const Piece*> breakablePieces;
    for (const Piece& p : level.pieces) {
        // The template is tested first: without one, no crate is counted and all of them are
        // written as ordinary geometry.
        if (breakableCrate != nullptr && IsBreakable(level, p, breakables)) {
            // Held back so that the copies follow the geometry under their own group. The pointers
            // stay valid because the level is not changed during the call.
            breakablePieces.push_back(&p);
            continue;
        }
        const ThemeDef& theme = ThemeOf(level);
        const Json components = Json::array({
            {{"type", "BoxCollider"}, {"fields", Json::object()}},
            {{"type", "MeshFilter"}, {"fields", {{"primitive", ThemePrimitive(theme, p.kind)}}}},
            {{"type", "MeshRenderer"},
             {"fields", {{"materials", Json::array({ThemeMaterialPath(theme, p.kind)})}}}},
        });
        objects.push_back(Object(p.name, "geometry", &p.position, p.rotation, &p.size, components));
    }
    if (!breakablePieces.empty()) {
        objects.push_back(Object("Breakables", nullptr));
        // Names count from 1 while CrateDropList gets the index from 0: the first crate is
        // "BreakableCrate_01" with drop list 0.
        for (size_t i = 0; i < breakablePieces.size(); ++i) {
            AddBreakable(*breakableCrate, *breakablePieces[i], int(i) + 1, CrateDropList(level, i),
                         objects);
        }
    }
    AddPoints(level.spawnPoints, "SpawnPoints", "SpawnPoint", objects);
    if (!level.landingPoints.empty()) {
        AddPoints(level.landingPoints, "LandingPoints", "LandingPoint", objects);
    }
    if (!level.collectibleSpawners.empty()) {
        AddSpawners(level, objects);
    }
    AddBossObjects(level, objects);
    if (!IsBossFight(level)) {  // a boss fight is the player and the boss alone
        AddVents(level, objects);
    }
    AddScenery(ThemeOf(level), level, objects);
    AddLevelObjects(level, objects);
    if (level.manager == kFirefighterManager) {
        AddFirefighterScene(objects, colleague);
    }
    if (level.manager == kTutorialManager) {
        AddTutorialOverlay(objects);
    }
    Json scene;
    scene["objects"] = std::move(objects);
    return scene;
}

std::string MaterialPath(PieceKind kind) {
    return std::string("materials/level/") + StyleOf(kind).material + ".json";
}

// Uses the plain dump, without the folding of number lists that LevelSceneText does.
std::string MaterialText(PieceKind kind) {
    Json material;
    material["type"] = "MaterialAsset";
    material["fields"] = {{"color", StyleOf(kind).color}};
    return material.dump(2) + "\n";
}

std::string LevelSceneText(const LevelDef& level, const Json* breakableCrate,
                           const Json* colleague) {
    // Number lists (positions, sizes) go on one line: "[0.0, 1.5, 22.5]".
    const std::string text = LevelScene(level, breakableCrate, colleague).dump(2);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Looks from each opening bracket to the nearest closing one and folds the span if it
        // holds nothing but number characters, commas and white space. An outer list fails at its
        // first brace, quote or inner bracket and is copied as it is, while lists inside it are
        // tested when the scan reaches them. An empty list passes and comes out as "[]".
        const size_t close = text[i] == '[' ? text.find(']', i) : std::string::npos;
        const bool numbers = close != std::string::npos &&
                             text.find_first_not_of("0123456789.-e, \n", i + 1) == close;
        if (!numbers) {
            out += text[i];
            continue;
        }
        out += '[';
        // White space is dropped and remembered, then put back as one space if a comma came before
        // it. The breaks after the opening and before the closing bracket therefore vanish: 0.0
        // and 1.5 on separate lines become "[0.0, 1.5]".
        bool gap = false;
        for (size_t j = i + 1; j < close; ++j) {
            const char c = text[j];
            if (c == ' ' || c == '\n') {
                gap = true;
                continue;
            }
            if (gap && out.back() == ',') {
                out += ' ';
            }
            gap = false;
            out += c;
        }
        out += ']';
        // The loop's own increment then moves past the closing bracket, which has already been
        // written.
        i = close;
    }
    return out + "\n";
}

}  // namespace levelgen
