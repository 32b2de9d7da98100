// brakko_texture_gen CONTENT_DIR: draws the level surfaces into CONTENT_DIR/textures/level/.
// Developers run it after changing a drawing and commit the PNGs.
#include "tools/texture_gen/textures.h"

#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CONTENT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "textures" / "level";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (const texture_gen::Image& image : texture_gen::DrawLevelTextures()) {
        const std::string path = (folder / (image.name + ".png")).string();
        if (stbi_write_png(path.c_str(), image.size, image.size, 4, image.rgba.data(),
                           image.size * 4) == 0) {
            std::fprintf(stderr, "texture_gen: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
