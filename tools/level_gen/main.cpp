// brakko_level_gen CONTENT_DIR: writes every level scene under CONTENT_DIR/scenes/levels/ and
// the pieces' materials under CONTENT_DIR/materials/level/, and prints one line per level. Run by
// developers after changing a layout; the files are committed.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/level_gen/level_themes.h"
#include "tools/level_gen/levels.h"
#include "tools/level_gen/levels_firefighter.h"
#include "tools/level_gen/scene_writer.h"

namespace {

// The error code from creating folders is not looked at, because a missing folder makes the stream
// fail to open and the flush test below catches that. Flushing before the test also brings out
// errors that buffering would hide. Binary mode keeps line ends the same on each platform.
bool Write(const std::filesystem::path& path, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
        std::fprintf(stderr, "level_gen: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CONTENT_DIR\n", argv[0]);
        // Wrong usage exits with 2, a failed read or write with 1. Files written before a failure
        // stay on disk.
        return 2;
    }
    const std::filesystem::path content(argv[1]);
    // The cast turns each number from 0 up into a kind, so the enum values must run without gaps
    // up to kPieceKindCount.
    for (int k = 0; k < levelgen::kPieceKindCount; ++k) {
        const auto kind = static_cast<levelgen::PieceKind>(k);
        if (!Write(content / levelgen::MaterialPath(kind), levelgen::MaterialText(kind))) {
            return 1;
        }
    }
    for (int t = 0; t < levelgen::kThemeCount; ++t) {
        const levelgen::ThemeDef& theme = levelgen::ThemeAt(t);
        bool ok = Write(content / levelgen::ThemeSkyPath(theme), levelgen::ThemeSkyText(theme));
        for (int k = 0; k < levelgen::kPieceKindCount; ++k) {
            const auto kind = static_cast<levelgen::PieceKind>(k);
            // Once ok is false the short circuit skips the remaining writes of this theme, and the
            // test after both loops ends the run.
            ok = ok && Write(content / levelgen::ThemeMaterialPath(theme, kind),
                             levelgen::ThemeMaterialText(theme.pieces[k]));
        }
        // Each name becomes part of a material path, and the pointer refers into the theme, so no
        // piece is copied.
        const std::pair<const char*, const levelgen::ThemePiece*> props[] = {
            {"ground", &theme.ground},
            {"prop_trunk", &theme.propTrunk},
            {"prop_top", &theme.propTop},
            {"prop_rock", &theme.propRock}};
        for (const auto& [prop, piece] : props) {
            ok = ok && Write(content / levelgen::ThemePropMaterialPath(theme, prop),
                             levelgen::ThemeMaterialText(*piece));
        }
        if (!ok) {
            return 1;
        }
    }
    // With exceptions off, a missing or malformed file parses to a discarded value, which is not
    // an object, so the one test below covers both cases. The templates are inputs and must
    // already be in the content folder. Both are checked before the first scene is written, so a
    // bad template leaves the scenes as they were.
    std::ifstream crateFile(content / levelgen::kBreakableCratePath);
    const nlohmann::ordered_json crate =
        nlohmann::ordered_json::parse(crateFile, nullptr, /*allow_exceptions=*/false);
    if (!crate.is_object() || !crate.contains("objects")) {
        std::fprintf(stderr, "level_gen: cannot read %s under %s\n", levelgen::kBreakableCratePath,
                     argv[1]);
        return 1;
    }
    // Handed to every level, though LevelScene uses it just for the one run by
    // kFirefighterManager.
    std::ifstream colleagueFile(content / levelgen::kColleagueTemplatePath);
    const nlohmann::ordered_json colleague =
        nlohmann::ordered_json::parse(colleagueFile, nullptr, /*allow_exceptions=*/false);
    if (!colleague.is_object() || !colleague.contains("objects")) {
        std::fprintf(stderr, "level_gen: cannot read %s under %s\n",
                     levelgen::kColleagueTemplatePath, argv[1]);
        return 1;
    }
    for (const levelgen::LevelDef& level : levelgen::AllLevels()) {
        const std::filesystem::path path = content / "scenes" / "levels" / (level.file + ".json");
        if (!Write(path, levelgen::LevelSceneText(level, &crate, &colleague))) {
            return 1;
        }
        // Printed after the write succeeded, so the last line shown names the last level that
        // reached the disk. A level without a time limit prints an empty padded column, which
        // keeps the layout text aligned.
        std::printf("%-11s %2.0f x %2.0f m  %2zu spawn points  %-4s  %s\n", level.file.c_str(),
                    level.width, level.depth, level.spawnPoints.size(),
                    level.isTimeLevel ? "time" : "", level.layout.c_str());
    }
    return 0;
}
