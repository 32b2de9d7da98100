// NavMeshObstacle: a capsule or box on its object that agents avoid. With carve on it cuts its
// footprint out of the walkable area while enabled and gives it back when disabled.
// Rules: the shape is taken when the component is enabled (disable and enable to change it);
// position and yaw follow the object every frame; the object's scale is not applied.
#pragma once

#include "engine/nav/nav_types.h"
#include "engine/scene/component.h"

namespace engine {

class NavWorld;

class NavMeshObstacle : public Component {
public:
    NavObstacleShape shape = NavObstacleShape::Capsule;
    glm::vec3 center{0.0f, 1.0f, 0.0f};  // in the object's frame, metres
    float radius = 0.5f;                 // capsule
    float height = 2.0f;                 // capsule
    glm::vec3 size{1.0f};                // box, full size
    bool carve = false;

    bool IsActiveOnNavMesh() const;  // has an obstacle in the current level's navigation

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavSystem;
    void Attach();  // makes its agent/obstacle on the current navigation if it has none
    void Follow();
    NavObstacleDef Def() const;

    NavWorld* world_ = nullptr;
    NavObstacleId id_;
};

}  // namespace engine
