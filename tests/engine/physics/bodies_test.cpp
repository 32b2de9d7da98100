/*
 * Checks how rigid bodies answer forces, explosions, sleep, type switches and joints. Each test
 * builds its own world, creates a body, attaches a box to it by handle, applies the effect and
 * reads velocity or pose back. Effects in the Force and Acceleration modes need a step before they
 * show as speed, while several velocity changes are read back with no step at all. Kinematic
 * bodies serve as the contrast, since neither forces nor gravity may move them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "physics_fixture.h"

using namespace physics_test;

// The four modes differ in whether mass and step time count. With mass 2 and a 0.02 s step, Force
// 100 gives 100 / 2 * 0.02 = 1 m/s, Acceleration 100 gives 2 m/s, Impulse 10 gives 5 m/s and
// VelocityChange 10 gives 10 m/s.
TEST(PhysicsBodies, ForceModesChangeVelocityAsDocumented) {
    PhysicsWorld w({0, 0, 0});
    struct Case {
        ForceMode mode;
        glm::vec3 value;
        float mass;
        float expectedSpeed;  // after one 0.02 s step
    } cases[] = {
        {ForceMode::Force, {100, 0, 0}, 2.0f, 100.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, {100, 0, 0}, 2.0f, 100.0f * 0.02f},
        {ForceMode::Impulse, {10, 0, 0}, 2.0f, 5.0f},
        {ForceMode::VelocityChange, {10, 0, 0}, 2.0f, 10.0f},
    };
    for (const Case& c : cases) {
        BodyId b = AddBody(w, {0, 0, 0}, BodyType::Dynamic, c.mass);
        ColliderId box = AddBox(w, {}, glm::vec3(1.0f), 0, false, b);
        w.AddForce(b, c.value, c.mode);
        w.Step(0.02f);
        EXPECT_NEAR(w.LinearVelocity(b).x, c.expectedSpeed, 1e-3f) << static_cast<int>(c.mode);
        // Each case starts at the origin, so the previous box has to go first, or the two would
        // overlap and push each other.
        w.DestroyCollider(box);
        w.DestroyBody(b);
    }
    BodyId kinematic = AddBody(w, {0, 0, 0}, BodyType::Kinematic);
    // Had the kinematic body taken this change, one step would have moved it 0.2 m; its position
    // must stay exactly zero.
    w.AddForce(kinematic, {10, 0, 0}, ForceMode::VelocityChange);
    w.Step(0.02f);
    EXPECT_EQ(w.BodyPose(kinematic).position.x, 0.0f);
}

TEST(PhysicsBodies, ExplosionThrowsPiecesOutwardAndUpward) {
    PhysicsWorld w;
    AddFloor(w);
    glm::vec3 centre(0, 0.25f, 0);
    std::vector<BodyId> pieces;
    for (int i = 0; i < 8; ++i) {
        // Eight pieces stand 45 degrees apart on a circle of 1 m. Their centres at y = 0.25 put
        // the half-metre cubes exactly on the floor.
        float a = glm::radians(45.0f * i);
        BodyId b = AddBody(w, {std::cos(a) * 1.0f, 0.25f, std::sin(a) * 1.0f}, BodyType::Kinematic);
        AddBox(w, {}, glm::vec3(0.5f), 10, false, b);
        pieces.push_back(b);
    }
    BodyId far = AddBody(w, {15, 0.25f, 0}, BodyType::Dynamic);
    AddBox(w, {}, glm::vec3(0.5f), 10, false, far);
    // Pieces on layer 10 stop colliding with one another, so their speeds come from the blast and
    // not from mutual knocks. The floor is on layer 0 and still holds them.
    w.SetLayerCollision(10, 10, false);
    for (BodyId b : pieces) {
        w.SetBodyType(b, BodyType::Dynamic);
        // Clearing the velocity after the switch to Dynamic leaves the explosion as the only
        // source of horizontal speed.
        w.SetLinearVelocity(b, {});
        w.AddExplosionForce(b, 300.0f, centre, 10.0f, 1.0f);
    }
    w.AddExplosionForce(far, 300.0f, centre, 10.0f, 1.0f);
    w.Step(0.02f);
    for (BodyId b : pieces) {
        glm::vec3 v = w.LinearVelocity(b);
        // The height is dropped from both vectors below, so the dot product measures horizontal
        // speed away from the centre; lift is checked separately through v.y.
        glm::vec3 out = glm::normalize(w.BodyPose(b).position - centre);
        EXPECT_GT(glm::dot(glm::vec3(v.x, 0, v.z), glm::vec3(out.x, 0, out.z)), 1.0f);
        EXPECT_GT(v.y, 1.0f);
    }
    EXPECT_NEAR(glm::length(w.LinearVelocity(far)), 0.0f, 0.3f);  // outside the radius
    RunSteps(w, 300);
    for (BodyId b : pieces) {
        EXPECT_GT(glm::length(w.BodyPose(b).position - centre), 2.0f);
    }
    // Radius zero: full strength wherever the body is.
    w.SetLinearVelocity(far, {});
    // The centre is 5 m to the -x side of the body, so the push points along +x. With no upward
    // lift and VelocityChange, the strength 10 reads directly as 10 m/s without a step.
    w.AddExplosionForce(far, 10.0f, w.BodyPose(far).position - glm::vec3(5, 0, 0), 0.0f, 0.0f,
                        ForceMode::VelocityChange);
    EXPECT_NEAR(w.LinearVelocity(far).x, 10.0f, 0.01f);
}

TEST(PhysicsBodies, FrozenRotationSleepAndKinematicSwitch) {
    PhysicsWorld w;
    AddFloor(w);
    BodyId b = AddBody(w, {0, 0.5f, 0}, BodyType::Dynamic);
    AddBox(w, {}, glm::vec3(1.0f), 0, false, b);
    w.SetFreezeRotation(b, true);
    w.AddTorque(b, {0, 50, 0}, ForceMode::Impulse);
    w.Step(0.02f);
    EXPECT_NEAR(glm::length(w.AngularVelocity(b)), 0.0f, 1e-4f);
    w.SetFreezeRotation(b, false);
    // A reading of exactly 3 also proves that the torque applied while frozen was dropped and not
    // stored up for later.
    w.AddTorque(b, {0, 3, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(w.AngularVelocity(b).y, 3.0f, 1e-3f);
    w.Sleep(b);
    EXPECT_TRUE(w.IsSleeping(b));
    w.WakeUp(b);
    EXPECT_FALSE(w.IsSleeping(b));
    w.SetBodyType(b, BodyType::Kinematic);
    w.SetBodyPose(b, {{0, 5, 0}, glm::quat(1, 0, 0, 0)});
    // 20 steps are 0.4 s, in which a body falling at 9.8 m/s² would lose about 0.8 m, far beyond
    // the tolerance.
    RunSteps(w, 20);
    EXPECT_NEAR(w.BodyPose(b).position.y, 5.0f, 1e-4f);  // the caller moves it, not gravity
}

TEST(PhysicsBodies, HingeHoldsALimbAndAnchorsRoundTrip) {
    PhysicsWorld w;
    BodyId torso = AddBody(w, {0, 2, 0}, BodyType::Kinematic);
    AddBox(w, {}, {0.6f, 0.8f, 0.3f}, 0, false, torso);
    BodyId arm = AddBody(w, {0.6f, 2.2f, 0}, BodyType::Dynamic);
    AddBox(w, {}, {0.6f, 0.2f, 0.2f}, 0, false, arm);
    JointDef jd;
    jd.type = JointType::Character;
    jd.body = arm;
    jd.connectedBody = torso;
    // The anchor is in the arm's own frame: 0.6 - 0.3 puts it at world (0.3, 2.2, 0), which seen
    // from the torso at (0, 2, 0) is (0.3, 0.2, 0). That is the connected anchor expected below.
    jd.anchor = {-0.3f, 0, 0};
    jd.axis = {1, 0, 0};
    JointId joint = w.CreateJoint(jd);
    ASSERT_FALSE(joint.IsNull());
    EXPECT_NEAR(glm::length(w.JointConnectedAnchor(joint) - glm::vec3(0.3f, 0.2f, 0)), 0.0f, 1e-4f);
    RunSteps(w, 100);
    // The anchor stays at the torso's shoulder point while the arm hangs.
    Pose armPose = w.BodyPose(arm);
    glm::vec3 shoulder = armPose.position + armPose.rotation * jd.anchor;
    EXPECT_NEAR(glm::length(shoulder - glm::vec3(0.3f, 2.2f, 0)), 0.0f, 0.05f);

    w.SetJointAutoConfigureConnectedAnchor(joint, false);
    w.SetJointAnchor(joint, {-0.25f, 0, 0});
    EXPECT_NEAR(w.JointConnectedAnchor(joint).x, 0.3f, 1e-4f);  // kept: auto is off
    w.SetJointConnectedAnchor(joint, {0.3f, 0.2f, 0});
    EXPECT_NEAR(w.JointAnchor(joint).x, -0.25f, 1e-6f);
    // The torso is only the connected body, yet destroying it must invalidate the joint too, or
    // the joint would refer to a body that is gone.
    w.DestroyBody(torso);
    EXPECT_FALSE(w.IsValid(joint));
}
