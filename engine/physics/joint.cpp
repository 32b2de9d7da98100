// Joints: made once both bodies exist, remade when either body is.
#include "engine/physics/joint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/pose_compare.h"
#include "engine/physics/rigidbody.h"

namespace engine {

// Passing null ties the joint to the world, and the connected anchor is then read as a world
// position.
void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    Remake();
}

void Joint::SetAnchor(const glm::vec3& anchor) {
    if (!physics::IsFiniteVec(anchor)) {
        EngineLogWarning("Joint on '" + gameObject().name() + "': anchor not finite; kept");
        return;
    }
    anchor_ = anchor;
    Remake();
}

// The physics world holds the computed anchor at the body's scale, so it is divided by lossyScale
// to undo the multiplication in SyncToWorld: 2 at a scale of 2 reads back as 1.
glm::vec3 Joint::connectedAnchor() const {
    const PhysicsSystem* system = PhysicsSystem::Current();
    if (!autoConfigure_ || system == nullptr || !system->world().IsValid(id_)) {
        return connectedAnchor_;
    }
    const glm::vec3 a = system->world().JointConnectedAnchor(id_);
    const Rigidbody* other = connectedBody_.Get();
    return other != nullptr ? a / other->transform().lossyScale() : a;
}

void Joint::SetConnectedAnchor(const glm::vec3& anchor) {
    if (!physics::IsFiniteVec(anchor)) {
        EngineLogWarning("Joint on '" + gameObject().name() +
                         "': connectedAnchor not finite; kept");
        return;
    }
    // Stored even while auto-configuring, but CreateJoint then computes its own value, so this one
    // takes effect once auto-configuration is off.
    connectedAnchor_ = anchor;
    Remake();
}

// Turning this off goes back to the stored connectedAnchor_, not to the last computed value.
void Joint::SetAutoConfigureConnectedAnchor(bool autoConfigure) {
    autoConfigure_ = autoConfigure;
    Remake();
}

void Joint::SetAxis(const glm::vec3& axis) {
    // The test is on squared length, so axes shorter than 1e-6 are refused. Longer ones are stored
    // as given and normalized when the joint's frames are built.
    if (!physics::IsFiniteVec(axis) || glm::dot(axis, axis) < 1e-12f) {
        EngineLogWarning("Joint on '" + gameObject().name() + "': axis must be non-zero; kept");
        return;
    }
    axis_ = axis;
    Remake();
}

void Joint::OnEnable() {
    PhysicsSystem* system = PhysicsSystem::Current();
    if (system == nullptr) {
        EngineLogWarning("Joint on '" + gameObject().name() +
                         "': the World has no PhysicsSystem; it is not simulated");
        return;
    }
    system->Register(*this);
    SyncToWorld(*system);
}

// A negative registryIndex means the joint is not registered, so there is nothing to undo.
// DestroyJoint ignores an id with no live joint, which covers a joint still waiting for its
// bodies.
void Joint::OnDisable() {
    PhysicsSystem* system = PhysicsSystem::Current();
    if (system == nullptr || registryIndex < 0) {
        return;
    }
    system->world().DestroyJoint(id_);
    id_ = {};
    system->Unregister(*this);
}

// Setters called before the component is registered just store their values; OnEnable builds the
// joint from them later.
void Joint::Remake() {
    PhysicsSystem* system = PhysicsSystem::Current();
    if (system == nullptr || registryIndex < 0) {
        return;
    }
    system->world().DestroyJoint(id_);
    // Clearing the id forces a rebuild. SyncToWorld compares only the bodies, so it would not
    // notice a changed anchor, axis or limit.
    id_ = {};
    SyncToWorld(*system);
}

// Can be called repeatedly: it returns at once while the joint is live and both body ids match
// those it was made with. A remade body has a new id, which makes the joint stale.
void Joint::SyncToWorld(PhysicsSystem& system) {
    physics::PhysicsWorld& world = system.world();
    const Rigidbody* own = GetComponent<Rigidbody>();
    const Rigidbody* other = connectedBody_.Get();
    const physics::BodyId a = own != nullptr ? own->id() : physics::BodyId{};
    const physics::BodyId b = other != nullptr ? other->id() : physics::BodyId{};
    // No connected body is fine, but one that is set and has no physics body yet means waiting.
    const bool ready = !a.IsNull() && (other == nullptr || !b.IsNull());
    if (world.IsValid(id_) && ready && madeWith_[0] == a && madeWith_[1] == b) {
        return;
    }
    // A stale joint goes even when no new one can be made yet.
    world.DestroyJoint(id_);
    id_ = {};
    if (!ready) {
        return;
    }
    physics::JointDef def;
    FillDef(def);
    def.body = a;
    def.connectedBody = b;
    // Bodies have no scale: anchors go into their frames at the Transforms' scale.
    def.anchor = anchor_ * own->transform().lossyScale();
    // Without a connected body the anchor is a world position and takes no scale. With one, 0.5 at
    // a scale of 2 becomes 1.
    def.connectedAnchor =
        other != nullptr ? connectedAnchor_ * other->transform().lossyScale() : connectedAnchor_;
    def.axis = axis_;
    def.autoConfigureConnectedAnchor = autoConfigure_;
    // If CreateJoint refuses, the id stays null and the next call tries again, whatever madeWith_
    // holds.
    id_ = world.CreateJoint(def);
    madeWith_[0] = a;
    madeWith_[1] = b;
}

// --- Hinge ---

void HingeJoint::SetUseLimits(bool useLimits) {
    useLimits_ = useLimits;
    Remake();
}

void HingeJoint::SetLimits(float minDegrees, float maxDegrees) {
    if (!std::isfinite(minDegrees) || !std::isfinite(maxDegrees) || minDegrees > maxDegrees) {
        EngineLogWarning("HingeJoint on '" + gameObject().name() +
                         "': limits need min <= max; kept the old ones");
        return;
    }
    // Clamping after the order check keeps min <= max: -270..90 becomes -180..90. The values are
    // kept while limits are off and apply once they are switched on.
    min_ = std::clamp(minDegrees, -180.0f, 180.0f);
    max_ = std::clamp(maxDegrees, -180.0f, 180.0f);
    Remake();
}

// The full -180..180 range is how CreateJoint recognises a hinge that turns freely.
void HingeJoint::FillDef(physics::JointDef& def) const {
    def.type = physics::JointType::Hinge;
    def.lowAngle = useLimits_ ? min_ : -180.0f;
    def.highAngle = useLimits_ ? max_ : 180.0f;
}

// --- Character ---

void CharacterJoint::SetSwingAxis(const glm::vec3& axis) {
    // The swing axis need not be perpendicular to the twist axis; only its perpendicular part is
    // used when the frames are built.
    if (!physics::IsFiniteVec(axis) || glm::dot(axis, axis) < 1e-12f) {
        EngineLogWarning("CharacterJoint on '" + gameObject().name() +
                         "': swing axis must be non-zero; kept");
        return;
    }
    swingAxis_ = axis;
    Remake();
}

// CreateJoint applies the larger magnitude both ways, so -20..70 acts as 70 degrees to either
// side.
void CharacterJoint::SetTwistLimits(float lowDegrees, float highDegrees) {
    if (!std::isfinite(lowDegrees) || !std::isfinite(highDegrees) || lowDegrees > highDegrees) {
        EngineLogWarning("CharacterJoint on '" + gameObject().name() +
                         "': twist limits need low <= high; kept the old ones");
        return;
    }
    lowTwist_ = std::clamp(lowDegrees, -180.0f, 180.0f);
    highTwist_ = std::clamp(highDegrees, -180.0f, 180.0f);
    Remake();
}

void CharacterJoint::SetSwingLimit(float degrees) {
    if (!std::isfinite(degrees)) {
        EngineLogWarning("CharacterJoint on '" + gameObject().name() +
                         "': swing limit not finite; kept");
        return;
    }
    // Out-of-range values are pulled in, not refused: -10 becomes 0 and 200 becomes 180.
    swing_ = std::clamp(degrees, 0.0f, 180.0f);
    Remake();
}

void CharacterJoint::FillDef(physics::JointDef& def) const {
    def.type = physics::JointType::Character;
    def.swingAxis = swingAxis_;
    def.lowAngle = lowTwist_;
    def.highAngle = highTwist_;
    def.swingLimit = swing_;
}

}  // namespace engine
