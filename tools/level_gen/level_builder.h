// LevelBuilder: lays out one level piece by piece and names every piece by its kind and order
// ("Wall_03"). Scattering (props, spawn points) draws from its own seeded generator, so a level
// comes out the same on every machine. Placement keeps clear of the floor's edge and of every
// solid piece's footprint; a scatter that cannot place everything is a layout bug (the tool
// stops with a message).
#pragma once

#include <cstdint>
#include <string_view>

#include <glm/vec2.hpp>

#include "tools/level_gen/level_def.h"

namespace levelgen {

// A small deterministic generator (SplitMix64): the same on every platform and compiler,
// unlike the standard distributions.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    float Range(float lo, float hi);  // uniform in [lo, hi)

private:
    uint64_t state_;
};

// Axis directions for ramps.
enum class Dir : uint8_t { PosX, NegX, PosZ, NegZ };

// Whether a circle of `radius` at (x, z) on the floor is inside the floor and touches no
// piece's footprint.
bool IsClear(const LevelDef& level, float x, float z, float radius);

class LevelBuilder {
public:
    LevelBuilder(std::string_view file, std::string_view layout, LevelRange range, float width,
                 float depth, uint64_t seed);

    // The floor slab (0.5 m thick, top at y = 0) and a 1 m thick wall of `height` on each side.
    void FloorAndOuterWalls(float wallHeight = 3.0f);
    // An inner wall 0.5 m thick from (x0, z0) to (x1, z1) on the floor.
    void Wall(float x0, float z0, float x1, float z1, float height = 3.0f, float thickness = 0.5f);
    // A box standing on the floor at (x, z) (or on `baseY`), turned by yaw degrees.
    void Box(PieceKind kind, float x, float z, glm::vec3 size, float yaw = 0.0f,
             float baseY = 0.0f);
    void Crate(float x, float z, float edge = 1.5f, float yaw = 0.0f);
    void Pillar(float x, float z, float edge = 1.0f, float height = 4.0f);
    void Table(float x, float z, float yaw = 0.0f);
    // A raised platform of `height` with its centre at (x, z).
    void Platform(float x, float z, float width, float depth, float height);
    // A slab sloping up from the floor at `foot` along `dir` until `height`, where its top edge
    // meets a platform edge; run = height / tan(slope).
    void Ramp(glm::vec2 foot, Dir dir, float height, float width = 3.0f, float slopeDeg = 20.0f);
    // The horizontal length a ramp needs to climb `height`.
    static float RampRun(float height, float slopeDeg = 20.0f);

    void Spawn(float x, float z, float y = 0.0f);
    // `count` crates of random size and yaw, clear of everything by `clearance`.
    void ScatterCrates(int count, float clearance = 1.5f);
    // Spawn points on the floor, at least `spacing` apart and `clearance` from every piece.
    void ScatterSpawns(int count, float spacing = 5.0f, float clearance = 1.2f);
    void Landing(float x, float z);
    void SetTimeLevel(bool isTimeLevel) { level_.isTimeLevel = isTimeLevel; }

    // IsClear on the level laid out so far.
    bool IsClear(float x, float z, float radius) const;
    const LevelDef& level() const { return level_; }

private:
    void Add(PieceKind kind, glm::vec3 position, glm::vec3 rotation, glm::vec3 size);
    glm::vec2 DrawFloorPoint(float margin);

    LevelDef level_;
    Rng rng_;
    int counts_[kPieceKindCount] = {};
};

}  // namespace levelgen
