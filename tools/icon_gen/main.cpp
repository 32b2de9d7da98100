// brakko_icon_gen CONTENT_DIR: draws the icon atlas into CONTENT_DIR/ui/icons.png and its
// description into CONTENT_DIR/ui/icons.json. Run by developers; the output is committed.
#include "tools/icon_gen/icons.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: brakko_icon_gen CONTENT_DIR\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "ui";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const icon_gen::IconAtlas atlas = icon_gen::DrawIconAtlas();
    const std::vector<uint8_t> png = icon_gen::EncodePng(atlas);
    const std::string json = icon_gen::AtlasJson(atlas, "ui/icons.png");
    std::ofstream image(folder / "icons.png", std::ios::binary);
    image.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    std::ofstream description(folder / "icons.json", std::ios::binary);
    description << json;
    if (png.empty() || !image || !description) {
        std::fprintf(stderr, "brakko_icon_gen: could not write into '%s'\n",
                     folder.string().c_str());
        return 1;
    }
    std::printf("%zu icons, %d x %d, into %s\n", atlas.cells.size(), atlas.width, atlas.height,
                folder.string().c_str());
    return 0;
}
