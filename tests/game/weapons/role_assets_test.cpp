// The shipped role table: eleven assets in Role order, each of its weapon's kind, each able to
// deal a weapon.
#include "engine/content/asset_database.h"
#include "engine/content/type_registry.h"
#include "engine/scene/world.h"
#include "game/register_game_types.h"
#include "game/weapons/cone_fov_data.h"
#include "game/weapons/rectangle_fov_data.h"
#include "game/weapons/trap_data.h"
#include "game/weapons/weapon.h"
#include "tests/game/log_capture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace brakko {
namespace {

TEST(RoleAssets, MainSceneTableHoldsOneAssetPerRoleOfItsWeaponsKind) {
    // Capturing starts before the registry and database exist, so messages logged while the assets
    // load count towards the final check too.
    test::LogCapture log;
    engine::TypeRegistry registry;
    RegisterGameTypes(registry);
    engine::World world;
    engine::AssetDatabase assets(BRAKKO_CONTENT_DIR, registry, world);
    nlohmann::json scene;
    std::string error;
    ASSERT_TRUE(assets.ReadJson("scenes/main.json", scene, error)) << error;
    // The table is found by position, so it must stay on the first component of the scene's first
    // object. A missing key in this mutable json yields null, whose size of 0 fails the next check
    // before any entry is read.
    const nlohmann::json& table = scene["objects"][0]["components"][0]["fields"]["roleDatas"];
    ASSERT_EQ(table.size(), static_cast<size_t>(kRoleCount));

    for (int32_t i = 0; i < kRoleCount; ++i) {
        const Role role = static_cast<Role>(i);
        RoleData* data = assets.Load<RoleData>(table[i].get<std::string>());
        ASSERT_NE(data, nullptr) << ToString(role);
        EXPECT_EQ(data->Role(), role) << data->path();
        switch (WeaponKindForRole(role)) {
            case WeaponKind::Rectangle: {
                const auto* rect = dynamic_cast<RectangleFOVData*>(data);
                ASSERT_NE(rect, nullptr) << data->path();
                EXPECT_GT(rect->Size().x, 0.0f);
                EXPECT_GT(rect->Size().y, 0.0f);
                break;
            }
            case WeaponKind::Trap:
                EXPECT_NE(dynamic_cast<TrapData*>(data), nullptr) << data->path();
                break;
            case WeaponKind::Cone: {
                const auto* cone = dynamic_cast<ConeFOVData*>(data);
                ASSERT_NE(cone, nullptr) << data->path();
                // Two rays are the fewest that enclose an area: with the apex they make one
                // triangle.
                EXPECT_GE(cone->RayCount(), 2);
                EXPECT_GT(cone->Fov(), 0.0f);
                EXPECT_LT(cone->Fov(), 180.0f);
                EXPECT_GT(cone->ViewDistance(), 0.0f);
                break;
            }
        }
        EXPECT_GT(data->Speed(), 0.0f) << data->path();
        EXPECT_GT(data->HearingRadius(), 0.0f) << data->path();
        EXPECT_EQ(data->Color().w, 1.0f) << data->path();
        EXPECT_FALSE(data->Skill().empty()) << data->path();
        ASSERT_FALSE(data->Weapons().empty()) << data->path();
        bool hasRare = false;
        for (const WeaponModel& m : data->Weapons()) {
            EXPECT_FALSE(m.spriteName.empty()) << data->path();
            hasRare = hasRare || m.TypeRare == TypeRareWeapon::Rare;
        }
        // A role with a single model deals index 0 without a rare draw, so it needs no rare model.
        // With two or more, the first pick is a rare draw, which would otherwise log a warning and
        // fall back to every model.
        if (data->Weapons().size() >= 2) {
            EXPECT_TRUE(hasRare) << data->path();
        }
        // An empty list would give -1 here, so the range check also covers that fallback.
        const int32_t index = data->GetIdWeapon();
        EXPECT_GE(index, 0);
        EXPECT_LT(index, static_cast<int32_t>(data->Weapons().size()));
    }
    // The streamed front() is evaluated only when the expectation fails, which means there is a
    // line to show.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

}  // namespace
}  // namespace brakko
