// UI screens as content: a template with a canvas, an image naming a sprite of the icon atlas,
// a text and a button loads through the registered types, and an instance keeps every field,
// the sprite included. A sprite name the atlas lacks is logged and the image drawn plain.
#include "engine/content/asset_database.h"
#include "engine/content/type_registry.h"
#include "engine/core/log.h"
#include "engine/render/register_render_types.h"
#include "engine/render/sprite_atlas_asset.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/register_ui_types.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

// Keeps errors only, so lower levels do not disturb the count the test checks. Each message is
// copied into a string, as the view is not known to outlive the call.
struct ErrorLog : LogSink {
    std::vector<std::string> errors;
    void Write(LogLevel level, LogSource, std::string_view message) override {
        if (level == LogLevel::Error) {
            errors.emplace_back(message);
        }
    }
};

// Parents and the button's targetGraphic refer to objects by id ("buy"), while the test looks the
// children up by name ("Buy"). The sprite "nope" is there to cause the one expected error, and the
// button targets the Image on its own object.
constexpr const char* kScreen = R"({"objects": [
  {"id": "root", "name": "Shop",
   "components": [{"type": "RectTransform"},
                  {"type": "Canvas", "fields": {"sortOrder": 5, "matchWidthOrHeight": 1}}]},
  {"id": "coin", "name": "Coin", "parent": "root",
   "components": [{"type": "RectTransform", "fields": {"sizeDelta": [96, 96]}},
                  {"type": "Image", "fields": {"sprite": {"atlas": "ui/icons.json", "name": "coin"},
                                               "color": "#FFEE88", "raycastTarget": false}}]},
  {"id": "missing", "name": "Missing", "parent": "root",
   "components": [{"type": "RectTransform"},
                  {"type": "Image", "fields": {"sprite": {"atlas": "ui/icons.json", "name": "nope"}}}]},
  {"id": "label", "name": "Label", "parent": "root",
   "components": [{"type": "RectTransform"},
                  {"type": "Text", "fields": {"text": "Buy", "fontSize": 48, "alignment": "MiddleCenter",
                                              "fontStyle": "Bold"}}]},
  {"id": "buy", "name": "Buy", "parent": "root",
   "components": [{"type": "RectTransform"}, {"type": "Image"},
                  {"type": "Button", "fields": {"interactable": false,
                                                "targetGraphic": {"object": "buy"}}}]}
]})";

TEST(UiContent, ScreenTemplateLoadsAndItsInstanceKeepsEveryField) {
    // The missing sprite is logged as an error on purpose, so stderr is kept quiet and the sink
    // collects the message instead.
    SetStderrLogEnabled(false);
    ErrorLog log;
    AddLogSink(&log);
    const std::filesystem::path root = testsupport::FreshScratchDir();
    std::filesystem::create_directories(root / "ui");
    // The real atlas and its image are copied to the same relative paths under the scratch root,
    // because the database below is rooted there. Overwriting lets the copy succeed if a file is
    // already present.
    for (const char* f : {"ui/icons.png", "ui/icons.json"}) {
        std::filesystem::copy_file(std::filesystem::path(BRAKKO_CONTENT_DIR) / f, root / f,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // The temporary stream closes at the end of this statement, so the whole file is written
    // before LoadTemplate reads it.
    std::ofstream(root / "ui/shop.json") << kScreen;
    {
        World world;
        world.AddSystem(std::make_unique<UiSystem>());
        TypeRegistry registry;
        RegisterRenderTypes(registry);
        RegisterUiTypes(registry);
        // The database is given the registry and the world, so it is declared last and destroyed
        // first. Both sets of types are registered before the template that names them is loaded.
        AssetDatabase assets(root, registry, world);
        Template* screen = assets.LoadTemplate("ui/shop.json");
        ASSERT_NE(screen, nullptr);
        // Exactly one error means that nothing else in the template was reported, and the assert
        // guards the access to errors[0].
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("'nope'"), std::string::npos) << log.errors[0];

        auto* atlas = assets.Load<SpriteAtlasAsset>("ui/icons.json");
        ASSERT_NE(atlas, nullptr);
        const Sprite* coin = atlas->Find("coin");
        ASSERT_NE(coin, nullptr);
        // The width is also the divisor for the expected uvMax.x further down.
        ASSERT_EQ(atlas->atlas().texture()->width(), 1024) << "the PNG was loaded";

        GameObject* shop = assets.Instantiate(*screen);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->GetComponent<Canvas>()->sortOrder, 5);
        // Searches the direct children only, which is enough as all four hang from the root. The
        // cast on the null result is needed because both returns must deduce the same pointer
        // type.
        const auto child = [&](const char* name) {
            for (int i = 0; i < shop->transform().childCount(); ++i) {
                GameObject& c = shop->transform().GetChild(i)->gameObject();
                if (c.name() == name) {
                    return &c;
                }
            }
            return static_cast<GameObject*>(nullptr);
        };
        const Image* image = child("Coin")->GetComponent<Image>();
        EXPECT_EQ(image->sprite.texture, coin->texture->id());
        EXPECT_EQ(image->sprite.name, "coin");
        EXPECT_EQ(image->sprite.uvMin, glm::vec2(0.0f, 0.0f));
        // The coin fills the 128 pixel cell at the atlas origin, so its u ends at 128 / 1024 =
        // 0.125. The height is read from the texture, so v follows an atlas that grows downwards.
        EXPECT_EQ(image->sprite.uvMax,
                  glm::vec2(128.0f / 1024.0f, 128.0f / float(atlas->atlas().texture()->height())));
        // This is the sprite's size in the atlas, separate from the 96 x 96 sizeDelta of the
        // object that shows it.
        EXPECT_EQ(image->sprite.size, glm::vec2(128, 128));
        EXPECT_FALSE(image->raycastTarget);
        // The unknown sprite leaves texture id 0, but the object and its Image are still created.
        EXPECT_EQ(child("Missing")->GetComponent<Image>()->sprite.texture, 0u);
        const Text* text = child("Label")->GetComponent<Text>();
        EXPECT_EQ(text->text, "Buy");
        EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
        EXPECT_EQ(text->fontStyle, FontStyle::Bold);
        const Button* buy = child("Buy")->GetComponent<Button>();
        EXPECT_FALSE(buy->interactable);
        // Comparing pointers tells the instance's own Image from any other Image with equal
        // fields.
        EXPECT_EQ(buy->targetGraphic.Get(), child("Buy")->GetComponent<Image>())
            << "references point into the instance";
    }
    RemoveLogSink(&log);
    SetStderrLogEnabled(true);
}

}  // namespace
}  // namespace engine
