// The icon tool draws the same atlas every time, and the committed content/ui files are its
// current output (a changed icon without a rerun of the tool fails here).
#include "tools/icon_gen/icons.h"
#include "tools/icon_gen/wheel.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Binary mode keeps the bytes as they are on disk. A missing file reads as an empty string, so it
// shows up as a failed comparison below.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(IconGen, SameAtlasSameBytesAndTheCommittedFilesAreItsOutput) {
    const icon_gen::IconAtlas a = icon_gen::DrawIconAtlas();
    const icon_gen::IconAtlas b = icon_gen::DrawIconAtlas();
    ASSERT_EQ(a.rgba, b.rgba);
    // Encoding is checked for repeatability only between the two drawings; the committed picture
    // is compared by its decoded pixels further down.
    const std::vector<uint8_t> png = icon_gen::EncodePng(a);
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(png, icon_gen::EncodePng(b));

    // Every cell holds a drawing: some opaque pixels, and a transparent corner.
    for (const icon_gen::IconCell& c : a.cells) {
        SCOPED_TRACE(c.name);
        int opaque = 0;
        for (int y = c.y; y < c.y + c.size; ++y) {
            for (int x = c.x; x < c.x + c.size; ++x) {
                // Four bytes a pixel, alpha last: in an atlas 64 wide, pixel (2, 1) has its alpha
                // at (64 + 2) * 4 + 3 = 267. The comparison adds 1 or 0.
                opaque += a.rgba[(size_t(y) * size_t(a.width) + size_t(x)) * 4 + 3] == 255;
            }
        }
        // More than a fiftieth of the cell: a 64 pixel cell needs at least 82 opaque pixels, as
        // 4096 / 50 rounds down to 81.
        EXPECT_GT(opaque, c.size * c.size / 50);
        EXPECT_EQ(a.rgba[(size_t(c.y) * size_t(a.width) + size_t(c.x)) * 4 + 3], 0);
    }

    const std::string content = BRAKKO_CONTENT_DIR;
    EXPECT_EQ(ReadFile(content + "/ui/icons.json"), icon_gen::AtlasJson(a, "ui/icons.png"))
        << "run brakko_icon_gen content/";
    int w = 0;
    int h = 0;
    int channels = 0;
    // The last argument asks for four channels whatever the file stores, so the buffer lines up
    // with the atlas's RGBA bytes.
    stbi_uc* committed = stbi_load((content + "/ui/icons.png").c_str(), &w, &h, &channels, 4);
    ASSERT_NE(committed, nullptr);
    EXPECT_EQ(w, a.width);
    EXPECT_EQ(h, a.height);
    // The sizes come first and short-circuit: with a smaller committed picture, std::equal would
    // read past its buffer. The result is kept so that the buffer can be freed before the
    // expectation.
    const bool same =
        w == a.width && h == a.height && std::equal(a.rgba.begin(), a.rgba.end(), committed);
    stbi_image_free(committed);
    EXPECT_TRUE(same) << "content/ui/icons.png is stale: run brakko_icon_gen content/";
}

}  // namespace

namespace {

// The committed files are checked as for the icons, then the drawing itself is sampled, so a wheel
// turned by half a slot fails even after its files are regenerated.
TEST(IconGen, TheWheelIsTheCommittedOneWithItsSlotsCentredClockwiseFromTheTop) {
    const icon_gen::IconAtlas wheel = icon_gen::DrawWheelAtlas();
    ASSERT_EQ(wheel.cells.size(), 1u);
    EXPECT_EQ(wheel.cells[0].name, "wheel");
    const std::string content = BRAKKO_CONTENT_DIR;
    EXPECT_EQ(ReadFile(content + "/ui/wheel.json"), icon_gen::AtlasJson(wheel, "ui/wheel.png"))
        << "run brakko_icon_gen content/";
    int w = 0;
    int h = 0;
    int channels = 0;
    stbi_uc* committed = stbi_load((content + "/ui/wheel.png").c_str(), &w, &h, &channels, 4);
    ASSERT_NE(committed, nullptr);
    const bool same = w == wheel.width && h == wheel.height &&
                      std::equal(wheel.rgba.begin(), wheel.rgba.end(), committed);
    stbi_image_free(committed);
    EXPECT_TRUE(same) << "content/ui/wheel.png is stale: run brakko_icon_gen content/";

    // Slot 0 (under the pointer) and slot 4 (opposite) share a colour; slot 1, clockwise, not.
    const auto pixel = [&](float bearing) {
        // Samples on a circle at 0.3 of the width. Bearings run clockwise from the top, hence sine
        // for x and minus cosine for y, as rows count downwards. On a 1000 pixel square, bearing 0
        // reads (500, 200) and 90 reads (800, 500).
        const float r = 0.3f * float(wheel.width);
        const float a = bearing * 3.14159265f / 180.0f;
        const int x = int(float(wheel.width) / 2 + r * std::sin(a));
        const int y = int(float(wheel.height) / 2 - r * std::cos(a));
        const uint8_t* p = &wheel.rgba[(size_t(y) * size_t(wheel.width) + size_t(x)) * 4];
        return std::array<uint8_t, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(pixel(0.0f), pixel(180.0f));
    // If a slot border lay at the top instead, these two bearings would fall in neighbouring slots
    // of different colours.
    EXPECT_EQ(pixel(10.0f), pixel(-10.0f)) << "slot 0 is centred on the top";
    EXPECT_NE(pixel(0.0f), pixel(45.0f));
}

}  // namespace
