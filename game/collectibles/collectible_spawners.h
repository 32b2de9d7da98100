// Collectible spawners: the level designer's placement areas (a disc, a rectangle, a single
// point) under one CollectibleSpawnerManager. Each fills its area once per level load with
// collectibles taken active from the pool and dropped exactly onto the nearest navigation-mesh
// point; later requests return the same objects.
#pragma once

#include "engine/scene/component.h"

#include <glm/vec3.hpp>
#include <vector>

namespace brakko {

class Collectible;
class CollectibleParameter;

namespace CollectibleSpawner {

class ICollectibleSpawner {
public:
    virtual ~ICollectibleSpawner() = default;
    // Returns what it placed before to the pool, then places anew.
    virtual void Spawn() = 0;
    // Spawns first when nothing is placed yet. A slot whose snap failed holds null.
    virtual std::vector<Collectible*> GetCollectible() = 0;
};

// Nearest point of the level's navigation mesh, any distance; false without a mesh.
bool SnapToNavMesh(const glm::vec3& candidate, glm::vec3& snapped);

class CircleSpawner : public engine::Component, public ICollectibleSpawner {
public:
    int32_t amount = 0;
    float radius = 10.0f;  // metres, in the spawner's local frame
    CollectibleParameter* collectibleParameter = nullptr;

    void Spawn() override;
    std::vector<Collectible*> GetCollectible() override;

private:
    std::vector<engine::Ref<Collectible>> collectibles;
    bool placed_ = false;
};

class RectangleSpawner : public engine::Component, public ICollectibleSpawner {
public:
    int32_t amount = 1;
    glm::vec3 size{10.0f, 0.0f, 10.0f};  // metres, local frame; x and z are used
    CollectibleParameter* collectibleParameter = nullptr;

    void Spawn() override;
    std::vector<Collectible*> GetCollectible() override;

private:
    std::vector<engine::Ref<Collectible>> collectibles;
    bool placed_ = false;
};

class DirectSpawner : public engine::Component, public ICollectibleSpawner {
public:
    CollectibleParameter* collectibleParameter = nullptr;

    void Spawn() override;
    std::vector<Collectible*> GetCollectible() override;

private:
    engine::Ref<Collectible> collectible;
};

class CollectibleSpawnerManager : public engine::Component {
public:
    // Every active spawner below this object (itself included), in hierarchy order.
    std::vector<ICollectibleSpawner*> collectibleSpawners;

    // A new list of every spawner's collectibles, in order.
    std::vector<Collectible*> GetCollectibles();

    void Awake() override;
};

}  // namespace CollectibleSpawner
}  // namespace brakko
