/*
 * Lays out the fire drill level and later rewrites its scene JSON, turning plain blocks into
 * stacks that burn. FireDrillYard places each stack as a Block piece; AddFirefighterScene then
 * takes those blocks out of the object list, keeps their positions and writes a burnable object
 * with its mesh, fires, blast and smoke for each. kStackSize sizes both the block and the
 * burnable, so the room reserved in the layout matches the final collider. The colleague's
 * template objects are copied in last under prefixed ids.
 */
#include "tools/level_gen/levels_firefighter.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "tools/level_gen/level_builder.h"

namespace levelgen {
namespace {

using Json = nlohmann::ordered_json;

constexpr glm::vec3 kStackSize{2.4f, 1.6f, 2.4f};
constexpr float kFireRadius = 0.7f;  // metres: the spot's trigger, reached by the spray
constexpr int kCoinsPerFire = 2;
constexpr float kResistanceSeconds = 12.0f;

Json Vec(glm::vec3 v) {
    const auto cm = [](float x) {
        const double r = std::round(double(x) * 100.0) / 100.0;
        return r == 0.0 ? 0.0 : r;
    };
    return Json::array({cm(v.x), cm(v.y), cm(v.z)});
}

// Without fields the component still gets an empty object rather than null.
Json Component(const char* type, Json fields = Json::object()) {
    return {{"type", type}, {"fields", std::move(fields)}};
}

Json Ref(const std::string& id) {
    return {{"object", id}};
}

// The fire spots of stack `index`: on its top corners and, for every other stack, one on a side.
std::vector<glm::vec3> FireSpots(int index) {
    // Spots sit half a metre in from the edges and 0.1 m off the surface: for the 2.4 x 1.6 x 2.4
    // stack the top ones are at 0.7 m from the centre in x and z, at height 1.7. They are relative
    // to the stack's root, which stands on the floor.
    const float x = kStackSize.x / 2.0f - 0.5f;
    const float z = kStackSize.z / 2.0f - 0.5f;
    const float top = kStackSize.y + 0.1f;
    std::vector<glm::vec3> spots = {{-x, top, -z}, {x, top, z}, {x, top, -z}};
    // Stacks are numbered from 1, so of the five in the yard the second and fourth get a side
    // fire, at (-1.3, 0.8, 0.7): 17 fires in all.
    if (index % 2 == 0) {
        spots.push_back({-kStackSize.x / 2.0f - 0.1f, kStackSize.y / 2.0f, z});
    }
    return spots;
}

void AddStack(const Json& block, int index, Json& objects) {
    char tag[32];
    std::snprintf(tag, sizeof tag, "burnable_%02d", index);
    const std::string id = tag;
    char name[32];
    std::snprintf(name, sizeof name, "BurningStack_%02d", index);
    const std::vector<glm::vec3> spots = FireSpots(index);
    Json fires = Json::array();
    // These ids must match the ones given to the fire objects further down, which count from 1 in
    // the same order.
    for (size_t k = 0; k < spots.size(); ++k) {
        fires.push_back(Ref(id + "_fire_" + std::to_string(k + 1)));
    }
    const glm::vec3 centre(0.0f, kStackSize.y / 2.0f, 0.0f);
    Json root;
    root["id"] = id;
    root["name"] = name;
    root["parent"] = "burnables";
    // The block's height is dropped: the root goes to floor level, and the collider, obstacle and
    // mesh are raised by half the stack's height instead.
    root["position"] =
        Vec(glm::vec3(block["position"][0].get<float>(), 0.0f, block["position"][2].get<float>()));
    if (block.contains("rotation")) {
        root["rotation"] = block["rotation"];
    }
    root["components"] = Json::array({
        Component("BoxCollider", {{"size", Vec(kStackSize)}, {"center", Vec(centre)}}),
        Component("NavMeshObstacle", {{"shape", "Box"},
                                      {"center", Vec(centre)},
                                      {"size", Vec(kStackSize)},
                                      {"carve", true}}),
        Component("AudioSource"),
        Component("BurnableObject", {{"blastRadius", 3.0},
                                     {"fireResistanceTime", kResistanceSeconds},
                                     {"internalFires", fires},
                                     {"particleSystem", Ref(id + "_explosion")},
                                     {"renderer", Ref(id + "_mesh")},
                                     {"burnedMaterial", "materials/level/burned.json"},
                                     {"audioSource", Ref(id)}}),
    });
    objects.push_back(root);
    // The scale is on this child alone, so the root stays unscaled and the fires' positions and
    // radius remain in metres.
    objects.push_back(
        {{"id", id + "_mesh"},
         {"name", "Mesh"},
         {"parent", id},
         {"position", Vec(centre)},
         {"scale", Vec(kStackSize)},
         {"components",
          Json::array({
              Component("MeshFilter", {{"primitive", "Box"}}),
              Component("MeshRenderer",
                        {{"materials", Json::array({"materials/level/burnable.json"})}}),
          })}});
    for (size_t k = 0; k < spots.size(); ++k) {
        const std::string fire = id + "_fire_" + std::to_string(k + 1);
        // Flames rise: the spot's forward points up.
        objects.push_back(
            {{"id", fire},
             {"name", "Fire_" + std::to_string(k + 1)},
             {"parent", id},
             {"position", Vec(spots[k])},
             {"rotation", Vec(glm::vec3(-90.0f, 0.0f, 0.0f))},
             {"components",
              Json::array({
                  Component("SphereCollider", {{"radius", kFireRadius}, {"isTrigger", true}}),
                  Component("ParticleSystem",
                            {{"preset", "Flames"}, {"playOnAwake", false}, {"scale", 1.6}}),
                  Component("AudioSource"),
                  Component("Fire", {{"chanceToBurstIntoFlames", 0.3},
                                     {"timeBetweenCheck", 2.0},
                                     {"timeToExtinguish", 1.0},
                                     {"goldParameter", "data/collectibles/gold.json"},
                                     {"goldAmount", kCoinsPerFire},
                                     {"particleSystem", Ref(fire)},
                                     {"audioSource", Ref(fire)}}),
              })}});
    }
    // The blast and the smoke that stays: off until the stack explodes.
    objects.push_back(
        {{"id", id + "_explosion"},
         {"name", "Explosion"},
         {"active", false},
         {"parent", id},
         {"position", Vec(glm::vec3(0.0f, kStackSize.y, 0.0f))},
         {"rotation", Vec(glm::vec3(-90.0f, 0.0f, 0.0f))},
         {"components", Json::array({Component(
                            "ParticleSystem",
                            {{"preset", "Explosion"}, {"playOnAwake", true}, {"scale", 2.0}})})}});
    // Parented to the explosion, so it stays off with it and starts when the explosion is made
    // active.
    objects.push_back(
        {{"id", id + "_smoke"},
         {"name", "Smoke"},
         {"parent", id + "_explosion"},
         {"components",
          Json::array({Component("ParticleSystem",
                                 {{"preset", "Smoke"}, {"playOnAwake", true}, {"scale", 1.5}})})}});
}

// Walks a component tree and prefixes the string under each "object" key, at whatever depth, so
// {"object": "hand"} becomes {"object": "colleague_hand"}. Other strings, such as content paths
// and component names, stay as they are. The recursion passes over the rewritten string, so
// nothing is prefixed twice.
void PrefixIds(Json& value, const std::string& prefix) {
    if (value.is_object()) {
        if (value.contains("object") && value["object"].is_string()) {
            value["object"] = prefix + value["object"].get<std::string>();
        }
        for (auto& [key, child] : value.items()) {
            PrefixIds(child, prefix);
        }
    } else if (value.is_array()) {
        for (Json& child : value) {
            PrefixIds(child, prefix);
        }
    }
}

// About 5 m from the player's spawn at (0, -13).
constexpr glm::vec3 kColleagueAt{-5.0f, 0.0f, -14.0f};

void AddColleague(const Json& character, Json& objects) {
    const std::string prefix = "colleague_";
    // Each object is taken by value, so the template document is left unchanged.
    for (Json o : character["objects"]) {
        // An object without a parent is taken as the character's root; it alone is renamed and
        // moved, and the others follow through their parent ids.
        const bool root = !o.contains("parent");
        o["id"] = prefix + o["id"].get<std::string>();
        if (root) {
            o["name"] = "Colleague";
            o["position"] = Vec(kColleagueAt);
        } else {
            o["parent"] = prefix + o["parent"].get<std::string>();
        }
        if (o.contains("components")) {
            PrefixIds(o["components"], prefix);
        }
        objects.push_back(std::move(o));
    }
}

}  // namespace

LevelDef FireDrillYard() {
    LevelBuilder b("level_14", "firefighter drill in a yard of burning wooden stacks",
                   LevelRange::Normal, 36, 36, 114);
    b.FloorAndOuterWalls();
    const float stacks[][2] = {{-9, -4}, {9, -4}, {-10, 8}, {10, 8}, {0, 11}};
    for (const auto& at : stacks) {
        // Each Block becomes one burning stack, so a Block added for another purpose would catch
        // fire too. Blocks come before the scattered crates and spawns, which have to find room
        // around them.
        b.Box(PieceKind::Block, at[0], at[1], kStackSize);
    }
    b.Pillar(0, 0, 1.2f);
    b.ScatterCrates(4);
    b.Spawn(0, -13);
    b.ScatterSpawns(3, 6.0f);
    b.SetTimeLevel(true);
    LevelDef level = b.level();
    level.manager = kFirefighterManager;
    return level;
}

void AddFirefighterScene(Json& objects, const Json* colleague) {
    // Expects the manager to be the second component of the first object. The reference points
    // into the list that is emptied and replaced below, so all writes through it must come before
    // the loop.
    Json& fields = objects[0]["components"][1]["fields"];
    // The player is the firefighter: no role offer, no monster body; bystanders never strike.
    fields["isForcePlayerRole"] = true;
    fields["playerRole"] = "Gunner";
    fields["canAIAttack"] = false;
    fields["fireExtinguisher"] = "templates/weapons/fire_extinguisher.json";
    fields["fireExtinguisherAudioSource"] = Ref("extinguisher_sound");
    if (colleague != nullptr) {
        // Relies on the template's root having the id "root", which AddColleague turns into this
        // one.
        fields["character"] = Ref("colleague_root");
    }
    Json kept = Json::array();
    std::vector<Json> blocks;
    for (Json& o : objects) {
        // The parent is tested first, so the name is read only for geometry pieces; rfind from
        // position 0 is a test for the prefix.
        if (o.value("parent", "") == "geometry" &&
            o["name"].get<std::string>().rfind("Block_", 0) == 0) {
            blocks.push_back(o);
        } else {
            kept.push_back(std::move(o));
        }
    }
    objects = std::move(kept);
    objects.push_back(
        {{"id", "extinguisher_sound"},
         {"name", "ExtinguisherSound"},
         {"parent", "level"},
         {"components",
          Json::array({Component("AudioSource", {{"spatial", false}, {"volume", 0.5}})})}});
    // The group has no parent, which keeps the stacks out of the level root, and it is written
    // before the stacks that name it.
    objects.push_back({{"id", "burnables"}, {"name", "Burnables"}, {"components", Json::array()}});
    for (size_t i = 0; i < blocks.size(); ++i) {
        AddStack(blocks[i], int(i) + 1, objects);
    }
    if (colleague != nullptr && colleague->contains("objects")) {
        AddColleague(*colleague, objects);
    }
}

}  // namespace levelgen
