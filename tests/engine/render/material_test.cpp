// Material properties by name, keywords, clones, property blocks, textures and sprite atlases.
#include "engine/render/material.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"

#include <gtest/gtest.h>

#include "tests/support/scratch_dir.h"

#include <fstream>
#include <vector>

namespace {

using engine::Color;
using engine::Material;

TEST(MaterialTest, PropertiesByNameKeywordsAndClones) {
    engine::SetStderrLogEnabled(false);
    Material m(engine::MaterialShader::Lit, "Body");
    EXPECT_EQ(m.GetColor("_Color"), Color(1.0f));
    m.SetColor("_Color", {1, 0, 0, 1});
    m.SetColor("_EmissionColor", {1, 1, 1, 1});
    m.SetFloat("_Metallic", 0.7f);
    m.SetTextureOffset("_MainTex", {0.25f, 0});
    m.SetTextureScale("_MainTex", {2, 2});
    m.SetFloat("_Custom", 3.0f);
    EXPECT_EQ(m.color(), Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(m.metallic(), 0.7f);
    EXPECT_EQ(m.mainTextureST(), glm::vec4(2, 2, 0.25f, 0));
    EXPECT_FLOAT_EQ(m.GetFloat("_Custom"), 3.0f);
    EXPECT_TRUE(m.HasProperty("_Custom"));
    EXPECT_FALSE(m.HasProperty("_Missing"));

    // The flash: emission shows only while the keyword is on.
    EXPECT_FALSE(m.emissionEnabled());
    m.EnableKeyword("_EMISSION");
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    m.EnableKeyword("_OTHER");
    m.DisableKeyword("_EMISSION");
    EXPECT_FALSE(m.emissionEnabled());
    EXPECT_TRUE(m.IsKeywordEnabled("_OTHER"));

    auto copy = m.Clone();
    EXPECT_NE(copy->id(), m.id());
    copy->SetColor("_Color", {0, 1, 0, 1});
    EXPECT_EQ(m.color(), Color(1, 0, 0, 1));

    engine::MaterialPropertyBlock block;
    EXPECT_TRUE(block.isEmpty());
    EXPECT_TRUE(block.SetColor("_Color", {0, 0, 1, 1}));
    EXPECT_FALSE(block.SetColor("_Metallic", {1, 1, 1, 1}));
    EXPECT_EQ(block.GetColor("_Color"), Color(0, 0, 1, 1));
    EXPECT_FALSE(block.HasColor("_EmissionColor"));
}

TEST(TextureTest, RgbaSizeChecksAndSpriteAtlasRects) {
    engine::SetStderrLogEnabled(false);
    std::vector<uint8_t> rgba(4 * 2 * 4, 0);
    rgba[0] = 255;  // top-left pixel red
    EXPECT_EQ(engine::Texture::FromRgba(4, 3, rgba), nullptr);
    auto texture = engine::Texture::FromRgba(4, 2, rgba, "atlas");
    ASSERT_NE(texture, nullptr);
    // Stored bottom row first: the top-left pixel is in the last row.
    EXPECT_EQ(texture->pixels()[size_t(1 * 4 * 4)], 255);
    EXPECT_EQ(engine::Texture::LoadPng("/nonexistent/file.png"), nullptr);

    engine::SpriteAtlas atlas(texture, "icons");
    atlas.Add("coin", {0, 0, 2, 1});
    atlas.Add("key", {2, 0, 4, 4});  // clamped to the texture
    const engine::Sprite* coin = atlas.Find("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->uvMin(), glm::vec2(0.0f, 0.5f));
    EXPECT_EQ(coin->uvMax(), glm::vec2(0.5f, 1.0f));
    EXPECT_EQ(atlas.Find("key")->rect.width, 2);
    EXPECT_EQ(atlas.Find("key")->rect.height, 2);
    EXPECT_EQ(atlas.Find("gem"), nullptr);
}

// A headless run reads only a PNG's header at load; the pixels, when something asks for them,
// are those the eager load gives, and a file broken after its load reads white.
TEST(TextureTest, DeferredPngDecodingGivesTheEagerPixelsOrWhite) {
    engine::SetStderrLogEnabled(false);
    const auto dir = testsupport::FreshScratchDir();
    const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0,   0,   255, 255,
                                       9,   8, 7, 255, 1, 2,   3, 128, 200, 100, 50,  0};
    const std::string png = (dir / "three_by_two.png").string();
    ASSERT_TRUE(engine::WritePng(png, 3, 2, rgba));
    const auto eager = engine::Texture::LoadPng(png);
    ASSERT_NE(eager, nullptr);

    engine::Texture::SetDeferPngDecoding(true);
    const auto deferred = engine::Texture::LoadPng(png);
    const auto broken = engine::Texture::LoadPng(png);
    std::ofstream(png, std::ios::trunc) << "not a PNG any more";
    const auto unreadable = engine::Texture::LoadPng(png);
    engine::Texture::SetDeferPngDecoding(false);

    ASSERT_NE(deferred, nullptr);
    EXPECT_EQ(deferred->width(), 3);
    EXPECT_EQ(deferred->height(), 2);
    EXPECT_EQ(unreadable, nullptr) << "a file whose header does not read is refused at load";
    ASSERT_NE(broken, nullptr);
    const auto white = broken->pixels();
    EXPECT_EQ(std::vector<uint8_t>(white.begin(), white.end()), std::vector<uint8_t>(24, 255));
    // The other texture decodes only now, from the file as it is now: whole again.
    ASSERT_TRUE(engine::WritePng(png, 3, 2, rgba));
    const auto first = deferred->pixels();
    const auto expected = eager->pixels();
    EXPECT_EQ(std::vector<uint8_t>(first.begin(), first.end()),
              std::vector<uint8_t>(expected.begin(), expected.end()));
}

}  // namespace
