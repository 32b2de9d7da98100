// Every file under content/ loads through its loader with the game's types, without one error.
#include "engine/content/asset_database.h"
#include "engine/content/content_check.h"
#include "engine/content/type_registry.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/register_game_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ErrorSink : engine::LogSink {
    std::vector<std::string> errors;
    void Write(engine::LogLevel level, engine::LogSource, std::string_view message) override {
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(message);
        }
    }
};

TEST(ContentFolder, EveryFileLoadsThroughItsLoader) {
    engine::SetStderrLogEnabled(false);
    ErrorSink log;
    engine::AddLogSink(&log);
    int checked = 0;
    {
        engine::TypeRegistry registry;
        brakko::RegisterGameTypes(registry);
        engine::World world;
        engine::AssetDatabase assets(BRAKKO_CONTENT_DIR, registry, world);
        const engine::ContentCheckResult r = engine::CheckContentFolder(assets);
        EXPECT_EQ(r.failed, 0);
        checked = r.checked;
    }
    engine::RemoveLogSink(&log);
    engine::SetStderrLogEnabled(true);
    EXPECT_GT(checked, 0) << "the content folder was not found";
    for (const std::string& e : log.errors) {
        ADD_FAILURE() << e;
    }
}

// A number content may hold without a range reaches the game unchecked (a ray count of two
// billion, a negative speed): every numeric field of every registered type names its range.
TEST(ContentFolder, EveryNumericFieldDeclaresItsRange) {
    engine::TypeRegistry registry;
    brakko::RegisterGameTypes(registry);
    const engine::TypeInfo* camera = registry.FindByName("Camera");
    ASSERT_TRUE(camera != nullptr && camera->FindField("fieldOfView")->numeric);
    std::string missing;
    for (const auto& type : registry.types()) {
        for (const engine::FieldInfo& field : type->fields) {
            if (field.numeric && !field.range) {
                missing += " " + type->name + "." + field.name;
            }
        }
    }
    EXPECT_EQ(missing, "") << "numeric fields without a range";
}

}  // namespace
