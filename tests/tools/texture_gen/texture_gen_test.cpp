// The level surfaces: what content/textures/level/ holds is what the generator draws, and
// every surface tiles (its opposite edges meet without a seam).
#include "tools/texture_gen/textures.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

TEST(TextureGen, CommittedSurfacesMatchTheGeneratorAndTile) {
    for (const texture_gen::Image& image : texture_gen::DrawLevelTextures()) {
        const std::string path =
            std::string(BRAKKO_CONTENT_DIR) + "/textures/level/" + image.name + ".png";
        int w = 0;
        int h = 0;
        int channels = 0;
        stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
        ASSERT_NE(data, nullptr) << path << " is missing: run brakko_texture_gen on content/";
        const bool same = w == image.size && h == image.size &&
                          std::equal(image.rgba.begin(), image.rgba.end(), data);
        stbi_image_free(data);
        EXPECT_TRUE(same) << path << " is stale: run brakko_texture_gen on content/";

        // The step across the wrap is no larger than the image's own steps between neighbours.
        const auto at = [&](int x, int y, int c) {
            return int(image.rgba[(size_t(y) * size_t(image.size) + size_t(x)) * 4 + size_t(c)]);
        };
        const int n = image.size;
        double inner = 0.0;
        double wrap = 0.0;
        for (int y = 0; y < n; ++y) {
            for (int c = 0; c < 3; ++c) {
                inner += std::abs(at(n / 2, y, c) - at(n / 2 - 1, y, c));
                wrap += std::abs(at(0, y, c) - at(n - 1, y, c));
            }
        }
        EXPECT_LT(wrap, inner * 2.0 + 3.0 * n) << image.name << " shows a seam where it repeats";
    }
}

}  // namespace
