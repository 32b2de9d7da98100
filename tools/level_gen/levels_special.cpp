// The tutorial, bonus and boss-fight levels: open, roomy maps.
#include <cmath>

#include <glm/trigonometric.hpp>

#include "tools/level_gen/level_builder.h"
#include "tools/level_gen/levels.h"
#include "tools/level_gen/levels_boss.h"
#include "tools/level_gen/tutorial_overlay.h"

namespace levelgen {
namespace {

// Size goes in twice, so every map started here is square. The floor and outer walls are placed
// before the caller adds its own pieces.
LevelBuilder Start(const char* file, const char* layout, LevelRange range, float size,
                   uint64_t seed) {
    LevelBuilder b(file, layout, range, size, size, seed);
    b.FloorAndOuterWalls();
    return b;
}

LevelDef Tutorial() {
    LevelBuilder b =
        Start("tutorial_1", "small open yard with three crates", LevelRange::Tutorial, 24, 201);
    b.ScatterCrates(3);
    b.ScatterSpawns(3, 7.0f);
    LevelDef level = b.level();
    // LevelScene compares this name with kTutorialManager to decide whether the scene gets the
    // tutorial canvas.
    level.manager = kTutorialManager;
    return level;
}

LevelDef OpenField() {
    LevelBuilder b = Start("bonus_1", "gold rain on an open field with a few crates",
                           LevelRange::Bonus, 44, 301);
    b.ScatterCrates(4, 3.0f);
    b.ScatterSpawns(8, 7.0f);
    LevelDef level = b.level();
    // IsGoldRain recognises this name; under a name it does not list, the goldRain values would
    // not reach the scene.
    level.manager = "LevelCounterStrikeManager";
    level.goldRain.chanceRainbowSpawn = 0.1f;
    return level;
}

LevelDef PillarRing() {
    LevelBuilder b =
        Start("bonus_2", "squid game inside a ring of pillars", LevelRange::Bonus, 44, 302);
    // Twelve steps of 30 degrees close the circle: i = 0 stands at (14, 0), i = 3 at about (0,
    // 14), and neighbouring centres are about 7.25 apart.
    for (int i = 0; i < 12; ++i) {
        const float a = glm::radians(30.0f * i);
        b.Pillar(14 * std::cos(a), 14 * std::sin(a), 1.2f);
    }
    b.ScatterSpawns(8, 7.0f);
    LevelDef level = b.level();
    level.manager = "LevelBonusSquidGame";
    level.goldRain.chanceRainbowSpawn = 0.05f;
    return level;
}

LevelDef LowStage() {
    LevelBuilder b =
        Start("bonus_3", "costume party in a hall with a low stage", LevelRange::Bonus, 48, 303);
    // The 0.3 stays below the agentClimb of 0.4 that LevelScene writes for the navigation mesh.
    b.Platform(0, 0, 16, 16, 0.3f);  // a step low enough to walk onto
    b.ScatterCrates(4, 3.0f);
    b.ScatterSpawns(8, 7.0f);
    LevelDef level = b.level();
    level.manager = "LevelBonusSexy";
    level.goldRain.chanceRainbowSpawn = 0.15f;
    return level;
}

}  // namespace

std::vector<LevelDef> SpecialLevels() {
    return {OpenField(),
            PillarRing(),
            LowStage(),
            DragonArena("boss_1", "large open arena with four pillars", 401, false),
            DragonArena("boss_2", "large open arena with pillars and low cover walls", 402, true),
            Tutorial()};
}

// Decides by manager name, not by level range, so a new gold rain manager has to be added here
// before ManagerFields writes its gold fields.
bool IsGoldRain(const LevelDef& level) {
    return level.manager == "LevelCounterStrikeManager" || level.manager == "LevelBonusSexy" ||
           level.manager == "LevelBonusSquidGame";
}

std::vector<LevelDef> AllLevels() {
    std::vector<LevelDef> all = SpecialLevels();
    for (LevelDef& level : NormalLevels()) {
        all.push_back(std::move(level));
    }
    all.push_back(CyclopsArena());
    // Runs once the list is complete, so special, normal and cyclops levels get the same three
    // passes; a level appended after this loop would miss them.
    for (LevelDef& level : all) {
        ApplyMatchSettings(level);
        ApplyCollectibles(level);
        ApplyLevelObjects(level);
    }
    return all;
}

}  // namespace levelgen
