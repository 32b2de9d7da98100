// Weapon picker spawners: a level's placement areas (a disc, a rectangle, a point). No picker
// object is placed from them; they serve the boss level's search for a free spot on walkable
// ground: a random point of an area, moved past the characters, breakable objects and props its
// clearance sphere touches. Every search starts afresh and stays inside the spawner's area.
#pragma once

#include "engine/scene/component.h"

#include <glm/vec3.hpp>

#include <array>
#include <limits>
#include <vector>

namespace engine {
class Collider;
}

namespace brakko {

// "Nothing found": all three coordinates positive infinity.
inline constexpr glm::vec3 kNoPosition{std::numeric_limits<float>::infinity()};
// The layers a free spot keeps clear of: Player (9), BreakableObject (11), Obstacle (13) and
// Prop (14).
inline constexpr uint32_t kOccupiedLayerMask = 0x6A00u;

class WeaponPickerSpawner : public engine::Component {
public:
    // The eight neighbour offsets tried round an obstacle, in order (x, z).
    static constexpr std::array<int, 8> horizontals = {-1, 1, 1, 0, -1, 0, -1, 1};
    static constexpr std::array<int, 8> verticals = {-1, 1, 0, 1, 0, -1, 1, -1};
    static constexpr int kOverlapBufferSize = 3;

    int32_t maxAmount = 10;  // placements the spawner accepts
    int32_t spawnedAmount = 0;

    bool CannotSpawnMore() const { return spawnedAmount >= maxAmount; }
    void Reset() { spawnedAmount = 0; }

    virtual bool IsWithinRange(const glm::vec3& position) const = 0;
    // A point of the area on the navigation mesh; kNoPosition (logged) when there is none.
    virtual glm::vec3 GetRandomPosition() = 0;

    // A random point of the area moved clear of occupants by `radius` metres; kNoPosition when
    // none is found.
    glm::vec3 GetUnoccupiedRandomPosition(float radius);
    // Whether `position` or a point reached from it round its occupants is clear by `radius`;
    // fills `unoccupiedPosition` (kNoPosition on failure). Within one search each obstacle and
    // candidate is examined once; the next search starts afresh. The overlap buffer is shared
    // by every level of the recursion (an outer level reads what a deeper one left), as the
    // free-spot rule is written.
    bool GetUnoccupiedPosition(const glm::vec3& position, float radius,
                               glm::vec3& unoccupiedPosition);

private:
    bool Search(const glm::vec3& position, float radius, glm::vec3& unoccupiedPosition);

    std::vector<const engine::Collider*> checkedColliders_;
    std::vector<glm::vec3> checkedPositions_;
};

class WeaponPickerCircleSpawner : public WeaponPickerSpawner {
public:
    float radius = 10.0f;  // metres

    bool IsWithinRange(const glm::vec3& position) const override;
    glm::vec3 GetRandomPosition() override;
};

class WeaponPickerRectangleSpawner : public WeaponPickerSpawner {
public:
    glm::vec3 size{10.0f, 0.0f, 10.0f};  // metres in the spawner's frame; x and z are used

    bool IsWithinRange(const glm::vec3& position) const override;
    glm::vec3 GetRandomPosition() override;
};

// A single point, moved onto the navigation mesh (within 1 m) on its first frame: the level's
// surface builds the mesh when the scene starts, after objects wake.
class WeaponPickerDirectSpawner : public WeaponPickerSpawner {
public:
    bool IsWithinRange(const glm::vec3& position) const override;
    glm::vec3 GetRandomPosition() override;

    void Start() override;
};

}  // namespace brakko
