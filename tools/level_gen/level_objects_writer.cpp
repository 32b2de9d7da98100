/*
 * Turns a level's teleport pairs and puddles into JSON scene objects, and its crates' drop lists
 * into collectible file paths. AddLevelObjects appends one group, then two holes for each pair
 * through AddHole, then the puddles; small helpers build the vectors, references and component
 * lists they share. Objects are tied together by id strings alone, so a "parent" or a Ref must
 * spell the target's id exactly. The caller's array is only appended to, and nothing is kept
 * between calls.
 */
#include "tools/level_gen/level_objects_writer.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace levelgen {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kGroupId = "level_objects";
constexpr int kIgnoreRaycastLayer = 2;  // the trigger areas stay out of every default query

// Widens to double before rounding to two decimals, so 0.06f is written as 0.06 rather than with
// its float error. A value such as -0.004 rounds to -0.0, which equals 0.0 and is replaced by it,
// keeping "-0.0" out of the file.
double Cm(float v) {
    const double r = std::round(static_cast<double>(v) * 100.0) / 100.0;
    return r == 0.0 ? 0.0 : r;
}

Json Vec(float x, float y, float z) {
    return Json::array({Cm(x), Cm(y), Cm(z)});
}

// The double braces matter: they make an object with one key, where a single pair would become a
// two-element array.
Json Ref(const std::string& id) {
    return {{"object", id}};
}

// A source for an object's sounds, heard from where it is and fading with distance.
Json SpatialSource() {
    return {{"type", "AudioSource"},
            {"fields",
             {{"playOnAwake", false}, {"spatial", true}, {"minDistance", 2}, {"maxDistance", 30}}}};
}

// The order is relied on: AddLevelObjects reaches the renderer as element 1 of this array.
Json Mesh(const char* primitive, const char* material) {
    return Json::array({
        {{"type", "MeshFilter"}, {"fields", {{"primitive", primitive}}}},
        {{"type", "MeshRenderer"},
         {"fields",
          {{"materials",
            Json::array({std::string("materials/level_objects/") + material + ".json"})}}}},
    });
}

// A null `scale` leaves the key out of the object altogether, as the portal and landing do.
Json Child(const std::string& id, const std::string& name, const std::string& parent, Json position,
           Json scale, Json components) {
    Json o;
    o["id"] = id;
    o["name"] = name;
    o["parent"] = parent;
    o["position"] = std::move(position);
    if (!scale.is_null()) {
        o["scale"] = std::move(scale);
    }
    o["components"] = std::move(components);
    return o;
}

// Builds one mouth and its five children. `pairId` may name a hole that is appended later: the
// first hole of a pair refers to the second before it exists in the array.
void AddHole(const std::string& id, const std::string& name, const std::string& pairId,
             glm::vec3 mouth, glm::vec3 landing, Json& objects) {
    Json hole;
    hole["id"] = id;
    hole["name"] = name;
    hole["parent"] = kGroupId;
    hole["position"] = Vec(mouth.x, 0.0f, mouth.z);
    hole["components"] = Json::array({
        {{"type", "TeleportationHole"},
         {"fields",
          {{"connectedHole", Ref(pairId)},
           {"positionAfterTeleportation", Ref(id + "_landing")},
           {"portalCollider", Ref(id + "_portal")},
           {"holeCenter", Ref(id + "_mouth")},
           {"audioSource", Ref(id)}}}},
        SpatialSource(),
    });
    objects.push_back(std::move(hole));
    // Three discs, each narrower and centred higher than the last (2.6, 2.0, 1.4 wide at 0.03,
    // 0.05, 0.08), so the wider one does not hide it.
    objects.push_back(Child(id + "_rim", "Rim", id, Vec(0, 0.03f, 0), Vec(2.6f, 0.06f, 2.6f),
                            Mesh("Cylinder", "hole_rim")));
    objects.push_back(Child(id + "_mouth", "Mouth", id, Vec(0, 0.05f, 0), Vec(2.0f, 0.04f, 2.0f),
                            Mesh("Cylinder", "hole_mouth")));
    objects.push_back(Child(id + "_glow", "Glow", id, Vec(0, 0.08f, 0), Vec(1.4f, 0.02f, 1.4f),
                            Mesh("Cylinder", "hole_glow")));
    // The trigger box is centred half its height up, so it spans y 0 to 1, and at 1.8 m it stays
    // inside the 2 m mouth.
    Json portal = Child(id + "_portal", "Portal", id, Vec(0, 0, 0), Json(),
                        Json::array({{{"type", "BoxCollider"},
                                      {"fields",
                                       {{"isTrigger", true},
                                        {"size", Vec(1.8f, 1.0f, 1.8f)},
                                        {"center", Vec(0, 0.5f, 0)}}}}}));
    portal["layer"] = kIgnoreRaycastLayer;
    objects.push_back(std::move(portal));
    // A child's position is relative to its parent, hence the subtraction: a mouth at x = -11 with
    // its landing at x = -9 stores 2.
    objects.push_back(Child(id + "_landing", "Landing", id,
                            Vec(landing.x - mouth.x, 0.0f, landing.z - mouth.z), Json(),
                            Json::array()));
}

}  // namespace

void AddLevelObjects(const LevelDef& level, Json& objects) {
    if (level.teleportPairs.empty() && level.puddles.empty()) {
        return;
    }
    Json group;
    group["id"] = kGroupId;
    group["name"] = "LevelObjects";
    group["parent"] = "level";
    group["components"] = Json::array();
    objects.push_back(std::move(group));
    char id[48], name[48];
    for (size_t i = 0; i < level.teleportPairs.size(); ++i) {
        const TeleportPairDef& pair = level.teleportPairs[i];
        std::snprintf(id, sizeof id, "teleport_hole_%02zu", i + 1);
        // Both ids are needed before either hole is written, since each names the other:
        // "teleport_hole_01a" and "teleport_hole_01b".
        const std::string a = std::string(id) + "a", b = std::string(id) + "b";
        std::snprintf(name, sizeof name, "TeleportHole_%02zuA", i + 1);
        AddHole(a, name, b, pair.holeA, pair.landingA, objects);
        std::snprintf(name, sizeof name, "TeleportHole_%02zuB", i + 1);
        AddHole(b, name, a, pair.holeB, pair.landingB, objects);
    }
    for (size_t i = 0; i < level.puddles.size(); ++i) {
        const PuddleDef& p = level.puddles[i];
        std::snprintf(id, sizeof id, "puddle_%02zu", i + 1);
        std::snprintf(name, sizeof name, "Puddle_%02zu", i + 1);
        Json components = Mesh("Cylinder", "puddle");
        // A film of water casts no shadow: on itself it would streak.
        components[1]["fields"]["castShadows"] = false;
        // The sprite and the sound both refer to the puddle itself, which carries the MeshRenderer
        // and the AudioSource appended below.
        components.push_back({{"type", "Puddle"},
                              {"fields",
                               {{"footprint", "templates/level_objects/footprint.json"},
                                {"footprintLifeTime", 2.0},
                                {"timeBetweenFootStep", 0.2},
                                {"affectTime", 8.0},
                                {"puddleSprite", Ref(id)},
                                {"audioSource", Ref(id)}}}});
        components.push_back(SpatialSource());
        objects.push_back(Child(id, name, kGroupId, Vec(p.position.x, 0.02f, p.position.z),
                                Vec(p.size, 0.02f, p.size), std::move(components)));
    }
}

// An index past the last list gives an empty array, not null, so a level may have more crates than
// drop lists.
Json CrateDropList(const LevelDef& level, size_t index) {
    Json list = Json::array();
    if (index < level.crateDrops.size()) {
        for (const char* kind : level.crateDrops[index]) {
            list.push_back(std::string("data/collectibles/") + kind + ".json");
        }
    }
    return list;
}

}  // namespace levelgen
