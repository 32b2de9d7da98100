// Collider: entering and leaving the physics world, and following the Transform.
#include "engine/physics/collider.h"

#include <string>

#include "engine/core/log.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/pose_compare.h"
#include "engine/physics/rigidbody.h"

namespace engine {

// Keeps one shape in the physics world in step with its component. Enabling registers the
// component and creates the world object; disabling queues exits, destroys the object, unregisters
// and flushes. A null id_ means there is no world object, and a negative registryIndex means the
// component is not registered, so methods test one or the other first. Syncing compares the scale,
// layer and pose with the pushed values and sends what differs. A change the shape cannot take in
// place removes the world object and makes another.
void Collider::SetIsTrigger(bool isTrigger) {
    if (isTrigger_ == isTrigger) {
        return;
    }
    isTrigger_ = isTrigger;
    PhysicsSystem* system = PhysicsSystem::Current();
    if (system != nullptr && !id_.IsNull()) {
        system->world().SetColliderTrigger(id_, isTrigger);
        // The setter returns nothing, so the result is read back. The world refuses only a change
        // to solid, which is why putting the flag back to true matches what it kept.
        if (system->world().IsColliderTrigger(id_) != isTrigger) {
            EngineLogWarning("Collider on '" + gameObject().name() +
                             "': its body already has a solid collider; it stays a trigger");
            isTrigger_ = true;
        }
    }
}

void Collider::SetCenter(const glm::vec3& center) {
    if (!physics::IsFiniteVec(center)) {
        LogBadShape("center is not finite; kept the old one");
        return;
    }
    center_ = center;
    ShapeChanged();
}

physics::Bounds Collider::bounds() const {
    const PhysicsSystem* system = PhysicsSystem::Current();
    if (system == nullptr || id_.IsNull()) {
        const glm::vec3 p = transform().position();
        return {p, p};
    }
    return system->world().ColliderBounds(id_);
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& point) const {
    const PhysicsSystem* system = PhysicsSystem::Current();
    if (system == nullptr || id_.IsNull()) {
        return point;
    }
    return system->world().ClosestPoint(id_, point);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!id_.IsNull()) {
        return body_.Get();
    }
    // Once in the world the answer is the body the shape was created with; before that it is
    // looked up in the hierarchy.
    return GetComponentInParent<Rigidbody>();
}

void Collider::OnEnable() {
    PhysicsSystem* system = PhysicsSystem::Current();
    if (system == nullptr) {
        EngineLogWarning("Collider on '" + gameObject().name() +
                         "': the World has no PhysicsSystem; it is not simulated");
        return;
    }
    // Registering comes first, so a collider whose shape is refused is still on the list and a
    // later valid setter can bring it in through Rebuild.
    system->Register(*this);
    AddToWorld(*system);
}

void Collider::OnDisable() {
    PhysicsSystem* system = PhysicsSystem::Current();
    if (system == nullptr || registryIndex < 0) {
        return;
    }
    RemoveFromWorld(*system);
    system->Unregister(*this);
    system->FlushTriggerEvents();
}

void Collider::Rebuild() {
    PhysicsSystem* system = PhysicsSystem::Current();
    if (system == nullptr || registryIndex < 0) {
        return;
    }
    RemoveFromWorld(*system);
    if (isActiveAndEnabled() && !gameObject().IsDestroyPending()) {
        AddToWorld(*system);
    }
    system->FlushTriggerEvents();
}

void Collider::ShapeChanged() {
    PhysicsSystem* system = PhysicsSystem::Current();
    if (system == nullptr || registryIndex < 0) {
        return;
    }
    // Uses the last pushed scale, not the Transform's current one; a scale change still waiting is
    // noticed by the next SyncToWorld.
    if (!id_.IsNull() && ResizeShape(system->world(), pushedScale_)) {
        return;
    }
    Rebuild();
}

void Collider::LogBadShape(const char* what) const {
    if (!IsEngineLogEnabled()) {
        return;  // a shrinking piece says this every frame: build no text nobody reads
    }
    EngineLogWarning("Collider on '" + gameObject().name() + "': " + what);
}

physics::Pose Collider::LocalPoseOnBody(const Rigidbody& body) const {
    if (&body.gameObject() == &gameObject()) {
        return {};
    }
    const Transform& b = body.transform();
    // The conjugate is the inverse only for a unit quaternion. With the body at (10,0,0) turned 90
    // degrees about Y, a collider at (10,0,-2) gets the local offset (2,0,0). The offset is not
    // divided by scale, because poses carry none.
    const glm::quat inverse = glm::conjugate(b.rotation());
    return {inverse * (transform().position() - b.position()),
            glm::normalize(inverse * transform().rotation())};
}

void Collider::AddToWorld(PhysicsSystem& system) {
    Rigidbody* body = GetComponentInParent<Rigidbody>();
    if (body != nullptr) {
        // The body may not have its world object yet, so it is made now. If that gives no id, the
        // collider goes in alone at its world pose.
        body->EnsureBody();
        if (body->id().IsNull()) {
            body = nullptr;
        }
    }
    const Transform& t = transform();
    const glm::vec3 scale = t.lossyScale();
    physics::ColliderDef def;
    def.centre = center_ * scale;
    if (!FillShape(def, scale)) {
        return;
    }
    def.isTrigger = isTrigger_;
    def.layer = gameObject().layer();
    def.owner = instanceId();
    def.body = body != nullptr ? body->id() : physics::BodyId{};
    def.pose = body != nullptr ? LocalPoseOnBody(*body) : physics::Pose{t.position(), t.rotation()};
    id_ = system.world().CreateCollider(def);
    if (id_.IsNull()) {
        LogBadShape("refused by the physics world (see above); it is not simulated");
        return;
    }
    // Stored only after success, with exactly the values in the definition, so the next sync finds
    // nothing to push.
    body_ = body;
    bodyId_ = def.body;
    pushedPose_ = def.pose;
    pushedScale_ = scale;
    pushedLayer_ = def.layer;
}

void Collider::RemoveFromWorld(PhysicsSystem& system) {
    if (id_.IsNull()) {
        return;
    }
    // Must come before DestroyCollider and the clearing of id_, while the handle still names a
    // live collider.
    system.QueueExits(id_, *this);
    system.world().DestroyCollider(id_);
    id_ = {};
    body_.Reset();
    bodyId_ = {};
}

void Collider::SyncToWorld(PhysicsSystem& system) {
    if (id_.IsNull()) {
        return;
    }
    physics::PhysicsWorld& world = system.world();
    const Transform& t = transform();
    const glm::vec3 scale = t.lossyScale();
    if (scale != pushedScale_) {
        pushedScale_ = scale;
        if (!ResizeShape(world, scale)) {
            RemoveFromWorld(system);
            AddToWorld(system);
            // AddToWorld has just pushed the layer and pose too, or has left id_ null, so nothing
            // remains to compare.
            return;
        }
    }
    const int layer = gameObject().layer();
    if (layer != pushedLayer_) {
        world.SetColliderLayer(id_, layer);
        pushedLayer_ = layer;
    }
    const Rigidbody* body = body_.Get();
    if (body != nullptr && &body->gameObject() == &gameObject()) {
        return;  // rides its body at the identity
    }
    // Under a body the pose is relative, so a child that only rides along compares equal and sends
    // nothing.
    const physics::Pose pose =
        body != nullptr ? LocalPoseOnBody(*body) : physics::Pose{t.position(), t.rotation()};
    if (!physics::SamePose(pose, pushedPose_)) {
        world.SetColliderPose(id_, pose);
        pushedPose_ = pose;
    }
}

}  // namespace engine
