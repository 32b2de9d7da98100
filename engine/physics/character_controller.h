// CharacterController: a capsule collider moved by calls, not by forces. Move and SimpleMove
// sweep it through the world, slide it along walls and climb ledges up to stepOffset, then set
// the Transform's position. Other colliders and triggers see it as a Collider. The capsule is in
// the world while the component is enabled; to teleport, set the Transform's position (it is
// picked up at the next move or step) or call Teleport. Radius scales by the larger of the x
// and z scales, height by the y scale.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class CharacterController : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);  // metres, > 0
    float height() const { return height_; }
    void SetHeight(float height);  // end to end, metres (at least 2 radius)
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float metres);
    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees);  // 0..90
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float metres);

    // Horizontal speed (m/s, y ignored) over this frame's deltaTime, with gravity applied.
    // Returns whether it ended on the ground.
    bool SimpleMove(const glm::vec3& velocity);
    // A displacement in metres, without gravity. Returns whether it ended on the ground.
    bool Move(const glm::vec3& motion);
    // Places it without sweeping; clears the fall speed.
    void Teleport(const glm::vec3& position);
    bool isGrounded() const;
    // Of the last move, m/s.
    glm::vec3 velocity() const;
    physics::ControllerId controllerId() const { return controller_; }

    void SyncToWorld(PhysicsSystem& system) override;

protected:
    bool FillShape(physics::ColliderDef&, glm::vec3) const override { return false; }
    bool ResizeShape(physics::PhysicsWorld& world, glm::vec3 scale) const override;
    void AddToWorld(PhysicsSystem& system) override;
    void RemoveFromWorld(PhysicsSystem& system) override;

private:
    void Scaled(glm::vec3 scale, glm::vec3* centre, float* radius, float* height) const;
    // Teleports the capsule if the Transform was moved by hand since the last move.
    void FollowTransform(physics::PhysicsWorld& world);
    void WritePosition(physics::PhysicsWorld& world);

    physics::ControllerId controller_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float stepOffset_ = 0.3f;
    float slopeLimit_ = 45.0f;
    float skinWidth_ = 0.02f;
    glm::vec3 placed_{0.0f};  // where the capsule last put the Transform
};

}  // namespace engine
