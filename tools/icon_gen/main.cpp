// brakko_icon_gen CONTENT_DIR: draws the icon atlas into CONTENT_DIR/ui/icons.png and its
// description into CONTENT_DIR/ui/icons.json. Run by developers; the output is committed.
#include "tools/icon_gen/icons.h"
#include "tools/icon_gen/wheel.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

// Exits with 2 for a wrong argument count, 1 when an output could not be written and 0 on success.
// The icon atlas goes out first and the wheel second, so a failure at the wheel leaves the new
// icons.png and icons.json in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: brakko_icon_gen CONTENT_DIR\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "ui";
    std::error_code ec;
    // The error code overload does not throw on a file system error; a folder that could not be
    // made shows up below as streams that failed to open.
    std::filesystem::create_directories(folder, ec);
    const icon_gen::IconAtlas atlas = icon_gen::DrawIconAtlas();
    const std::vector<uint8_t> png = icon_gen::EncodePng(atlas);
    // The image path handed over is relative to CONTENT_DIR, not to the ui folder.
    const std::string json = icon_gen::AtlasJson(atlas, "ui/icons.png");
    std::ofstream image(folder / "icons.png", std::ios::binary);
    image.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    std::ofstream description(folder / "icons.json", std::ios::binary);
    description << json;
    // A stream that failed to open also fails the write after it and tests false here, so one
    // check covers both. An empty buffer counts as a failed encoding.
    if (png.empty() || !image || !description) {
        std::fprintf(stderr, "brakko_icon_gen: could not write into '%s'\n",
                     folder.string().c_str());
        return 1;
    }
    // The lucky wheel: one large sprite in its own image.
    const icon_gen::IconAtlas wheel = icon_gen::DrawWheelAtlas();
    const std::vector<uint8_t> wheelPng = icon_gen::EncodePng(wheel);
    std::ofstream wheelImage(folder / "wheel.png", std::ios::binary);
    wheelImage.write(reinterpret_cast<const char*>(wheelPng.data()),
                     std::streamsize(wheelPng.size()));
    std::ofstream wheelDescription(folder / "wheel.json", std::ios::binary);
    wheelDescription << icon_gen::AtlasJson(wheel, "ui/wheel.png");
    if (wheelPng.empty() || !wheelImage || !wheelDescription) {
        std::fprintf(stderr, "brakko_icon_gen: could not write the wheel into '%s'\n",
                     folder.string().c_str());
        return 1;
    }
    std::printf("%zu icons, %d x %d, into %s\n", atlas.cells.size(), atlas.width, atlas.height,
                folder.string().c_str());
    return 0;
}
