// The generator's output is stable and is what content/ holds (scenes and materials); its
// levels are well formed.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/level_gen/level_builder.h"
#include "tools/level_gen/levels.h"
#include "tools/level_gen/levels_boss.h"
#include "tools/level_gen/scene_writer.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::ordered_json BreakableCrate() {
    return nlohmann::ordered_json::parse(
        ReadFile(std::string(BRAKKO_CONTENT_DIR) + "/" + levelgen::kBreakableCratePath));
}

TEST(LevelGen, OutputIsDeterministicAndMatchesTheCommittedScenes) {
    const nlohmann::ordered_json crate = BreakableCrate();
    const std::vector<levelgen::LevelDef> first = levelgen::AllLevels();
    const std::vector<levelgen::LevelDef> second = levelgen::AllLevels();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        const std::string text = levelgen::LevelSceneText(first[i], &crate);
        EXPECT_EQ(text, levelgen::LevelSceneText(second[i], &crate)) << first[i].file;
        const std::string path =
            std::string(BRAKKO_CONTENT_DIR) + "/scenes/levels/" + first[i].file + ".json";
        EXPECT_EQ(ReadFile(path), text)
            << path << " is stale: run brakko_level_gen on the content folder";
    }
    for (int k = 0; k < levelgen::kPieceKindCount; ++k) {
        const auto kind = static_cast<levelgen::PieceKind>(k);
        const std::string path =
            std::string(BRAKKO_CONTENT_DIR) + "/" + levelgen::MaterialPath(kind);
        EXPECT_EQ(ReadFile(path), levelgen::MaterialText(kind)) << path << " is stale";
    }
}

TEST(LevelGen, CataloguesTheBuildListsLevelsWithUniqueObjectIds) {
    const nlohmann::json build =
        nlohmann::json::parse(ReadFile(std::string(BRAKKO_CONTENT_DIR) + "/build.json"));
    std::vector<std::string> listed;
    for (const auto& scene : build["scenes"]) {
        const std::string path = scene.get<std::string>();
        if (path.starts_with("scenes/levels/")) {
            listed.push_back(path.substr(14, path.size() - 14 - 5));
        }
    }
    std::vector<std::string> generated;
    int timeLevels = 0;
    for (const levelgen::LevelDef& level : levelgen::AllLevels()) {
        generated.push_back(level.file);
        timeLevels += level.isTimeLevel ? 1 : 0;
        std::set<std::string> ids;
        const nlohmann::ordered_json crate = BreakableCrate();
        const auto scene = levelgen::LevelScene(level, &crate);  // kept: the loop reads it
        for (const auto& object : scene["objects"]) {
            EXPECT_TRUE(ids.insert(object["id"].get<std::string>()).second)
                << level.file << ": id " << object["id"] << " twice";
        }
        // The boss fights start the player alone.
        EXPECT_GE(level.spawnPoints.size(), levelgen::IsBossFight(level) ? 1u : 3u) << level.file;
        // Every level but the boss fights has coins, power-ups and the manager's reference;
        // a key lies on free floor.
        const bool boss = level.range == levelgen::LevelRange::Boss;
        EXPECT_EQ(level.collectibleSpawners.empty(), boss) << level.file;
        EXPECT_EQ(
            scene["objects"][0]["components"][1]["fields"].contains("collectibleSpawnerManager"),
            !boss)
            << level.file;
        for (const levelgen::CollectibleSpawnerDef& s : level.collectibleSpawners) {
            if (s.shape == levelgen::SpawnerShape::Direct) {
                EXPECT_TRUE(levelgen::IsClear(level, s.position.x, s.position.z, 1.0f))
                    << level.file << ": " << s.name;
            }
        }
    }
    EXPECT_EQ(generated, listed);
    EXPECT_GT(timeLevels, 0);
}

TEST(LevelGen, ClearanceSeesTurnedAndTiltedPieces) {
    levelgen::LevelBuilder b("probe", "probe", levelgen::LevelRange::Normal, 30, 30, 1);
    b.FloorAndOuterWalls();
    b.Wall(-5, -5, 5, 5);  // diagonal, 14 m long
    b.Ramp({10, -10}, levelgen::Dir::PosZ, 1.5f);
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
