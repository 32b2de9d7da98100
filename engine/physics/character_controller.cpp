// CharacterController: the component over the world's capsule mover.
#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/physics_system.h"

namespace engine {
namespace {

bool Positive(float f) {
    // NaN and infinity fail the first test, zero and negative values the second.
    return std::isfinite(f) && f > 0.0f;
}

// Gives null when there is no physics system or the mover was not created. The setters still store
// their value then, and AddToWorld picks it up later.
physics::PhysicsWorld* WorldOf(physics::ControllerId id) {
    PhysicsSystem* system = PhysicsSystem::Current();
    return system != nullptr && !id.IsNull() ? &system->world() : nullptr;
}

}  // namespace

void CharacterController::SetRadius(float radius) {
    if (!Positive(radius)) {
        LogBadShape("CharacterController radius must be positive; kept the old radius");
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    if (!Positive(height)) {
        LogBadShape("CharacterController height must be positive; kept the old height");
        return;
    }
    height_ = height;
    ShapeChanged();
}

void CharacterController::SetStepOffset(float metres) {
    if (!std::isfinite(metres) || metres < 0.0f) {
        LogBadShape("CharacterController stepOffset must be >= 0; kept the old one");
        return;
    }
    stepOffset_ = metres;
    if (physics::PhysicsWorld* w = WorldOf(controller_)) {
        w->SetStepOffset(controller_, metres);
    }
}

void CharacterController::SetSlopeLimit(float degrees) {
    if (!std::isfinite(degrees)) {
        LogBadShape("CharacterController slopeLimit is not finite; kept the old one");
        return;
    }
    // Finite values are clamped instead of refused: 120 becomes 90.
    slopeLimit_ = std::clamp(degrees, 0.0f, 90.0f);
    Rebuild();  // the mover takes it at creation only
}

void CharacterController::SetSkinWidth(float metres) {
    if (!Positive(metres)) {
        LogBadShape("CharacterController skinWidth must be positive; kept the old one");
        return;
    }
    skinWidth_ = metres;
    Rebuild();
}

// Turns the local capsule into world size. The radius follows the larger horizontal scale and the
// height is at least two radii: radius 0.5 and height 2 at scale (3, 1, 1) give 1.5 and 3. A
// negative scale mirrors the centre but not the sizes.
void CharacterController::Scaled(glm::vec3 scale, glm::vec3* centre, float* radius,
                                 float* height) const {
    const glm::vec3 s = glm::abs(scale);
    *centre = center_ * scale;
    *radius = radius_ * std::max(s.x, s.z);
    *height = std::max(height_ * s.y, 2.0f * *radius);
}

// Creates the mover from the stored settings and records the position, scale and layer it was
// given, which SyncToWorld later compares against. On failure controller_ stays null, and the
// other calls then skip the world.
void CharacterController::AddToWorld(PhysicsSystem& system) {
    physics::ControllerDef def;
    const glm::vec3 scale = transform().lossyScale();
    Scaled(scale, &def.centre, &def.radius, &def.height);
    if (!Positive(def.radius)) {
        LogBadShape("CharacterController radius times scale is zero; it is not simulated");
        return;
    }
    def.position = transform().position();
    def.stepOffset = stepOffset_;
    def.slopeLimit = slopeLimit_;
    def.skinWidth = skinWidth_;
    def.layer = gameObject().layer();
    def.owner = instanceId();
    physics::PhysicsWorld& world = system.world();
    controller_ = world.CreateController(def);
    if (controller_.IsNull()) {
        LogBadShape("refused by the physics world (see above); it is not simulated");
        return;
    }
    id_ = world.ControllerCollider(controller_);
    placed_ = def.position;
    pushedScale_ = scale;
    pushedLayer_ = def.layer;
}

void CharacterController::RemoveFromWorld(PhysicsSystem& system) {
    if (controller_.IsNull()) {
        return;
    }
    // Exits are queued while the mover and its collider id still exist; both ids are cleared only
    // after that.
    system.QueueExits(id_, *this);
    system.world().DestroyController(controller_);
    controller_ = {};
    id_ = {};
}

bool CharacterController::ResizeShape(physics::PhysicsWorld& world, glm::vec3 scale) const {
    glm::vec3 centre;
    float radius = 0.0f, height = 0.0f;
    Scaled(scale, &centre, &radius, &height);
    return world.SetControllerShape(controller_, centre, radius, height);
}

// Pushes only what differs from the last recorded values, so an unchanged controller costs a few
// comparisons.
void CharacterController::SyncToWorld(PhysicsSystem& system) {
    if (controller_.IsNull()) {
        return;
    }
    physics::PhysicsWorld& world = system.world();
    FollowTransform(world);
    const glm::vec3 scale = transform().lossyScale();
    if (scale != pushedScale_) {
        // Recorded before the resize is tried, so a refused scale is logged once and not on each
        // sync.
        pushedScale_ = scale;
        if (!ResizeShape(world, scale)) {
            LogBadShape("CharacterController scaled to a degenerate capsule; kept the old size");
        }
    }
    const int layer = gameObject().layer();
    if (layer != pushedLayer_) {
        world.SetColliderLayer(id_, layer);
        pushedLayer_ = layer;
    }
}

// placed_ is the position on which the transform and the mover last agreed. A transform that
// differs was moved by other code, and the mover jumps there without colliding on the way.
void CharacterController::FollowTransform(physics::PhysicsWorld& world) {
    const glm::vec3 p = transform().position();
    if (p != placed_) {
        world.Teleport(controller_, p);
        placed_ = p;
    }
}

void CharacterController::WritePosition(physics::PhysicsWorld& world) {
    Transform& t = transform();
    t.SetPosition(world.ControllerPosition(controller_));
    // Read back from the transform instead of reusing the mover's value, since conversion through
    // a parent can round it. FollowTransform compares exactly and would otherwise see a false
    // move.
    placed_ = t.position();
}

bool CharacterController::SimpleMove(const glm::vec3& velocity) {
    physics::PhysicsWorld* w = WorldOf(controller_);
    if (w == nullptr) {
        return false;
    }
    // Outside moves are taken over first; otherwise WritePosition would overwrite them with a
    // result computed from the old place.
    FollowTransform(*w);
    const bool grounded = w->SimpleMove(controller_, velocity, Time::deltaTime());
    WritePosition(*w);
    return grounded;
}

// Takes a displacement for this call, whereas SimpleMove takes a velocity and supplies the frame
// time. Without a mover the transform stays put and the result is false.
bool CharacterController::Move(const glm::vec3& motion) {
    physics::PhysicsWorld* w = WorldOf(controller_);
    if (w == nullptr) {
        return false;
    }
    FollowTransform(*w);
    const bool grounded = w->Move(controller_, motion);
    WritePosition(*w);
    return grounded;
}

void CharacterController::Teleport(const glm::vec3& position) {
    // The transform moves even without a mover, and AddToWorld later starts from there.
    transform().SetPosition(position);
    if (physics::PhysicsWorld* w = WorldOf(controller_)) {
        w->Teleport(controller_, position);
        // Recording the new place keeps the next FollowTransform from teleporting a second time.
        placed_ = transform().position();
    }
}

bool CharacterController::isGrounded() const {
    physics::PhysicsWorld* w = WorldOf(controller_);
    return w != nullptr && w->IsGrounded(controller_);
}

glm::vec3 CharacterController::velocity() const {
    physics::PhysicsWorld* w = WorldOf(controller_);
    return w != nullptr ? w->ControllerVelocity(controller_) : glm::vec3(0.0f);
}

}  // namespace engine
