// Every level scene of the build list builds its navigation, and its spawn points stand on the
// mesh and reach one another; the checks themselves catch a stray or cut-off point.
#include "game/vocabulary/level_checks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/content/asset_database.h"
#include "engine/content/scene_loading.h"
#include "engine/content/type_registry.h"
#include "engine/core/log.h"
#include "engine/nav/nav_world.h"
#include "engine/scene/world.h"
#include "game/register_game_types.h"

namespace {

TEST(LevelChecks, EveryLevelsSpawnPointsAreOnTheMeshAndMutuallyReachable) {
    // Logging is switched through a free function, so the setting outlives this test unless it is
    // put back. ADD_FAILURE and EXPECT do not return, so the call at the end is reached even when
    // a level has problems.
    engine::SetEngineLogEnabled(false);
    engine::TypeRegistry registry;
    brakko::RegisterGameTypes(registry);
    engine::World world;
    engine::AssetDatabase assets(BRAKKO_CONTENT_DIR, registry, world);
    int levels = 0;
    for (const std::string& path : engine::LoadBuildList(assets)) {
        if (!path.starts_with("scenes/levels/")) {
            continue;
        }
        ++levels;
        const brakko::LevelGeometryReport report = brakko::CheckLevelGeometry(assets, path);
        EXPECT_GT(report.spawnPoints, 0) << path;
        for (const std::string& problem : report.problems) {
            ADD_FAILURE() << problem;
        }
        std::printf("%-32s %2d spawn points, navigation built in %6.1f ms\n", path.c_str(),
                    report.spawnPoints, report.navBuildMs);
    }
    engine::SetEngineLogEnabled(true);
    // The exact count keeps the loop from passing on an empty or wrongly filtered build list.
    // Adding or removing a scene under scenes/levels/ means changing this number as well.
    EXPECT_EQ(levels, 21);
}

TEST(LevelChecks, StrayAndCutOffPointsAreReported) {
    // Two 10 x 10 m floors 4 m apart.
    const engine::NavBox floors[] = {{{-7, -0.25f, 0}, {5, 0.25f, 5}, 0},
                                     {{7, -0.25f, 0}, {5, 0.25f, 5}, 0}};
    // Each box is a centre and half extents: -7 ± 5 spans x from -12 to -2 and 7 ± 5 from 2 to 12,
    // with both tops at y = 0. The third point falls in the gap, and the fifth hangs 1.5 m above
    // the left floor.
    std::unique_ptr<engine::NavWorld> nav = engine::NavWorld::Create({{}, {}, floors});
    ASSERT_TRUE(nav && nav->HasMesh());
    const glm::vec3 points[] = {{-7, 0, 0}, {-5, 0, 3}, {0, 0, 0}, {7, 0, 0}, {-7, 1.5f, 0}};
    std::vector<std::string> problems;
    brakko::CheckSpawnPoints(*nav, points, "probe.json", &problems);
    // Points off the mesh come first, then the unreachable ones, so point 5 precedes point 4. The
    // two off the mesh get no second entry for reachability.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0],
              "probe.json: spawn point 3 at (0.00, 0.00, 0.00) is not on the navigation mesh");
    EXPECT_EQ(problems[1],
              "probe.json: spawn point 5 at (-7.00, 1.50, 0.00) is not on the navigation mesh");
    EXPECT_EQ(
        problems[2],
        "probe.json: spawn point 4 at (7.00, 0.00, 0.00) cannot be reached from spawn point 1");
}

}  // namespace
