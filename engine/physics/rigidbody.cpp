// Rigidbody: the body's life with its component, settings, forces, and the pose exchange
// with the Transform around each physics step.
#include "engine/physics/rigidbody.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/pose_compare.h"

namespace engine {
namespace {

// Gives null both when there is no PhysicsSystem and when this component has no body. The setters
// below store their value first and forward it only if this is non-null; EnsureBody applies the
// stored values once a body is made.
physics::PhysicsWorld* WorldOf(physics::BodyId id) {
    PhysicsSystem* system = PhysicsSystem::Current();
    return system != nullptr && !id.IsNull() ? &system->world() : nullptr;
}

}  // namespace

void Rigidbody::SetIsKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    if (physics::PhysicsWorld* w = WorldOf(id_)) {
        w->SetBodyType(id_, kinematic ? physics::BodyType::Kinematic : physics::BodyType::Dynamic);
    }
}

void Rigidbody::SetMass(float kg) {
    // Both tests are needed: NaN and positive infinity would each pass the comparison with zero.
    if (!std::isfinite(kg) || kg <= 0.0f) {
        EngineLogWarning("Rigidbody on '" + gameObject().name() + "': mass " + std::to_string(kg) +
                         " must be > 0; kept " + std::to_string(mass_));
        return;
    }
    mass_ = kg;
    if (physics::PhysicsWorld* w = WorldOf(id_)) {
        w->SetMass(id_, kg);
    }
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    if (physics::PhysicsWorld* w = WorldOf(id_)) {
        w->SetUseGravity(id_, useGravity);
    }
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (physics::PhysicsWorld* w = WorldOf(id_)) {
        w->SetFreezeRotation(id_, freeze);
    }
}

// Reads the simulation directly and keeps no copy, so a velocity set while there is no body is
// dropped, unlike mass or gravity.
glm::vec3 Rigidbody::velocity() const {
    physics::PhysicsWorld* w = WorldOf(id_);
    return w != nullptr ? w->LinearVelocity(id_) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (physics::PhysicsWorld* w = WorldOf(id_)) {
        w->SetLinearVelocity(id_, v);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    physics::PhysicsWorld* w = WorldOf(id_);
    return w != nullptr ? w->AngularVelocity(id_) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& v) {
    if (physics::PhysicsWorld* w = WorldOf(id_)) {
        w->SetAngularVelocity(id_, v);
    }
}

// Prefers the world's pose to the Transform's, so a hand-made Transform change doesn't show here
// before PushPose has handed it over.
glm::vec3 Rigidbody::position() const {
    physics::PhysicsWorld* w = WorldOf(id_);
    return w != nullptr ? w->BodyPose(id_).position : transform().position();
}

glm::quat Rigidbody::rotation() const {
    physics::PhysicsWorld* w = WorldOf(id_);
    return w != nullptr ? w->BodyPose(id_).rotation : transform().rotation();
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (physics::PhysicsWorld* w = WorldOf(id_)) {
        w->AddForce(id_, force, mode);
    }
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                                   ForceMode mode) {
    if (physics::PhysicsWorld* w = WorldOf(id_)) {
        w->AddForceAtPosition(id_, force, worldPoint, mode);
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (physics::PhysicsWorld* w = WorldOf(id_)) {
        w->AddTorque(id_, torque, mode);
    }
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    if (physics::PhysicsWorld* w = WorldOf(id_)) {
        w->AddExplosionForce(id_, force, position, radius, upwardsModifier, mode);
    }
}

void Rigidbody::Sleep() {
    if (physics::PhysicsWorld* w = WorldOf(id_)) {
        w->Sleep(id_);
    }
}

void Rigidbody::WakeUp() {
    if (physics::PhysicsWorld* w = WorldOf(id_)) {
        w->WakeUp(id_);
    }
}

bool Rigidbody::IsSleeping() const {
    physics::PhysicsWorld* w = WorldOf(id_);
    return w != nullptr && w->IsSleeping(id_);
}

// Only records the target; PushPose applies it. The first move since the last push takes its
// rotation from the Transform, and later calls keep what is already recorded, so MovePosition and
// MoveRotation combine in either order. Two MovePosition calls before one push leave just the
// second.
void Rigidbody::MovePosition(const glm::vec3& position) {
    if (!hasMove_) {
        move_.rotation = transform().rotation();
    }
    move_.position = position;
    hasMove_ = true;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    // Fills in the position only when no move is waiting; otherwise an earlier MovePosition would
    // be overwritten by the Transform's old position.
    if (!hasMove_) {
        move_.position = transform().position();
    }
    move_.rotation = glm::normalize(rotation);
    hasMove_ = true;
}

// Can be called repeatedly: it does nothing once a body exists. It also declines while the
// component is inactive, being destroyed or inside OnDisable.
void Rigidbody::EnsureBody() {
    PhysicsSystem* system = PhysicsSystem::Current();
    if (!id_.IsNull() || leaving_ || system == nullptr || !isActiveAndEnabled() ||
        gameObject().IsDestroyPending()) {
        return;
    }
    physics::BodyDef def;
    def.type = isKinematic_ ? physics::BodyType::Kinematic : physics::BodyType::Dynamic;
    def.pose = {transform().position(), transform().rotation()};
    def.mass = mass_;
    def.linearDamping = drag_;
    def.useGravity = useGravity_;
    def.freezeRotation = freezeRotation_;
    def.owner = instanceId();
    id_ = system->world().CreateBody(def);
    // A refused body leaves id_ null and the component unregistered, so the other methods act as
    // if there were no body, and a later call tries again.
    if (id_.IsNull()) {
        EngineLogWarning("Rigidbody on '" + gameObject().name() +
                         "': refused by the physics world (see above); it is not simulated");
        return;
    }
    // Records the starting pose as already pushed, so the first PushPose doesn't treat an unmoved
    // Transform as a teleport.
    pushedPose_ = def.pose;
    system->Register(*this);
}

void Rigidbody::OnEnable() {
    PhysicsSystem* system = PhysicsSystem::Current();
    if (system == nullptr) {
        EngineLogWarning("Rigidbody on '" + gameObject().name() +
                         "': the World has no PhysicsSystem; it is not simulated");
        return;
    }
    // The body has to exist before the rebuild, because RebuildColliders looks at id_ to decide
    // which colliders are out of date. Those that entered the world earlier without this body are
    // then made again.
    EnsureBody();
    RebuildColliders(*system);
}

void Rigidbody::OnDisable() {
    PhysicsSystem* system = PhysicsSystem::Current();
    if (system == nullptr || id_.IsNull()) {
        return;
    }
    // The body goes first, so the colliders rebuilt below come back standalone.
    leaving_ = true;
    system->world().DestroyBody(id_);
    // Cleared before RebuildColliders, which takes a null id_ to mean that still attached
    // colliders are stale.
    id_ = {};
    // Drops a waiting move, so it isn't applied if the component is enabled again later.
    hasMove_ = false;
    system->Unregister(*this);
    RebuildColliders(*system);
    leaving_ = false;
}

// Colliders whose body this is, but which are in the world without it or with it gone.
void Rigidbody::RebuildColliders(PhysicsSystem& system) {
    // Gathered first and rebuilt afterwards, because a rebuild may change the system's list while
    // it is being walked. Refs are held so that each collider is looked up again just before use.
    std::vector<Ref<Collider>> stale;
    for (Collider* c : system.colliders()) {
        if (c->GetComponentInParent<Rigidbody>() != this) {
            continue;
        }
        const bool attached = !c->id().IsNull() && c->attachedRigidbody() == this;
        // Stale means the collider's attachment disagrees with whether a body exists. After
        // OnEnable that picks the unattached ones, after OnDisable those still attached. Colliders
        // not in the world are left alone.
        if (!c->id().IsNull() && attached != !id_.IsNull()) {
            stale.push_back(c);
        }
    }
    for (const Ref<Collider>& c : stale) {
        if (Collider* collider = c.Get()) {
            collider->Rebuild();
        }
    }
}

// First half of the exchange around a step. pushedPose_ holds what the Transform read after the
// last push or pull, and only a difference from it reaches the world.
void Rigidbody::PushPose(PhysicsSystem& system) {
    if (id_.IsNull()) {
        return;
    }
    Transform& t = transform();
    physics::Pose target;
    // A recorded move wins over the Transform and is used once. It is a whole pose, so a hand edit
    // made to the Transform after the move was recorded is overwritten.
    if (hasMove_) {
        hasMove_ = false;
        target = move_;
        t.SetPositionAndRotation(target.position, target.rotation);
    } else {
        target = {t.position(), t.rotation()};
    }
    // Without this, each step would set the pose of an untouched dynamic body again, as though it
    // had been teleported.
    if (physics::SamePose(target, pushedPose_)) {
        return;
    }
    system.world().SetBodyPose(id_, target);
    // Stores what the Transform returns instead of target, since the next comparison reads the
    // Transform and a parent's frame may have rounded the values.
    pushedPose_ = {t.position(), t.rotation()};
}

void Rigidbody::PullPose(PhysicsSystem& system) {
    // A kinematic body is led by its Transform, so nothing is copied back, and a sleeping one is
    // skipped to leave its Transform untouched.
    if (id_.IsNull() || isKinematic_ || system.world().IsSleeping(id_)) {
        return;
    }
    const physics::Pose pose = system.world().BodyPose(id_);
    Transform& t = transform();
    t.SetPositionAndRotation(pose.position, pose.rotation);
    // Read back: a parent's frame may round, and that must not count as a teleport.
    pushedPose_ = {t.position(), t.rotation()};
}

}  // namespace engine
