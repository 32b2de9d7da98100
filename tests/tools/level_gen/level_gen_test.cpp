// The generator's output is stable and is what content/ holds (scenes and materials); its
// levels are well formed.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/level_gen/level_builder.h"
#include "tools/level_gen/level_themes.h"
#include "tools/level_gen/levels.h"
#include "tools/level_gen/levels_boss.h"
#include "tools/level_gen/levels_firefighter.h"
#include "tools/level_gen/scene_writer.h"

namespace {

// A file that cannot be opened gives an empty string: the text comparisons then report it as
// stale, and the JSON parses throw, which fails the test.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The ordered JSON type keeps the keys in file order. The scenes are compared as text, so a type
// that sorts keys could change the output without changing its meaning.
nlohmann::ordered_json Colleague() {
    return nlohmann::ordered_json::parse(
        ReadFile(std::string(BRAKKO_CONTENT_DIR) + "/" + levelgen::kColleagueTemplatePath));
}

nlohmann::ordered_json BreakableCrate() {
    return nlohmann::ordered_json::parse(
        ReadFile(std::string(BRAKKO_CONTENT_DIR) + "/" + levelgen::kBreakableCratePath));
}

// Compares whole texts, so spacing and key order count as well as values. Any intended change to
// the generator needs its output written to the content folder again, or this fails.
TEST(LevelGen, OutputIsDeterministicAndMatchesTheCommittedScenes) {
    const nlohmann::ordered_json crate = BreakableCrate();
    const nlohmann::ordered_json colleague = Colleague();
    const std::vector<levelgen::LevelDef> first = levelgen::AllLevels();
    // Built a second time from scratch, so that state left behind by the first build would show as
    // a difference.
    const std::vector<levelgen::LevelDef> second = levelgen::AllLevels();
    // Stops the test on a mismatch, because the loop indexes both lists by the same i.
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        const std::string text = levelgen::LevelSceneText(first[i], &crate, &colleague);
        EXPECT_EQ(text, levelgen::LevelSceneText(second[i], &crate, &colleague)) << first[i].file;
        const std::string path =
            std::string(BRAKKO_CONTENT_DIR) + "/scenes/levels/" + first[i].file + ".json";
        EXPECT_EQ(ReadFile(path), text)
            << path << " is stale: run brakko_level_gen on the content folder";
    }
    // The cast relies on the piece kinds being numbered from 0 to kPieceKindCount - 1 without
    // gaps.
    for (int k = 0; k < levelgen::kPieceKindCount; ++k) {
        const auto kind = static_cast<levelgen::PieceKind>(k);
        const std::string path =
            std::string(BRAKKO_CONTENT_DIR) + "/" + levelgen::MaterialPath(kind);
        EXPECT_EQ(ReadFile(path), levelgen::MaterialText(kind)) << path << " is stale";
    }
    for (int t = 0; t < levelgen::kThemeCount; ++t) {
        const levelgen::ThemeDef& theme = levelgen::ThemeAt(t);
        const std::string root = std::string(BRAKKO_CONTENT_DIR) + "/";
        EXPECT_EQ(ReadFile(root + levelgen::ThemeSkyPath(theme)), levelgen::ThemeSkyText(theme))
            << theme.name << " sky is stale";
        // One material per theme and kind: theme.pieces is indexed by the same number as the enum,
        // so a reordered enum needs its entries moved along with it.
        for (int k = 0; k < levelgen::kPieceKindCount; ++k) {
            const auto kind = static_cast<levelgen::PieceKind>(k);
            const std::string path = root + levelgen::ThemeMaterialPath(theme, kind);
            EXPECT_EQ(ReadFile(path), levelgen::ThemeMaterialText(theme.pieces[k]))
                << path << " is stale";
        }
    }
}

// The normal levels cycle through every theme, and a theme changes what is drawn only: the
// level's colliders are those of its pieces, one unit box each, whatever the drawn mesh.
TEST(LevelGen, ThemesCycleAndLeaveEveryColliderAsItWas) {
    // A set, so a theme used by several levels counts once; the size at the end reaches
    // kThemeCount only when enough differently named themes were met.
    std::set<std::string> normalThemes;
    for (const levelgen::LevelDef& level : levelgen::AllLevels()) {
        const levelgen::ThemeDef& theme = levelgen::ThemeOf(level);
        if (level.range == levelgen::LevelRange::Normal) {
            normalThemes.insert(theme.name);
        }
        const auto scene = levelgen::LevelScene(level);
        // Found by position: the first object holds the level's own components, with the manager
        // at index 1 and the theme at index 2. Other tests here read index 1 the same way, so
        // inserting a component before them breaks these lookups.
        EXPECT_EQ(scene["objects"][0]["components"][2]["type"], "LevelTheme") << level.file;
        EXPECT_EQ(scene["objects"][0]["components"][2]["fields"]["sky"],
                  levelgen::ThemeSkyPath(theme));
        // The pieces' colliders; level objects (teleport holes, burning stacks, vents) bring
        // their own and are not pieces.
        size_t colliders = 0;
        for (const auto& object : scene["objects"]) {
            // Has to come before the lookup below: the scene is const, and reading a missing key
            // of const JSON with [] is undefined.
            if (!object.contains("components")) {
                continue;  // a copy of a template (vents, the boss fights' characters)
            }
            // An object without a parent gets an empty name, so its collider is neither counted
            // nor taken for scenery.
            const std::string parent = object.value("parent", "");
            for (const auto& c : object["components"]) {
                if (c["type"] == "BoxCollider") {
                    colliders += parent == "geometry" ? 1 : 0;
                    EXPECT_NE(parent, "scenery") << level.file << ": scenery never collides";
                }
            }
        }
        if (level.manager != levelgen::kFirefighterManager) {  // its blocks become stacks
            // A level of 12 pieces must give exactly 12 colliders under "geometry", so a theme can
            // neither add one for a decorated mesh nor drop one.
            EXPECT_EQ(colliders, level.pieces.size()) << level.file;
        }
    }
    EXPECT_EQ(normalThemes.size(), size_t(levelgen::kThemeCount));
}

// Checks the build list against the generator, then the rules each level must keep: unique ids,
// enough spawn points, and collectibles where they belong.
TEST(LevelGen, CataloguesTheBuildListsLevelsWithUniqueObjectIds) {
    const nlohmann::json build =
        nlohmann::json::parse(ReadFile(std::string(BRAKKO_CONTENT_DIR) + "/build.json"));
    std::vector<std::string> listed;
    for (const auto& scene : build["scenes"]) {
        const std::string path = scene.get<std::string>();
        if (path.starts_with("scenes/levels/")) {
            // Drops the 14 characters of the folder and the 5 of ".json". For
            // "scenes/levels/harbour.json", 26 long, it takes 26 - 14 - 5 = 7 characters from
            // index 14: "harbour".
            listed.push_back(path.substr(14, path.size() - 14 - 5));
        }
    }
    std::vector<std::string> generated;
    int timeLevels = 0;
    for (const levelgen::LevelDef& level : levelgen::AllLevels()) {
        generated.push_back(level.file);
        timeLevels += level.isTimeLevel ? 1 : 0;
        // Made anew for each level: ids must be unique within a scene but may recur in another.
        std::set<std::string> ids;
        const nlohmann::ordered_json crate = BreakableCrate();
        const nlohmann::ordered_json colleague = Colleague();
        const auto scene = levelgen::LevelScene(level, &crate, &colleague);  // the loop reads it
        for (const auto& object : scene["objects"]) {
            // insert reports false in .second when the id was already there, so the second holder
            // of an id is the one named in the failure.
            EXPECT_TRUE(ids.insert(object["id"].get<std::string>()).second)
                << level.file << ": id " << object["id"] << " twice";
        }
        // The boss fights start the player alone.
        EXPECT_GE(level.spawnPoints.size(), levelgen::IsBossFight(level) ? 1u : 3u) << level.file;
        // Every level but the boss fights has coins, power-ups and the manager's reference;
        // a key lies on free floor.
        const bool boss = level.range == levelgen::LevelRange::Boss;
        // Holds both ways: a boss level with spawners fails, and so does another level without
        // them.
        EXPECT_EQ(level.collectibleSpawners.empty(), boss) << level.file;
        EXPECT_EQ(
            scene["objects"][0]["components"][1]["fields"].contains("collectibleSpawnerManager"),
            !boss)
            << level.file;
        for (const levelgen::CollectibleSpawnerDef& s : level.collectibleSpawners) {
            // Only the Direct shape is tested at its own position, with a clearance of 1 around
            // it.
            if (s.shape == levelgen::SpawnerShape::Direct) {
                EXPECT_TRUE(levelgen::IsClear(level, s.position.x, s.position.z, 1.0f))
                    << level.file << ": " << s.name;
            }
        }
    }
    // Compares order as well as names, so a level that is missing, extra or merely swapped in
    // build.json fails.
    EXPECT_EQ(generated, listed);
    EXPECT_GT(timeLevels, 0);
}

TEST(LevelGen, TheFirefighterLevelHoldsBurningStacksTheExtinguisherAndItsColleague) {
    const nlohmann::ordered_json crate = BreakableCrate();
    const nlohmann::ordered_json colleague = Colleague();
    // Counted because the loop skips other levels: without the check at the end, the test would
    // pass with no firefighter level at all.
    int firefighterLevels = 0;
    for (const levelgen::LevelDef& level : levelgen::AllLevels()) {
        if (level.manager != levelgen::kFirefighterManager) {
            continue;
        }
        ++firefighterLevels;
        EXPECT_EQ(level.range, levelgen::LevelRange::Normal);
        const auto scene = levelgen::LevelScene(level, &crate, &colleague);
        const auto& fields = scene["objects"][0]["components"][1]["fields"];
        EXPECT_EQ(fields["fireExtinguisher"], "templates/weapons/fire_extinguisher.json");
        // All ids are gathered before any reference is looked up, since a reference may name an
        // object that comes later in the list.
        std::set<std::string> ids;
        for (const auto& object : scene["objects"]) {
            ids.insert(object["id"].get<std::string>());
        }
        // References are stored as a small object whose "object" key holds the target's id.
        EXPECT_TRUE(ids.contains(fields["character"]["object"].get<std::string>()));
        EXPECT_TRUE(
            ids.contains(fields["fireExtinguisherAudioSource"]["object"].get<std::string>()));
        int stacks = 0;
        for (const auto& object : scene["objects"]) {
            // Objects without components, such as template copies, yield an empty array and are
            // passed over. value() returns a copy, which the range-for keeps alive for the whole
            // loop.
            for (const auto& component :
                 object.value("components", nlohmann::ordered_json::array())) {
                if (component["type"] == "BurnableObject") {
                    ++stacks;
                    // Each stack needs at least three fires, and each fire must refer to an object
                    // that exists in this scene.
                    EXPECT_GE(component["fields"]["internalFires"].size(), 3u) << object["id"];
                    for (const auto& fire : component["fields"]["internalFires"]) {
                        EXPECT_TRUE(ids.contains(fire["object"].get<std::string>()));
                    }
                }
            }
        }
        EXPECT_GE(stacks, 4) << level.file;
    }
    EXPECT_EQ(firefighterLevels, 1);
}

// Probes the builder directly with one turned wall and one ramp, so the expected answers can be
// worked out by hand and do not depend on the real levels.
TEST(LevelGen, ClearanceSeesTurnedAndTiltedPieces) {
    levelgen::LevelBuilder b("probe", "probe", levelgen::LevelRange::Normal, 30, 30, 1);
    b.FloorAndOuterWalls();
    // Its upright bounding square covers -5 to 5 on both axes. The probe at (3, -3) lies inside
    // that square yet 6 / sqrt(2) = 4.2 from the wall's line, so a test against the square alone
    // would wrongly call it blocked.
    b.Wall(-5, -5, 5, 5);  // diagonal, 14 m long
    b.Ramp({10, -10}, levelgen::Dir::PosZ, 1.5f);
    // Each row is a circle and the expected answer. At (5.5, 5.5) the wall's end is 0.71 away,
    // more than the radius of 0.5, so it is clear; at x = 14.8 the circle reaches 15.3, past the
    // floor's half width of 15.
    const struct {
        float x, z, radius;
        bool clear;
    } cases[] = {
        {0, 0, 0.5f, false},       // on the diagonal wall
        {3, -3, 1.0f, true},       // beside it, clear of its footprint
        {5.5f, 5.5f, 0.5f, true},  // just past its end
        {10, -8, 0.5f, false},     // on the ramp
        {14.8f, 0, 0.5f, false},   // outside the floor's margin
    };
    for (const auto& c : cases) {
        EXPECT_EQ(b.IsClear(c.x, c.z, c.radius), c.clear) << c.x << ", " << c.z;
    }
}

}  // namespace
