/*
 * Turns layout calls into a list of boxes, each with a centre, Euler angles and a full size,
 * collected in one level definition. The shape helpers work out a box and end in Add, which names
 * and stores it. The scatter methods draw candidates from the seeded generator and keep those that
 * pass IsClear, which sees just the pieces added so far. Fixed pieces therefore belong before the
 * scatters, and crates before spawn points. Changing the number or order of random draws changes
 * whatever is scattered after them.
 */
#include "tools/level_gen/level_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

namespace levelgen {
namespace {

constexpr int kMaxTries = 4000;

// StyleOf indexes this table by the enum's value, so the rows must stay in the order of PieceKind.
const PieceStyle kStyles[kPieceKindCount] = {
    {PieceKind::Floor, "Floor", "floor", "#C9D3DC"},
    {PieceKind::OuterWall, "OuterWall", "outer_wall", "#5B6C7D"},
    {PieceKind::InnerWall, "Wall", "wall", "#8092A3"},
    {PieceKind::Ramp, "Ramp", "ramp", "#E0A458"},
    {PieceKind::Platform, "Platform", "platform", "#9FB8AD"},
    {PieceKind::Block, "Block", "block", "#6E7F73"},
    {PieceKind::Crate, "Crate", "crate", "#C47F4A"},
    {PieceKind::Pillar, "Pillar", "pillar", "#B5B5C8"},
    {PieceKind::Table, "Table", "table", "#7A5C3E"},
};

// Rotation of the scene files' Euler angles: z, then x, then y.
glm::quat Rotation(glm::vec3 eulerDegrees) {
    const glm::vec3 r = glm::radians(eulerDegrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Ends the process, so a scatter that runs out of tries never returns a half-filled level.
[[noreturn]] void LayoutFailure(const std::string& file, const char* what) {
    std::fprintf(stderr, "level_gen: %s: %s\n", file.c_str(), what);
    std::exit(1);
}

}  // namespace

const PieceStyle& StyleOf(PieceKind kind) {
    return kStyles[static_cast<int>(kind)];
}

uint64_t Rng::Next() {
    // The state only steps by a constant and wraps as unsigned arithmetic does; the mixing works
    // on a copy. Any seed will do, zero included.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Rng::Range(float lo, float hi) {
    // Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2^-53 to a
    // fraction below 1.
    const double unit = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
    return static_cast<float>(lo + (hi - lo) * unit);
}

LevelBuilder::LevelBuilder(std::string_view file, std::string_view layout, LevelRange range,
                           float width, float depth, uint64_t seed)
    : rng_(seed) {
    level_.file = file;
    level_.layout = layout;
    level_.range = range;
    level_.width = width;
    level_.depth = depth;
}

void LevelBuilder::Add(PieceKind kind, glm::vec3 position, glm::vec3 rotation, glm::vec3 size) {
    // Counted per kind and raised before use, so the first crate is Crate_01 whatever was added
    // before it. Two digits are a minimum: the hundredth would end in _100.
    const int n = ++counts_[static_cast<int>(kind)];
    char name[48];
    if (kind == PieceKind::Floor) {
        std::snprintf(name, sizeof(name), "%s", StyleOf(kind).namePrefix);
    } else {
        std::snprintf(name, sizeof(name), "%s_%02d", StyleOf(kind).namePrefix, n);
    }
    level_.pieces.push_back(Piece{name, kind, position, rotation, size});
}

void LevelBuilder::FloorAndOuterWalls(float wallHeight) {
    const float w = level_.width, d = level_.depth, y = wallHeight * 0.5f;
    Add(PieceKind::Floor, {0, -0.25f, 0}, {0, 0, 0}, {w, 0.5f, d});
    // The walls stand outside the floor: with a depth of 40 the centre lies at 20.5 and the inner
    // face at 20. These two are 2 m longer than the floor is wide to fill the corners, which is
    // why the side walls need only its depth.
    Add(PieceKind::OuterWall, {0, y, d * 0.5f + 0.5f}, {0, 0, 0}, {w + 2, wallHeight, 1});
    Add(PieceKind::OuterWall, {0, y, -d * 0.5f - 0.5f}, {0, 0, 0}, {w + 2, wallHeight, 1});
    Add(PieceKind::OuterWall, {w * 0.5f + 0.5f, y, 0}, {0, 0, 0}, {1, wallHeight, d});
    Add(PieceKind::OuterWall, {-w * 0.5f - 0.5f, y, 0}, {0, 0, 0}, {1, wallHeight, d});
}

// From (0, 0) to (3, 4) the box is 5 long, turned by about 36.9 degrees and centred at (1.5, 2) on
// the floor. It ends flush with the given points, without adding half a thickness at the corners.
void LevelBuilder::Wall(float x0, float z0, float x1, float z1, float height, float thickness) {
    const float dx = x1 - x0, dz = z1 - z0;
    const float length = std::sqrt(dx * dx + dz * dz);
    // The box's long side is its local z; a yaw of a turns +z towards +x.
    const float yaw = glm::degrees(std::atan2(dx, dz));
    Add(PieceKind::InnerWall, {(x0 + x1) * 0.5f, height * 0.5f, (z0 + z1) * 0.5f}, {0, yaw, 0},
        {thickness, height, length});
}

void LevelBuilder::Box(PieceKind kind, float x, float z, glm::vec3 size, float yaw, float baseY) {
    // Pieces are stored by their centre, so half the height is added to stand the box on `baseY`.
    Add(kind, {x, baseY + size.y * 0.5f, z}, {0, yaw, 0}, size);
}

void LevelBuilder::Crate(float x, float z, float edge, float yaw) {
    Box(PieceKind::Crate, x, z, glm::vec3(edge), yaw);
}

void LevelBuilder::Pillar(float x, float z, float edge, float height) {
    Box(PieceKind::Pillar, x, z, {edge, height, edge});
}

void LevelBuilder::Table(float x, float z, float yaw) {
    Box(PieceKind::Table, x, z, {2.4f, 0.9f, 1.2f}, yaw);
}

void LevelBuilder::Platform(float x, float z, float width, float depth, float height) {
    Box(PieceKind::Platform, x, z, {width, height, depth});
}

float LevelBuilder::RampRun(float height, float slopeDeg) {
    // At 20 degrees a climb of 2 m needs about 5.5 m. The slope must lie above 0 and below 90
    // degrees.
    return height / std::tan(glm::radians(slopeDeg));
}

void LevelBuilder::Ramp(glm::vec2 foot, Dir dir, float height, float width, float slopeDeg) {
    constexpr float kThickness = 0.4f;
    constexpr float kOverlap = 0.3f;  // each end sinks into the floor or the platform edge
    const float a = glm::radians(slopeDeg);
    const float run = RampRun(height, slopeDeg);
    // The top surface's mid point, then the slab centre half a thickness below it.
    const glm::vec2 axis = dir == Dir::PosX   ? glm::vec2(1, 0)
                           : dir == Dir::NegX ? glm::vec2(-1, 0)
                           : dir == Dir::PosZ ? glm::vec2(0, 1)
                                              : glm::vec2(0, -1);
    const glm::vec2 mid = foot + axis * (run * 0.5f);
    const float along = -std::sin(a) * kThickness * 0.5f, down = std::cos(a) * kThickness * 0.5f;
    const glm::vec3 centre{mid.x + axis.x * along, height * 0.5f - down, mid.y + axis.y * along};
    // The sloping length plus the overlap at both ends: for 2 m at 20 degrees about 5.85 + 0.6 =
    // 6.45.
    const float length = std::sqrt(run * run + height * height) + 2 * kOverlap;
    // +z about z lifts +x; +x about x lowers +z.
    glm::vec3 rotation{0.0f};
    // Both horizontal sides start as the width; the switch replaces the one that runs along the
    // slope.
    glm::vec3 size{width, kThickness, width};
    switch (dir) {
        case Dir::PosX:
            rotation.z = slopeDeg;
            size.x = length;
            break;
        case Dir::NegX:
            rotation.z = -slopeDeg;
            size.x = length;
            break;
        case Dir::PosZ:
            rotation.x = -slopeDeg;
            size.z = length;
            break;
        case Dir::NegZ:
            rotation.x = slopeDeg;
            size.z = length;
            break;
    }
    Add(PieceKind::Ramp, centre, rotation, size);
}

void LevelBuilder::Spawn(float x, float z, float y) {
    // The parameters come as x, z, y so that the height can default to the floor; the stored point
    // is x, y, z.
    level_.spawnPoints.push_back({x, y, z});
}

void LevelBuilder::Landing(float x, float z) {
    level_.landingPoints.push_back({x, 0.0f, z});
}

bool LevelBuilder::IsClear(float x, float z, float radius) const {
    // The qualified name picks the free function; unqualified, the call would look up this method
    // instead.
    return levelgen::IsClear(level_, x, z, radius);
}

bool IsClear(const LevelDef& level, float x, float z, float radius) {
    // The whole circle has to fit on the floor: with a width of 40 and a radius of 1.5, x may
    // reach 18.5 either way.
    if (std::abs(x) > level.width * 0.5f - radius || std::abs(z) > level.depth * 0.5f - radius) {
        return false;
    }
    for (const Piece& p : level.pieces) {
        // The floor lies under each candidate point and would reject them all.
        if (p.kind == PieceKind::Floor) {
            continue;
        }
        // Footprint: the box tilted about x and z, then a rectangle turned by its yaw.
        const glm::quat tilt = Rotation({p.rotation.x, 0, p.rotation.z});
        glm::vec2 half{0.0f};
        // The bits of i pick the signs of the eight corners. The largest |x| and |z| after the
        // tilt are the half extents, with half.y holding the one along z. Heights are dropped, so
        // a raised piece blocks the ground beneath it too.
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 c = tilt * (glm::vec3((i & 4) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f,
                                                  (i & 1) ? 0.5f : -0.5f) *
                                        p.size);
            half = glm::max(half, glm::abs(glm::vec2(c.x, c.z)));
        }
        const float yaw = glm::radians(p.rotation.y);
        const float rx = x - p.position.x, rz = z - p.position.z;
        // Into the piece's frame: undo the yaw that turned +z towards +x.
        const float lx = rx * std::cos(yaw) - rz * std::sin(yaw);
        const float lz = rx * std::sin(yaw) + rz * std::cos(yaw);
        // How far the point lies outside the rectangle on each axis, zero when within it. With
        // half extents (1, 2) and a local point (2, 3) both are 1, so the squared distance is 2: a
        // radius of 1.5 is blocked, one of 1.4 is clear.
        const float ox = std::max(std::abs(lx) - half.x, 0.0f);
        const float oz = std::max(std::abs(lz) - half.y, 0.0f);
        if (ox * ox + oz * oz < radius * radius) {
            return false;
        }
    }
    return true;
}

// The braces of the return fix the order of evaluation, so x is drawn before z with every
// compiler. A draw of 3.17 becomes 3.15.
glm::vec2 LevelBuilder::DrawFloorPoint(float margin) {
    const float hx = level_.width * 0.5f - margin, hz = level_.depth * 0.5f - margin;
    // Rounded to 5 cm so files read cleanly.
    return {std::round(rng_.Range(-hx, hx) * 20.0f) / 20.0f,
            std::round(rng_.Range(-hz, hz) * 20.0f) / 20.0f};
}

void LevelBuilder::ScatterCrates(int count, float clearance) {
    // `tries` runs over the whole call, not per crate, so a large count shares one budget.
    for (int placed = 0, tries = 0; placed < count; ++tries) {
        if (tries > kMaxTries) {
            LayoutFailure(level_.file, "no room left for the crates asked for");
        }
        // Edges come in quarter metres from 1 to 2 and yaws in steps of 15 degrees. Both are drawn
        // again on each try, even when the point is then rejected.
        const float edge = std::round(rng_.Range(1.0f, 2.0f) * 4.0f) / 4.0f;
        const float yaw = std::round(rng_.Range(0.0f, 90.0f) / 15.0f) * 15.0f;
        const glm::vec2 p = DrawFloorPoint(2.0f);
        // Half a square's diagonal is about 0.71 of its edge, so 0.75 covers the crate at any yaw.
        // An edge of 2 with a clearance of 1.5 asks for a radius of 3.
        if (IsClear(p.x, p.y, edge * 0.75f + clearance)) {
            Crate(p.x, p.y, edge, yaw);
            ++placed;
        }
    }
}

// Tests against the pieces present now and the spawn points already set, those placed by hand
// included. Crates added later do not look at spawn points.
void LevelBuilder::ScatterSpawns(int count, float spacing, float clearance) {
    for (int placed = 0, tries = 0; placed < count; ++tries) {
        if (tries > kMaxTries) {
            LayoutFailure(level_.file, "no room left for the spawn points asked for");
        }
        const glm::vec2 p = DrawFloorPoint(clearance);
        if (!IsClear(p.x, p.y, clearance)) {
            continue;
        }
        // Measured on the floor plane, ignoring height. With no spawn points yet this is true, so
        // the first clear point is taken.
        const bool spaced = std::none_of(
            level_.spawnPoints.begin(), level_.spawnPoints.end(),
            [&](const glm::vec3& s) { return glm::distance(glm::vec2(s.x, s.z), p) < spacing; });
        if (spaced) {
            Spawn(p.x, p.y);
            ++placed;
        }
    }
}

}  // namespace levelgen
