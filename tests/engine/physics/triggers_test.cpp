/*
 * Steps a PhysicsWorld directly, with no components on top, and checks the trigger events that a
 * step leaves behind. The tests move, disable or destroy colliders between steps, and the change
 * shows up as an enter or exit in the next Step. Events are therefore read after each Step that
 * matters, as a copy, and searched for an exact type, trigger and other collider.
 */
#include <gtest/gtest.h>

#include <vector>

#include "physics_fixture.h"

using namespace physics_test;

namespace {

// Copies the world's list into a vector, so a test holds its own events whatever the world does
// with its storage later.
std::vector<TriggerEvent> Events(const PhysicsWorld& w) {
    auto span = w.TriggerEvents();
    return {span.begin(), span.end()};
}

bool Has(const std::vector<TriggerEvent>& events, TriggerEventType type, ColliderId trigger,
         ColliderId other) {
    for (const TriggerEvent& e : events) {
        if (e.type == type && e.trigger == trigger && e.other == other)
            return true;
    }
    return false;
}

}  // namespace

// The zone reaches 1 from its centre and the probe has radius 0.5, so they touch while |x| is
// below 1.5. At 0.1 a step that is about 30 steps inside, and the tolerance of 0.11 is one step
// plus rounding.
TEST(PhysicsTriggers, KinematicBodyEntersAndLeavesAStaticTrigger) {
    PhysicsWorld w;
    ColliderId zone = AddBox(w, {0, 0, 0}, {2, 2, 2}, 0, true);
    BodyId mover = AddBody(w, {-5, 0, 0}, BodyType::Kinematic);
    ColliderId probe = AddSphere(w, {}, 0.5f, 9, false, mover);
    int enters = 0, exits = 0, stepsInside = 0;
    for (int i = 0; i <= 100; ++i) {
        w.SetBodyPose(mover, {{-5.0f + i * 0.1f, 0, 0}, glm::quat(1, 0, 0, 0)});
        w.Step(0.02f);
        auto events = Events(w);
        float x = -5.0f + i * 0.1f;
        if (Has(events, TriggerEventType::Enter, zone, probe)) {
            ++enters;
            EXPECT_NEAR(x, -1.5f, 0.11f);
        }
        if (Has(events, TriggerEventType::Exit, zone, probe)) {
            ++exits;
            EXPECT_NEAR(x, 1.5f, 0.11f);
        }
        stepsInside += static_cast<int>(w.TriggerOverlaps().size());
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_GT(stepsInside, 25);
}

TEST(PhysicsTriggers, TriggerOnAKinematicBodyReportsButStaticPairsDoNot) {
    PhysicsWorld w;
    ColliderId wall = AddBox(w, {0, 0, 0}, {1, 1, 1});
    ColliderId staticZone = AddBox(w, {0, 0, 0}, {3, 3, 3}, 0, true);
    BodyId detector = AddBody(w, {0, 0, 0}, BodyType::Kinematic);
    ColliderId fov = AddBox(w, {}, {2, 2, 2}, 12, true, detector);
    w.Step(0.02f);
    auto events = Events(w);
    EXPECT_TRUE(Has(events, TriggerEventType::Enter, fov, wall));
    // Both colliders are triggers here, so the pair is looked up with the smaller id as the
    // trigger and the larger as the other.
    EXPECT_TRUE(
        Has(events, TriggerEventType::Enter, std::min(fov, staticZone), std::max(fov, staticZone)));
    EXPECT_FALSE(Has(events, TriggerEventType::Enter, staticZone, wall));
}

TEST(PhysicsTriggers, DisablingOrDestroyingAColliderReportsExit) {
    PhysicsWorld w;
    ColliderId zone = AddSphere(w, {0, 0, 0}, 2.0f, 0, true);
    BodyId a = AddBody(w, {0.5f, 0, 0}, BodyType::Kinematic);
    BodyId b = AddBody(w, {-0.5f, 0, 0}, BodyType::Kinematic);
    ColliderId ca = AddSphere(w, {}, 0.5f, 0, false, a);
    ColliderId cb = AddSphere(w, {}, 0.5f, 0, false, b);
    w.Step(0.02f);
    ASSERT_EQ(Events(w).size(), 2u);

    w.SetColliderEnabled(ca, false);
    w.Step(0.02f);
    auto events = Events(w);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(Has(events, TriggerEventType::Exit, zone, ca));

    // The collider is gone before the step that reports it, so the exit carries a stale id: it
    // still equals cb, but IsValid refuses it.
    w.DestroyCollider(cb);
    w.Step(0.02f);
    events = Events(w);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(Has(events, TriggerEventType::Exit, zone, cb));
    EXPECT_FALSE(w.IsValid(events[0].other));

    w.SetColliderEnabled(ca, true);
    w.Step(0.02f);
    EXPECT_TRUE(Has(Events(w), TriggerEventType::Enter, zone, ca));
    w.Step(0.02f);
    EXPECT_TRUE(Events(w).empty());  // staying inside raises nothing new
    EXPECT_EQ(w.TriggerOverlaps().size(), 1u);
}

TEST(PhysicsTriggers, ControllerCountsAsAMovingBody) {
    PhysicsWorld w;
    AddFloor(w);
    ColliderId puddle = AddBox(w, {0, 0.05f, 3}, {2, 0.1f, 2}, 0, true);
    ControllerDef def;
    def.position = {0, 0.05f, 0};
    ControllerId player = w.CreateController(def);
    bool entered = false;
    // The loop must stop at the first enter, because entered is overwritten on each pass and a
    // later step without a new event would set it back to false.
    for (int i = 0; i < 100 && !entered; ++i) {
        w.SimpleMove(player, {0, 0, 3}, 0.02f);
        w.Step(0.02f);
        entered = Has(Events(w), TriggerEventType::Enter, puddle, w.ControllerCollider(player));
    }
    EXPECT_TRUE(entered);
}
