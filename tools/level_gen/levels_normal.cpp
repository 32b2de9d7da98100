// The twelve normal levels: 30 x 30 to 60 x 60 m, each with its own layout.
#include <array>
#include <cmath>
#include <vector>

#include <glm/trigonometric.hpp>

#include "tools/level_gen/level_builder.h"
#include "tools/level_gen/levels.h"
#include "tools/level_gen/levels_firefighter.h"

namespace levelgen {
namespace {

// Shared by platforms, their ramps and the spawns on top, so that all three stay level with each
// other.
constexpr float kPlatformHeight = 1.5f;

// Gives back a builder that already has its floor and outer walls; each layout adds its pieces in
// metres from the centre, so a 40 m side runs from -20 to 20.
LevelBuilder Start(const char* file, const char* layout, float width, float depth, uint64_t seed) {
    LevelBuilder b(file, layout, LevelRange::Normal, width, depth, seed);
    b.FloorAndOuterWalls();
    return b;
}

LevelDef OpenArena() {
    LevelBuilder b = Start("level_01", "open arena with scattered crates", 30, 30, 101);
    b.ScatterCrates(8);
    // Spawns are scattered last here and in the layouts below, once the obstacles they must keep
    // clear of are in place.
    b.ScatterSpawns(6, 6.0f);
    return b.level();
}

LevelDef PillarPlaza() {
    LevelBuilder b =
        Start("level_02", "plaza with a grid of pillars round a fountain", 36, 36, 102);
    for (int i = -2; i <= 2; ++i) {
        for (int j = -2; j <= 2; ++j) {
            // The grid has 5 x 5 places 6 m apart, from -12 to 12; the middle one is left free for
            // the basin, which makes 24 pillars.
            if (i != 0 || j != 0) {
                b.Pillar(i * 6.0f, j * 6.0f, 1.2f);
            }
        }
    }
    b.Box(PieceKind::Block, 0, 0, {3.5f, 0.8f, 3.5f});  // the fountain's basin
    b.ScatterSpawns(8, 6.0f);
    return b.level();
}

LevelDef FourRooms() {
    LevelBuilder b = Start("level_03", "four rooms joined by doorways", 40, 40, 103);
    // Both dividing walls have a 3 m door in each half.
    const float cuts[][2] = {{-20, -11.5f}, {-8.5f, 8.5f}, {11.5f, 20}};
    // Each cut gives one piece of the wall along z and one of the wall along x. The gaps run from
    // 8.5 to 11.5 m on either side, and the long middle pieces cross at the origin, so the rooms
    // connect through the doors only.
    for (const auto& c : cuts) {
        b.Wall(0, c[0], 0, c[1]);
        b.Wall(c[0], 0, c[1], 0);
    }
    b.ScatterCrates(8);
    b.ScatterSpawns(8, 6.0f);
    b.SetTimeLevel(true);
    return b.level();
}

LevelDef Corridors() {
    LevelBuilder b = Start("level_04", "four long corridors with staggered gaps", 44, 32, 104);
    // Each row starts with the wall's z, then its start and end in x: the first runs from (-22,
    // -8) to (-14, -8). The next piece starts at x = -11, which leaves a 3 m gap. The gaps lie at
    // different x in each of the three walls, so none line up.
    const float walls[][4] = {{-8, -22, -14, 0}, {-8, -11, 6, 0}, {-8, 9, 22, 0},
                              {0, -22, -4, 0},   {0, -1, 14, 0},  {0, 17, 22, 0},
                              {8, -22, -9, 0},   {8, -6, 11, 0},  {8, 14, 22, 0}};
    for (const auto& w : walls) {
        b.Wall(w[1], w[0], w[2], w[0]);
    }
    b.ScatterCrates(6);
    b.ScatterSpawns(8, 6.0f);
    return b.level();
}

LevelDef Ring() {
    LevelBuilder b = Start("level_05", "ring road round a central building", 40, 40, 105);
    // The building reaches 10 m from the centre and the outer walls stand at 20, so the road is 10
    // m wide, with a pillar in the middle of each corner.
    b.Box(PieceKind::Block, 0, 0, {20, 4, 20});
    for (float x : {-15.0f, 15.0f}) {
        for (float z : {-15.0f, 15.0f}) {
            b.Pillar(x, z, 1.5f);
        }
    }
    b.ScatterCrates(6);
    b.ScatterSpawns(10, 5.0f);
    return b.level();
}

LevelDef RaisedPlatform() {
    LevelBuilder b = Start("level_06", "raised central platform with four ramps", 44, 44, 106);
    const float half = 6.0f, run = LevelBuilder::RampRun(kPlatformHeight);
    b.Platform(0, 0, 2 * half, 2 * half, kPlatformHeight);
    // A ramp is placed by its foot and climbs in the given direction: starting one run outside the
    // edge at 6 m, it reaches full height right at the platform. The sign of the position and the
    // direction have to change together.
    b.Ramp({half + run, 0}, Dir::NegX, kPlatformHeight);
    b.Ramp({-half - run, 0}, Dir::PosX, kPlatformHeight);
    b.Ramp({0, half + run}, Dir::NegZ, kPlatformHeight);
    b.Ramp({0, -half - run}, Dir::PosZ, kPlatformHeight);
    b.ScatterCrates(8);
    b.Spawn(-3, 3, kPlatformHeight);
    b.Spawn(3, -3, kPlatformHeight);
    b.ScatterSpawns(8, 6.0f);
    return b.level();
}

// A maze on a grid of square cells: a spanning tree carved by a seeded depth-first walk (so
// every cell is reachable), then a share of the remaining walls knocked out for loops.
LevelDef Maze() {
    constexpr int kCells = 6;
    constexpr float kCell = 8.0f, kSize = kCells * kCell;
    LevelBuilder b = Start("level_07", "maze of 8 m cells with loops", kSize, kSize, 107);
    // Has its own seed, apart from the builder's, so the maze's draws don't depend on how many the
    // builder makes.
    Rng rng(7007);
    // open[c][0]: wall to the +x neighbour removed, open[c][1]: to the +z neighbour.
    std::array<std::array<bool, 2>, kCells * kCells> open{};
    std::array<bool, kCells * kCells> seen{};
    std::vector<int> stack{0};
    seen[0] = true;
    while (!stack.empty()) {
        const int c = stack.back(), cx = c % kCells, cz = c / kCells;
        int options[4], count = 0;
        const int dx[4] = {1, -1, 0, 0}, dz[4] = {0, 0, 1, -1};
        for (int d = 0; d < 4; ++d) {
            const int nx = cx + dx[d], nz = cz + dz[d];
            if (nx >= 0 && nx < kCells && nz >= 0 && nz < kCells && !seen[nz * kCells + nx]) {
                options[count++] = d;
            }
        }
        // A dead end steps back to the previous cell. Each cell is pushed once, when first seen,
        // so the walk ends after opening 35 walls for the 36 cells. This also keeps the modulo
        // below from dividing by zero.
        if (count == 0) {
            stack.pop_back();
            continue;
        }
        const int d = options[rng.Next() % static_cast<uint64_t>(count)];
        const int n = (cz + dz[d]) * kCells + cx + dx[d];
        if (d == 0)
            open[c][0] = true;
        // Moving to a lower neighbour opens that neighbour's wall: going from cell 7 to cell 6
        // sets open[6][0].
        if (d == 1)
            open[n][0] = true;
        if (d == 2)
            open[c][1] = true;
        if (d == 3)
            open[n][1] = true;
        seen[n] = true;
        stack.push_back(n);
    }
    const float origin = -kSize * 0.5f;
    for (int c = 0; c < kCells * kCells; ++c) {
        const int cx = c % kCells, cz = c / kCells;
        const float x1 = origin + (cx + 1) * kCell, z0 = origin + cz * kCell;
        const float x0 = origin + cx * kCell, z1 = origin + (cz + 1) * kCell;
        // Walls run a quarter metre past each end so corners close.
        if (cx + 1 < kCells && !open[c][0] && rng.Range(0, 1) > 0.3f) {
            b.Wall(x1, z0 - 0.25f, x1, z1 + 0.25f);
        }
        if (cz + 1 < kCells && !open[c][1] && rng.Range(0, 1) > 0.3f) {
            b.Wall(x0 - 0.25f, z1, x1 + 0.25f, z1);
        }
    }
    b.ScatterSpawns(10, 6.0f);
    b.SetTimeLevel(true);
    return b.level();
}

LevelDef Cafeteria() {
    LevelBuilder b = Start("level_08", "cafeteria: rows of tables and a long counter", 40, 48, 108);
    for (int i = -2; i <= 2; ++i) {
        // The rows are 6 m apart except for the 8 m between -4 and 4, which leaves a cross aisle
        // for the two pillars at z = 0. They stop at 10 to keep the counter at 19.5 free.
        for (float z : {-16.0f, -10.0f, -4.0f, 4.0f, 10.0f}) {
            b.Table(i * 7.0f, z);
        }
    }
    b.Box(PieceKind::Table, 0, 19.5f, {24, 1.1f, 1});  // the counter
    b.Pillar(-10, 0, 1.2f);
    b.Pillar(10, 0, 1.2f);
    b.ScatterSpawns(10, 5.0f);
    return b.level();
}

LevelDef Warehouse() {
    LevelBuilder b =
        Start("level_09", "warehouse: shelf rows either side of a wide aisle", 52, 40, 109);
    for (float z : {-12.0f, -6.0f, 0.0f, 6.0f, 12.0f}) {
        // Shelves 14 m long centred at 14 m cover 7 to 21 m, so the aisle is 14 m wide and 5 m
        // stay open along the side walls.
        b.Box(PieceKind::Block, -14, z, {14, 3.5f, 1.5f});
        b.Box(PieceKind::Block, 14, z, {14, 3.5f, 1.5f});
    }
    b.ScatterCrates(10, 1.2f);
    b.ScatterSpawns(12, 5.0f);
    b.SetTimeLevel(true);
    return b.level();
}

LevelDef TwinPlatforms() {
    LevelBuilder b = Start("level_10", "twin platforms joined by a raised bridge", 56, 40, 110);
    const float run = LevelBuilder::RampRun(kPlatformHeight);
    b.Platform(-16, 0, 10, 14, kPlatformHeight);
    b.Platform(16, 0, 10, 14, kPlatformHeight);
    // The platforms' inner edges are at 11 m and the bridge reaches 11.1, so a 0.1 m overlap at
    // each end leaves no gap to fall through.
    b.Platform(0, 0, 22.2f, 3, kPlatformHeight);  // the bridge, resting on both platforms
    // The ramps are on opposite sides, and each platform's spawn is on the half away from its
    // ramp.
    b.Ramp({16, 7 + run}, Dir::NegZ, kPlatformHeight);
    b.Ramp({-16, -7 - run}, Dir::PosZ, kPlatformHeight);
    b.ScatterCrates(6);
    b.Spawn(-16, 3, kPlatformHeight);
    b.Spawn(16, -3, kPlatformHeight);
    b.ScatterSpawns(10, 6.0f);
    return b.level();
}

LevelDef Courtyard() {
    LevelBuilder b = Start("level_11", "courtyard ringed by four L-shaped halls", 56, 56, 111);
    // The court's walls at +-14 with two doors a side; a 3 m door in each radial wall.
    const float side[][2] = {{-14, -8.5f}, {-5.5f, 5.5f}, {8.5f, 14}};
    for (float s : {-14.0f, 14.0f}) {
        for (const auto& c : side) {
            b.Wall(c[0], s, c[1], s);
            b.Wall(s, c[0], s, c[1]);
        }
    }
    for (float s : {-1.0f, 1.0f}) {
        // The radial walls meet the court's walls at the middle of their solid 11 m pieces, so
        // they don't block a door; their own doors are centred 21 m out.
        b.Wall(0, s * 14, 0, s * 19.5f);
        b.Wall(0, s * 22.5f, 0, s * 28);
        b.Wall(s * 14, 0, s * 19.5f, 0);
        b.Wall(s * 22.5f, 0, s * 28, 0);
    }
    for (float x : {-7.0f, 7.0f}) {
        for (float z : {-7.0f, 7.0f}) {
            b.Pillar(x, z, 1.2f);
        }
    }
    b.Box(PieceKind::Block, 0, 0, {4, 0.8f, 4});
    b.ScatterCrates(8);
    b.ScatterSpawns(12, 6.0f);
    b.SetTimeLevel(true);
    return b.level();
}

LevelDef Stadium() {
    LevelBuilder b =
        Start("level_12", "stadium: pillar circle, cut corners, two raised stands", 60, 60, 112);
    const float run = LevelBuilder::RampRun(kPlatformHeight);
    // Corners cut by angled walls that leave 4 m passages at both ends.
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 1.0f}) {
            b.Wall(sx * 26, sz * 18, sx * 18, sz * 26);
        }
    }
    for (float sz : {-1.0f, 1.0f}) {
        b.Platform(0, sz * 22, 20, 6, kPlatformHeight);
        for (float x : {-6.0f, 6.0f}) {
            // The stands' inner edges are at 19 m, so the feet lie one run nearer the centre and
            // the ramps climb outwards.
            b.Ramp({x, sz * (19 - run)}, sz > 0 ? Dir::PosZ : Dir::NegZ, kPlatformHeight);
        }
    }
    for (int i = 0; i < 8; ++i) {
        const float a = glm::radians(45.0f * i);
        b.Pillar(8 * std::cos(a), 8 * std::sin(a), 1.2f);
    }
    b.ScatterCrates(10);
    b.Spawn(0, 22, kPlatformHeight);
    b.Spawn(0, -22, kPlatformHeight);
    b.ScatterSpawns(10, 6.0f);
    return b.level();
}

}  // namespace

// A gold rain among the normal levels: a market square whose stalls break the sight lines.
LevelDef MarketSquare() {
    LevelBuilder b = Start("level_13", "gold rain on a market square with stalls", 38, 38, 113);
    for (float x : {-10.0f, 0.0f, 10.0f}) {
        for (float z : {-9.0f, 9.0f}) {
            b.Pillar(x, z, 1.0f);
        }
    }
    b.ScatterCrates(8);
    b.ScatterSpawns(8, 6.0f);
    LevelDef level = b.level();
    // The builder isn't given a manager; it is set on the finished level, as in the boss and
    // firefighter levels.
    level.manager = "LevelCounterStrikeManager";
    level.goldRain.chanceRainbowSpawn = 0.08f;
    return level;
}

std::vector<LevelDef> NormalLevels() {
    // The list order is the build order and should agree with the numbers in the file names:
    // AddVents reads the number from the name, not from the position here.
    return {OpenArena(),      PillarPlaza(), FourRooms(),    Corridors(),    Ring(),
            RaisedPlatform(), Maze(),        Cafeteria(),    Warehouse(),    TwinPlatforms(),
            Courtyard(),      Stadium(),     MarketSquare(), FireDrillYard()};
}

}  // namespace levelgen
