// Joints: hinge, character (cone-twist) and fixed constraints between two bodies or a body and
// the world, with anchors kept in the bodies' own frames.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/world_internal.h"

namespace engine::physics {

namespace {

// A rotation whose column `primary` is the given axis (0 = x, 2 = z).
btMatrix3x3 BasisAlong(glm::vec3 axis, glm::vec3 hint, int primary) {
    // An axis too short to normalize falls back to x.
    glm::vec3 a = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(1, 0, 0);
    // Takes out the part of the hint that lies along the axis: for axis (1, 0, 0), hint (1, 1, 0)
    // leaves (0, 1, 0).
    glm::vec3 h = hint - a * glm::dot(hint, a);
    if (glm::length(h) < 1e-4f) {
        // The hint was parallel to the axis, so another direction is picked. Switching to y when
        // the axis is close to x keeps the remainder long enough to normalize.
        h = std::abs(a.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        h -= a * glm::dot(h, a);
    }
    h = glm::normalize(h);
    glm::vec3 third = glm::cross(a, h);
    glm::vec3 x, y, z;
    if (primary == 0) {
        x = a, y = h, z = third;
    } else {
        // Both branches give a right-handed set of axes; a mirrored one would not be a rotation.
        z = a, x = h, y = glm::cross(z, x);
    }
    // Bullet's constructor takes the values row by row, so writing x.x, y.x, z.x first makes the
    // axes the columns.
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

// A null id yields identity, so the world acts as a connected body sitting at the origin.
btTransform BodyTransform(PhysicsWorld::Impl& impl, BodyId id) {
    const Body* b = impl.bodies.Get(id);
    return b != nullptr ? ToBt(impl.BodyPoseOf(*b)) : btTransform::getIdentity();
}

// Bullet constraints need two rigid bodies; its shared immovable one stands in for the world.
btRigidBody& RigidOf(PhysicsWorld::Impl& impl, BodyId id) {
    Body* b = impl.bodies.Get(id);
    return b != nullptr ? *b->rb : btTypedConstraint::getFixedBody();
}

// The offset leads from the Bullet body's frame to our body's frame, so Frames applies its inverse
// to anchors.
btTransform OffsetOf(PhysicsWorld::Impl& impl, BodyId id) {
    const Body* b = impl.bodies.Get(id);
    return b != nullptr ? b->offset : btTransform::getIdentity();
}

// Frames in each rigid body's own frame: A from the anchor and axes, B chosen so that the
// joint holds the two bodies as they stand, placed at the connected anchor.
void Frames(PhysicsWorld::Impl& impl, const Joint& j, btTransform* frameA, btTransform* frameB) {
    // Bullet hinges turn about their frame's z axis, while cone-twist joints twist about x.
    int primary = j.type == JointType::Hinge ? 2 : 0;
    btTransform inBodyA(BasisAlong(j.axis, j.swingAxis, primary), ToBt(j.anchor));
    *frameA = OffsetOf(impl, j.body).inverse() * inBodyA;
    btTransform worldA = BodyTransform(impl, j.body) * inBodyA;
    btTransform bodyB = BodyTransform(impl, j.connectedBody);
    // The transpose inverts a rotation, so both frames share one world orientation and the current
    // pose becomes the joint's zero angle. The positions may still differ when the connected
    // anchor was set by hand.
    btTransform inBodyB(bodyB.getBasis().transpose() * worldA.getBasis(), ToBt(j.connectedAnchor));
    *frameB = OffsetOf(impl, j.connectedBody).inverse() * inBodyB;
}

// With the body at (0, 5, 0) and an anchor of (0, -1, 0), the world point is (0, 4, 0). An
// unrotated connected body at (0, 3, 0) then gets (0, 1, 0).
glm::vec3 AutoConnectedAnchor(PhysicsWorld::Impl& impl, const Joint& j) {
    btVector3 world = BodyTransform(impl, j.body)(ToBt(j.anchor));
    return ToGlm(BodyTransform(impl, j.connectedBody).invXform(world));
}

}  // namespace

// Frame B is worked out again from the current poses, so moving an anchor also resets the zero
// angle to how the bodies stand now. Limits are left alone.
void PhysicsWorld::Impl::UpdateJointFrames(Joint& j) {
    btTransform a, b;
    Frames(*this, j, &a, &b);
    switch (j.type) {
        case JointType::Hinge:
            static_cast<btHingeConstraint*>(j.constraint.get())->setFrames(a, b);
            break;
        case JointType::Character:
            static_cast<btConeTwistConstraint*>(j.constraint.get())->setFrames(a, b);
            break;
        case JointType::Fixed:
            static_cast<btFixedConstraint*>(j.constraint.get())->setFrames(a, b);
            break;
    }
    // A sleeping body would not respond to the new frames.
    RigidOf(*this, j.body).activate(true);
}

JointId PhysicsWorld::CreateJoint(const JointDef& def) {
    // A null connectedBody is allowed and means the world, but an id that is set must name a live
    // body.
    if (impl_->bodies.Get(def.body) == nullptr ||
        (!def.connectedBody.IsNull() && impl_->bodies.Get(def.connectedBody) == nullptr) ||
        def.body == def.connectedBody) {
        EngineLogWarning(
            "physics: CreateJoint: body or connectedBody is not a live, distinct body");
        return {};
    }
    if (!IsFinite(def.anchor) || !IsFinite(def.connectedAnchor) || !IsFinite(def.axis) ||
        !IsFinite(def.swingAxis)) {
        EngineLogWarning("physics: CreateJoint: non-finite anchor or axis; no joint made");
        return {};
    }
    Joint j;
    j.type = def.type;
    j.body = def.body;
    j.connectedBody = def.connectedBody;
    j.anchor = def.anchor;
    j.axis = def.axis;
    j.swingAxis = def.swingAxis;
    j.autoConfigure = def.autoConfigureConnectedAnchor;
    // Reads the body ids and anchor from j, so those are filled in first.
    j.connectedAnchor = j.autoConfigure ? AutoConnectedAnchor(*impl_, j) : def.connectedAnchor;
    btTransform a, b;
    Frames(*impl_, j, &a, &b);
    // The constraint keeps references to both rigid bodies, so they must outlive it.
    btRigidBody& ra = RigidOf(*impl_, j.body);
    btRigidBody& rb = RigidOf(*impl_, j.connectedBody);
    float low = glm::radians(def.lowAngle), high = glm::radians(def.highAngle);
    switch (def.type) {
        case JointType::Hinge: {
            auto hinge = std::make_unique<btHingeConstraint>(ra, rb, a, b);
            // A full range skips setLimit and leaves the hinge free to turn round and round.
            if (def.lowAngle > -180.0f || def.highAngle < 180.0f)
                hinge->setLimit(low, high);
            j.constraint = std::move(hinge);
            break;
        }
        case JointType::Character: {
            auto cone = std::make_unique<btConeTwistConstraint>(ra, rb, a, b);
            // The cone-twist limit is symmetric, so the larger magnitude is used: -20..70 gives 70
            // degrees each way. Swing likewise uses one limit for both directions.
            float twist = std::max(std::abs(low), std::abs(high));
            cone->setLimit(glm::radians(def.swingLimit), glm::radians(def.swingLimit),
                           std::min(twist, glm::pi<float>()));
            j.constraint = std::move(cone);
            break;
        }
        case JointType::Fixed:
            j.constraint = std::make_unique<btFixedConstraint>(ra, rb, a, b);
            break;
    }
    // Jointed bodies do not collide with each other.
    impl_->world.addConstraint(j.constraint.get(), true);
    // Moving j passes on the pointer without relocating the constraint, so the pointer held by the
    // Bullet world still fits.
    return impl_->joints.Add<JointId>(std::move(j));
}

void PhysicsWorld::DestroyJoint(JointId id) {
    Joint* j = impl_->joints.Get(id);
    if (j == nullptr)
        return;
    // The Bullet world holds a raw pointer, so the constraint is taken out before its record is
    // removed. Waking the body lets it fall if the joint was holding it up.
    impl_->world.removeConstraint(j->constraint.get());
    RigidOf(*impl_, j->body).activate(true);
    impl_->joints.Remove(id);
}

bool PhysicsWorld::IsValid(JointId id) const {
    return impl_->joints.Get(id) != nullptr;
}

void PhysicsWorld::SetJointAnchor(JointId id, glm::vec3 anchor) {
    Joint* j = impl_->joints.Get(id);
    if (j == nullptr || !IsFinite(anchor))
        return;
    j->anchor = anchor;
    // The old connected anchor matched the old anchor point, so it is computed again from the
    // current poses.
    if (j->autoConfigure)
        j->connectedAnchor = AutoConnectedAnchor(*impl_, *j);
    impl_->UpdateJointFrames(*j);
}

glm::vec3 PhysicsWorld::JointAnchor(JointId id) const {
    const Joint* j = impl_->joints.Get(id);
    return j != nullptr ? j->anchor : glm::vec3(0.0f);
}

// The autoConfigure flag stays as it was, so while it is on, the next SetJointAnchor replaces this
// value.
void PhysicsWorld::SetJointConnectedAnchor(JointId id, glm::vec3 connectedAnchor) {
    Joint* j = impl_->joints.Get(id);
    if (j == nullptr || !IsFinite(connectedAnchor))
        return;
    j->connectedAnchor = connectedAnchor;
    impl_->UpdateJointFrames(*j);
}

// Given in the connected body's unscaled frame, or in world space without one; an unknown id gives
// zero.
glm::vec3 PhysicsWorld::JointConnectedAnchor(JointId id) const {
    const Joint* j = impl_->joints.Get(id);
    return j != nullptr ? j->connectedAnchor : glm::vec3(0.0f);
}

// Changes the flag alone; the frames stay put until an anchor is set.
void PhysicsWorld::SetJointAutoConfigureConnectedAnchor(JointId id, bool autoConfigure) {
    Joint* j = impl_->joints.Get(id);
    if (j != nullptr)
        j->autoConfigure = autoConfigure;
}

bool PhysicsWorld::JointAutoConfigureConnectedAnchor(JointId id) const {
    const Joint* j = impl_->joints.Get(id);
    return j != nullptr && j->autoConfigure;
}

}  // namespace engine::physics
