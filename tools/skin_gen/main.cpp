// brakko_skin_gen CONTENT_DIR: draws every skin texture into CONTENT_DIR/textures/skins/ and the
// skin catalogue into CONTENT_DIR/data/appearance/texture_skin.json. Run by developers; the
// output is committed (a test fails while it is stale).
#include "tools/skin_gen/skins.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: brakko_skin_gen CONTENT_DIR\n");
        return 2;
    }
    const std::filesystem::path root(argv[1]);
    std::error_code ec;
    std::filesystem::create_directories(root / "textures/skins", ec);
    std::filesystem::create_directories(root / "data/appearance", ec);
    const std::vector<skin_gen::SkinImage> skins = skin_gen::DrawSkins();
    for (const skin_gen::SkinImage& s : skins) {
        const std::vector<uint8_t> png = skin_gen::EncodePng(s);
        std::ofstream out(root / "textures/skins" / (s.name + ".png"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        if (png.empty() || !out) {
            std::fprintf(stderr, "brakko_skin_gen: could not write %s\n", s.name.c_str());
            return 1;
        }
    }
    std::ofstream json(root / "data/appearance/texture_skin.json", std::ios::binary);
    json << skin_gen::CatalogueJson(skins);
    if (!json) {
        std::fprintf(stderr, "brakko_skin_gen: could not write the catalogue\n");
        return 1;
    }
    std::printf("%zu skins into %s\n", skins.size(), root.string().c_str());
    return 0;
}
