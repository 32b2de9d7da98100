/*
 * Checks the game's content without playing it: scenes are built into scratch scenes, and their
 * settings are held against the limits that spawning, role dealing and level order depend on.
 * ValidateContent is the way in; it tests the files, then the level ranges stored in the first
 * scene, then the remaining scenes through CheckLevelContent. The checks append text to a list of
 * problems instead of throwing, and ValidateContent prints and counts them. A scratch scene that
 * was built has its objects destroyed before it is released.
 */
#include "game/match/level_content_checks.h"

#include "engine/content/asset_database.h"
#include "engine/content/content_check.h"
#include "engine/content/scene_loading.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_world.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "game/arena/level_object_checks.h"
#include "game/match/game_manager.h"
#include "game/match/level_boss_kind.h"
#include "game/match/level_manager.h"
#include "game/match/vent_npc_checks.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>

namespace brakko {
namespace {

constexpr int kRingHeadings = 24;  // directions sampled round a random-spawn ring
// Steps between the inner and the outer radius; both ends are sampled, so 7 radii are tried.
constexpr int kRingRadii = 6;
constexpr float kPositionTolerance = 0.05f;  // metres between a manual position and its point

template <class T>
T* FindInScene(const engine::Scene& scene) {
    for (size_t i = 0; i < scene.objectCount(); ++i) {
        if (auto* c = scene.object(i).GetComponent<T>()) {
            return c;
        }
    }
    return nullptr;
}

std::string Rule(std::string_view name, const std::string& text) {
    return std::string(name) + ": " + text;
}

void CheckSpawnsNearMesh(engine::NavWorld& nav, const LevelManager& level, std::string_view name,
                         std::vector<std::string>* problems) {
    auto nearMesh = [&nav](const glm::vec3& p) {
        glm::vec3 out;
        return nav.SamplePosition(p, LevelManager::kNavSnapRadius, &out);
    };
    if (level.isSpawnRandomly) {
        // With minDistance 20 and mapSize 100 the radii run from 10 to 50 m in steps of about 6.7,
        // with headings 15 degrees apart: 168 points at most.
        const float rMin = level.minDistance * 0.5f;
        const float rMax = level.mapSize * 0.5f;
        for (int h = 0; h < kRingHeadings; ++h) {
            const float a = glm::radians(360.0f * float(h) / kRingHeadings);
            for (int k = 0; k <= kRingRadii; ++k) {
                const float r = rMin + (rMax - rMin) * float(k) / kRingRadii;
                const glm::vec3 p = level.mapCenter + glm::vec3(std::cos(a), 0, std::sin(a)) * r;
                if (!nearMesh(p)) {
                    char text[160];
                    std::snprintf(text, sizeof(text),
                                  "random spawn at heading %.0f, %.1f m from the centre, is "
                                  "farther than %.0f m from the navigation mesh",
                                  glm::degrees(a), r, LevelManager::kNavSnapRadius);
                    problems->push_back(Rule(name, text));
                    // The first miss ends the random check with one problem, while the fixed
                    // positions below are reported one by one.
                    return;
                }
            }
        }
        return;
    }
    for (size_t i = 0; i < level.characterPositions.size(); ++i) {
        if (!nearMesh(level.characterPositions[i].position)) {
            problems->push_back(Rule(name, "characterPositions[" + std::to_string(i) +
                                               "] is farther than 15 m from the navigation mesh"));
        }
    }
}

}  // namespace

void CheckLevelManagerLimits(const LevelManager& level, bool mayHaveTwoMommies,
                             std::string_view name, std::vector<std::string>* problems) {
    const int32_t characters = int32_t(level.characterPositions.size());
    // 64 bits, so that large amounts do not overflow the sum.
    int64_t covered = 0;
    for (const CharacterProperty& p : level.characterProperty) {
        if (p.amount <= 0) {
            problems->push_back(Rule(name, "a characterProperty amount is not above 0"));
        }
        // An amount of 0 or less is reported and still added: 5 and -2 cover 3, so 4 spawned
        // characters give a second problem.
        covered += p.amount;
    }
    if (covered < characters) {
        problems->push_back(Rule(name, "the role mix covers " + std::to_string(covered) +
                                           " characters, fewer than the " +
                                           std::to_string(characters) + " spawned"));
    }
    // The player, a Huggy that may replace a bot, and the Mommies' candidates; a boss level
    // spawns the player alone and no special bots.
    const int32_t needed = IsBossLevel(&level) ? 1 : mayHaveTwoMommies ? 4 : 2;
    // Boss levels are sorted out first, so one passed with mayHaveTwoMommies true, as
    // ValidateContent does, still needs a single character.
    if (characters < needed) {
        problems->push_back(Rule(name, std::to_string(characters) + " characters; at least " +
                                           std::to_string(needed) +
                                           " are needed for the special bots"));
    }
    if (level.characterBaseScale.empty()) {
        problems->push_back(Rule(name, "characterBaseScale is empty (element 0 is the player's)"));
    }
    if (level.isTimeLevel && level.levelTime <= 0.0f) {
        problems->push_back(Rule(name, "a time level without a levelTime above 0"));
    }
    // The outer spawn radius less the gap must not fall inside the inner one. With the gap of 12,
    // mapSize 100 and minDistance 20 give 38 against 10 and pass; mapSize 40 gives 8 against 10
    // and is reported.
    if (level.isSpawnRandomly &&
        level.mapSize * 0.5f - LevelManager::kSpawnDistanceGap < level.minDistance * 0.5f) {
        problems->push_back(
            Rule(name, "random spawning needs mapSize / 2 - 12 to be at least minDistance / 2"));
    }
}

LevelLayout LevelLayoutOf(const GameManager& gm) {
    return {gm.bonusStartIndex, gm.lvlBossStartIndex, gm.tutorialStartIndex, gm.levelStartIndex,
            gm.loopLevelMin};
}

void CheckLevelLayout(const LevelLayout& layout, const std::vector<std::string>& build,
                      std::string_view name, std::vector<std::string>* problems) {
    struct Range {
        const char* field;  // where the range starts
        int32_t start;
        const char* kind;     // what its scenes are
        const char* pattern;  // in their paths
    };
    const int32_t count = int32_t(build.size());
    // In build order: a range ends where the next one starts, the last at the end of the list.
    // Starts 1, 4, 6 and 8 with 20 scenes mean bonus 1 to 3, boss 4 and 5, tutorial 6 and 7,
    // normal 8 to 19.
    const Range ranges[] = {
        {"bonusStartIndex", layout.bonusStartIndex, "bonus", "/bonus_"},
        {"lvlBossStartIndex", layout.lvlBossStartIndex, "boss", "/boss_"},
        {"tutorialStartIndex", layout.tutorialStartIndex, "tutorial", "/tutorial_"},
        {"levelStartIndex", layout.levelStartIndex, "normal level", "/level_"},
    };
    const auto field = [](const char* f, int32_t v) {
        return std::string("GameManager.") + f + " " + std::to_string(v);
    };
    if (layout.bonusStartIndex != 1) {
        problems->push_back(Rule(name, field("bonusStartIndex", layout.bonusStartIndex) +
                                           ": the bonus levels follow the main scene at 1"));
    }
    bool ordered = true;
    for (size_t i = 0; i < std::size(ranges); ++i) {
        const Range& r = ranges[i];
        const int32_t end = i + 1 < std::size(ranges) ? ranges[i + 1].start : count;
        const char* endField = i + 1 < std::size(ranges) ? ranges[i + 1].field : nullptr;
        if (r.start >= end) {
            ordered = false;
            problems->push_back(
                Rule(name, field(r.field, r.start) + " leaves no " + r.kind + " scene before " +
                               (endField != nullptr ? field(endField, end)
                                                    : "the end of the " + std::to_string(count) +
                                                          " scenes of build.json")));
        }
    }
    // Rising starts from 1 up, with the last below the scene count, keep k a valid index of
    // `build`. Without this test a bad or negative start would read outside the list.
    if (ordered && layout.bonusStartIndex >= 1) {
        for (size_t i = 0; i < std::size(ranges); ++i) {
            const Range& r = ranges[i];
            const int32_t end = i + 1 < std::size(ranges) ? ranges[i + 1].start : count;
            for (int32_t k = r.start; k < end; ++k) {
                // The slash ties the pattern to the start of a name: "/level_" does not match
                // "/bonus_level_1".
                if (build[size_t(k)].find(r.pattern) == std::string::npos) {
                    problems->push_back(Rule(name, "build.json scene " + std::to_string(k) + " (" +
                                                       build[size_t(k)] + ") is not a " + r.kind +
                                                       " scene, though it lies in the range "
                                                       "from " +
                                                       field(r.field, r.start)));
                }
            }
        }
    }
    // loopLevelMin counts from 1 within the normal levels: 20 scenes with levelStartIndex 8 allow
    // 1 to 12. std::max keeps a negative count out of the message when the start lies past the
    // end.
    const int32_t normal = count - layout.levelStartIndex;
    if (layout.loopLevelMin < 1 || layout.loopLevelMin > normal) {
        problems->push_back(Rule(name, field("loopLevelMin", layout.loopLevelMin) +
                                           " lies outside the normal levels 1 to " +
                                           std::to_string(std::max(normal, 0))));
    }
}

LevelGeometryReport CheckLevelContent(engine::AssetDatabase& assets, std::string_view scenePath,
                                      bool mayHaveTwoMommies) {
    LevelGeometryReport report = CheckLevelGeometry(assets, scenePath);
    const std::string path(scenePath);
    engine::Scene scratch(path, path, -1, false);
    if (!assets.BuildScene(scratch)) {
        return report;  // already reported
    }
    const LevelManager* level = FindInScene<LevelManager>(scratch);
    if (level == nullptr) {
        report.problems.push_back(Rule(path, "no LevelManager"));
    } else {
        CheckLevelManagerLimits(*level, mayHaveTwoMommies, path, &report.problems);
        std::vector<glm::vec3> points;
        FindSpawnPoints(scratch, &points);
        if (!level->isSpawnRandomly) {
            // Counts are compared first, which keeps the index in range for both lists. Points are
            // paired by their place in the list, so the same points in another order count as
            // different.
            bool same = points.size() == level->characterPositions.size();
            for (size_t i = 0; same && i < points.size(); ++i) {
                same = glm::distance(points[i], level->characterPositions[i].position) <=
                       kPositionTolerance;
            }
            if (!same) {
                report.problems.push_back(
                    Rule(path, "characterPositions differ from the \"SpawnPoints\" children"));
            }
        }
        // Stays null when the scene has no surface or the build fails; the spawn check is then
        // skipped, and CheckLevelObjects gets null.
        std::unique_ptr<engine::NavWorld> nav;
        if (engine::NavMeshSurface* surface = FindInScene<engine::NavMeshSurface>(scratch)) {
            nav = surface->BuildNavWorld(nullptr);
            if (nav != nullptr) {
                CheckSpawnsNearMesh(*nav, *level, path, &report.problems);
            }
        }
        CheckLevelObjects(scratch, nav.get(), path, &report.problems);
    }
    // Runs even when the scene has no LevelManager.
    CheckVentNpcs(scratch, path, &report.problems);
    std::vector<engine::GameObject*> roots;
    // The roots are gathered in a separate list first, because destroying them changes the scene's
    // own. The scene is emptied before ReleaseScene, and the report outlives it.
    scratch.GetRootObjects(roots);
    for (engine::GameObject* root : roots) {
        assets.world().DestroyImmediate(root);
    }
    assets.ReleaseScene(scratch);
    return report;
}

// Returns 0 when no problem was counted, otherwise 1. Files that do not load, layout problems of
// the first scene and problems of the level scenes add up in one count.
int ValidateContent(engine::AssetDatabase& assets) {
    int problems = 0;
    const engine::ContentCheckResult files = engine::CheckContentFolder(assets);
    if (files.failed > 0) {
        std::fprintf(stderr, "content: %d of %d files do not load (see the log lines above)\n",
                     files.failed, files.checked);
        problems += files.failed;
    }
    const std::vector<std::string> build = engine::LoadBuildList(assets);
    // Ends here because build[0] is read next; an empty list gives 1 whatever the files gave.
    if (build.empty()) {
        std::fprintf(stderr, "content: build.json lists no scenes\n");
        return 1;
    }
    {
        std::vector<std::string> layout;
        // Entry 0 is the main scene, which must hold the GameManager whose indices describe the
        // whole list.
        engine::Scene scratch(build[0], build[0], -1, false);
        if (assets.BuildScene(scratch)) {
            if (const GameManager* gm = FindInScene<GameManager>(scratch)) {
                CheckLevelLayout(LevelLayoutOf(*gm), build, build[0], &layout);
            } else {
                layout.push_back(Rule(build[0], "no GameManager"));
            }
            std::vector<engine::GameObject*> roots;
            scratch.GetRootObjects(roots);
            for (engine::GameObject* root : roots) {
                assets.world().DestroyImmediate(root);
            }
            assets.ReleaseScene(scratch);
        }
        for (const std::string& p : layout) {
            std::fprintf(stderr, "%s\n", p.c_str());
        }
        problems += int(layout.size());
    }
    // Starts at 1, as the main scene was handled above.
    for (size_t i = 1; i < build.size(); ++i) {
        const bool tutorial = build[i].find("/tutorial_") != std::string::npos;
        // Tutorials are checked without the two Mommies, so they need 2 characters where the other
        // levels, bosses aside, need 4.
        const LevelGeometryReport r = CheckLevelContent(assets, build[i], !tutorial);
        for (const std::string& p : r.problems) {
            std::fprintf(stderr, "%s\n", p.c_str());
        }
        problems += int(r.problems.size());
    }
    // The main scene is not counted; size() - 1 cannot wrap, since an empty list has already
    // returned.
    std::printf("content: %d files, %zu level scenes checked, %d problems\n", files.checked,
                build.size() - 1, problems);
    return problems == 0 ? 0 : 1;
}

}  // namespace brakko
