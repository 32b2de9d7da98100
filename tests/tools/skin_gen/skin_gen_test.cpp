// The skin tool draws the same textures every time, one per worn or dealt skin, each its own
// picture, and the committed content files are its current output.
#include "tools/skin_gen/skins.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(SkinGen, FortyDistinctSkinsAndTheCommittedFilesAreTheOutput) {
    const std::vector<skin_gen::SkinImage> a = skin_gen::DrawSkins();
    const std::vector<skin_gen::SkinImage> b = skin_gen::DrawSkins();
    ASSERT_EQ(a.size(), 40u);
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a[i].name);
        EXPECT_EQ(a[i].rgba, b[i].rgba);
        // Opaque everywhere: the texture is the whole body's surface.
        for (size_t p = 3; p < a[i].rgba.size(); p += 4) {
            ASSERT_EQ(a[i].rgba[p], 255);
        }
        for (size_t j = 0; j < i; ++j) {
            EXPECT_NE(a[i].rgba, a[j].rgba) << "same picture as " << a[j].name;
        }
    }

    const std::string content = BRAKKO_CONTENT_DIR;
    EXPECT_EQ(ReadFile(content + "/data/appearance/texture_skin.json"),
              skin_gen::CatalogueJson(a))
        << "run brakko_skin_gen content/";
    for (const skin_gen::SkinImage& s : a) {
        SCOPED_TRACE(s.name);
        int w = 0;
        int h = 0;
        int channels = 0;
        const std::string path = content + "/textures/skins/" + s.name + ".png";
        stbi_uc* committed = stbi_load(path.c_str(), &w, &h, &channels, 4);
        ASSERT_NE(committed, nullptr) << path;
        const bool same = w == s.size && h == s.size &&
                          std::equal(s.rgba.begin(), s.rgba.end(), committed);
        stbi_image_free(committed);
        EXPECT_TRUE(same) << path << " is stale: run brakko_skin_gen content/";
    }
}

}  // namespace
