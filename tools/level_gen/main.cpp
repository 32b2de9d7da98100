// brakko_level_gen CONTENT_DIR: writes every level scene under CONTENT_DIR/scenes/levels/ and
// prints one line per level. Run by developers after changing a layout; the files are
// committed.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/level_gen/levels.h"
#include "tools/level_gen/scene_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CONTENT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "scenes" / "levels";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (const levelgen::LevelDef& level : levelgen::AllLevels()) {
        const std::filesystem::path path = dir / (level.file + ".json");
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << levelgen::LevelSceneText(level);
        if (!out.flush()) {
            std::fprintf(stderr, "level_gen: cannot write %s\n", path.string().c_str());
            return 1;
        }
        std::printf("%-11s %2.0f x %2.0f m  %2zu spawn points  %-4s  %s\n", level.file.c_str(),
                    level.width, level.depth, level.spawnPoints.size(),
                    level.isTimeLevel ? "time" : "", level.layout.c_str());
    }
    return 0;
}
