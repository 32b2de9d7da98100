// Each kind of tween reaches its end value exactly at its duration.
#include "engine/scene/transform.h"
#include "tests/engine/tween/tween_fixture.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

// Receives what the setter-based tweens write. Red, green and blue differ, so a Fade that mixes up
// or overwrites them is noticed.
struct Values {
    float f = 0.0f;
    int i = 0;
    glm::vec4 color{1.0f, 0.5f, 0.25f, 1.0f};
};

// One row of the table: start creates the tween, and expectEnd checks what it left behind. The
// test steps 0.75 s and then 1 s, so a start with another duration would fail.
struct KindCase {
    const char* name;
    std::function<TweenHandle(Transform&, Values&)> start;  // a 1-second tween
    std::function<void(Transform&, const Values&)> expectEnd;
};

// Three different components, so a tween that touches the wrong axis cannot end on the right value
// by chance.
const glm::vec3 kStart(1.0f, 2.0f, 3.0f);

// The setters capture the caller's Values by reference, so a tween made here must end before that
// object does.
std::vector<KindCase> Cases() {
    return {
        {"Move",
         [](Transform& t, Values&) {
             return Tween::Move(t, {4, 5, 6}, 1);
         },
         [](Transform& t, const Values&) {
             ExpectNear(t.position(), {4, 5, 6});
         }},
        {"MoveAxis y", [](Transform& t, Values&) { return Tween::MoveAxis(t, 1, 9, 1); },
         [](Transform& t, const Values&) {
             // Axis 1 is y; x and z must keep 1 and 3 from the start position.
             ExpectNear(t.position(), {1, 9, 3});
         }},
        {"LocalMove relative",
         [](Transform& t, Values&) {
             return Tween::LocalMove(t, {0, 1.5f, 0}, 1).SetRelative();
         },
         [](Transform& t, const Values&) {
             // Relative adds the given offset to the start: 2 + 1.5 = 3.5 in y.
             ExpectNear(t.localPosition(), {1, 3.5f, 3});
         }},
        {"Scale", [](Transform& t, Values&) { return Tween::Scale(t, 2.0f, 1); },
         [](Transform& t, const Values&) {
             ExpectNear(t.localScale(), {2, 2, 2});
         }},
        {"ScaleAxis y", [](Transform& t, Values&) { return Tween::ScaleAxis(t, 1, 0, 1); },
         [](Transform& t, const Values&) {
             ExpectNear(t.localScale(), {1, 0, 1});
         }},
        {"Rotate",
         [](Transform& t, Values&) {
             return Tween::Rotate(t, {0, 90, 0}, 1);
         },
         [](Transform& t, const Values&) {
             // An unrotated transform looks along +z, and 90 degrees about y turns that to +x.
             ExpectNear(t.forward(), {1, 0, 0});
         }},
        {"LocalRotate beyond 360",
         [](Transform& t, Values&) {
             return Tween::LocalRotate(t, {0, 0, -630}, 1, RotateMode::FastBeyond360);
         },
         [](Transform& t, const Values&) {
             // -630 degrees is one full turn back and 270 more, which is the same pose as +90
             // (-630 + 720). Reading Euler angles back costs precision, hence the wider tolerance.
             ExpectNear(t.localEulerAngles(), {0, 0, 90}, 1e-2f);
         }},
        {"LookAt",
         [](Transform& t, Values&) {
             // The object stands at (1, 2, 3), so the direction to the point is (0, 0, -10): a
             // half turn away from its first view.
             return Tween::LookAt(t, {1, 2, -7}, 1);
         },
         [](Transform& t, const Values&) {
             ExpectNear(t.forward(), {0, 0, -1});
         }},
        {"Jump",
         [](Transform& t, Values&) {
             return Tween::Jump(t, {5, 2, 3}, 10, 2, 1);
         },
         [](Transform& t, const Values&) {
             // The hops add no height at the end, so y is back at the target's 2.
             ExpectNear(t.position(), {5, 2, 3});
         }},
        {"PunchScale",
         [](Transform& t, Values&) {
             return Tween::PunchScale(t, {1, 0, 0.3f}, 1, 5, 1);
         },
         [](Transform& t, const Values&) {
             // A punch is an offset that dies out, so the end value is the start value, whatever
             // the strength.
             ExpectNear(t.localScale(), {1, 1, 1});
         }},
        {"PunchPosition",
         [](Transform& t, Values&) {
             return Tween::PunchPosition(t, {0, 2, 0}, 1, 0, 1);
         },
         [](Transform& t, const Values&) { ExpectNear(t.localPosition(), kStart); }},
        {"Float",
         [](Transform&, Values& v) {
             return Tween::Float(0, 0.345f, 1, [&v](float x) { v.f = x; });
         },
         [](Transform&, const Values& v) { EXPECT_FLOAT_EQ(v.f, 0.345f); }},
        {"To (getter)",
         [](Transform&, Values& v) {
             // Set before the tween is created, so the getter supplies 3 as the start value.
             v.f = 3;
             return Tween::To([&v] { return v.f; }, [&v](float x) { v.f = x; }, -1, 1)
                 .SetEase(Ease::InOutCubic);
         },
         [](Transform&, const Values& v) { EXPECT_FLOAT_EQ(v.f, -1); }},
        {"Int",
         [](Transform&, Values& v) { return Tween::Int(10, 250, 1, [&v](int x) { v.i = x; }); },
         [](Transform&, const Values& v) { EXPECT_EQ(v.i, 250); }},
        {"Color",
         [](Transform&, Values& v) {
             return Tween::Color([&v] { return v.color; },
                                 [&v](const glm::vec4& c) { v.color = c; }, {0, 0, 0, 1}, 1);
         },
         [](Transform&, const Values& v) {
             EXPECT_FLOAT_EQ(v.color.x, 0);
             EXPECT_FLOAT_EQ(v.color.w, 1);
         }},
        {"Fade keeps rgb",
         [](Transform&, Values& v) {
             return Tween::Fade([&v] { return v.color; }, [&v](const glm::vec4& c) { v.color = c; },
                                0, 1);
         },
         [](Transform&, const Values& v) {
             // The setter receives the whole colour although only alpha is animated, so red, green
             // and blue have to come from the getter.
             EXPECT_FLOAT_EQ(v.color.x, 1);
             EXPECT_FLOAT_EQ(v.color.y, 0.5f);
             EXPECT_FLOAT_EQ(v.color.w, 0);
         }},
    };
}

// Each row starts from the same pose, because the tweens of earlier rows have moved the object.
TEST_F(TweenTest, EachKindEndsAtItsEndValueExactlyAtItsDuration) {
    for (const KindCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        T().SetPosition(kStart);
        T().SetLocalScale(glm::vec3(1));
        // The quaternion constructor takes w first, so this is the identity rotation.
        T().SetRotation(glm::quat(1, 0, 0, 0));
        Values values;
        bool completed = false;
        TweenHandle h = c.start(T(), values).OnComplete([&completed] { completed = true; });
        Frames(3);  // 0.75 s
        EXPECT_FALSE(completed);
        EXPECT_TRUE(h.IsPlaying());
        Frames(1);  // 1 s
        EXPECT_TRUE(completed);
        // A finished tween is released by default, so its handle goes dead in the frame that
        // completes it.
        EXPECT_FALSE(h.IsActive());
        c.expectEnd(T(), values);
    }
}

// Half way, the linear move is at 8 * 0.5 = 4 and the quadratic curve at 0.5 * 0.5 = 0.25.
TEST_F(TweenTest, MidwayValuesFollowTheEase) {
    T().SetPosition({0, 0, 0});
    Tween::Move(T(), {8, 0, 0}, 1).SetEase(Ease::Linear);
    float f = 0;
    Tween::Float(0, 1, 1, [&f](float x) { f = x; }).SetEase(Ease::InQuad);
    Frames(2);
    EXPECT_NEAR(T().position().x, 4.0f, 1e-5f);
    EXPECT_NEAR(f, 0.25f, 1e-6f);
}

TEST_F(TweenTest, JumpRisesToItsHeightAtTheMiddleOfEachHop) {
    T().SetPosition({0, 0, 0});
    // Two hops share the one second, so each lasts 0.5 s and peaks at 0.25 s. The path along x
    // ignores the hops and runs evenly: 1 at the first peak, 2 at the landing.
    Tween::Jump(T(), {4, 0, 0}, 10, 2, 1).SetEase(Ease::Linear);
    world.Frame(0.25f);  // the top of the first hop
    ExpectNear(T().position(), {1, 10, 0});
    world.Frame(0.25f);  // landed between the hops
    ExpectNear(T().position(), {2, 0, 0});
}

TEST_F(TweenTest, PunchSwingsToThePunchAndBackWithElasticity) {
    T().SetLocalScale(glm::vec3(1));
    Tween::PunchScale(T(), {1, 0, 0}, 1, 0, 1);  // vibrato 0: out to the punch and back
    Frames(2);
    // Half way the full punch is added to the start scale: 1 + 1 = 2 in x.
    ExpectNear(T().localScale(), {2, 1, 1});
    Frames(2);
    ExpectNear(T().localScale(), {1, 1, 1});

    Tween::PunchPosition(T(), {0, 1, 0}, 1, 4, 0.0f);  // elasticity 0: never below the start
    float lowest = 1.0f;
    // Small steps sample the swings between the ends, where a rebound would dip below zero; 64 of
    // them make exactly 1 s.
    for (int i = 0; i < 64; ++i) {
        world.Frame(1.0f / 64.0f);
        lowest = std::min(lowest, T().localPosition().y);
    }
    EXPECT_GE(lowest, -1e-5f);
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheStartValueIsReadThen) {
    T().SetPosition({0, 0, 0});
    bool started = false;
    Tween::Move(T(), {1, 0, 0}, 0.5f).SetDelay(0.5f).SetRelative().OnStart([&] { started = true; });
    world.Frame(0.25f);
    T().SetPosition({10, 0, 0});  // moved before the delay ends: the tween starts from here
    world.Frame(0.25f);
    EXPECT_TRUE(started);
    Frames(2);
    // The relative move adds 1 to the 10 read when the delay ended. Had the start been read at
    // creation, the end would be 1.
    ExpectNear(T().position(), {11, 0, 0});
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
    float restart = 0;
    float yoyo = 0;
    int done = 0;
    Tween::Float(0, 1, 0.5f, [&](float x) { restart = x; })
        .SetEase(Ease::Linear)
        .SetLoops(3)
        .OnComplete([&] { ++done; });
    Tween::Float(0, 1, 0.5f, [&](float x) { yoyo = x; })
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo);
    Frames(3);  // 0.75 s: second loop, half way
    EXPECT_FLOAT_EQ(restart, 0.5f);
    // Both are half way through their second loop, but the yoyo is on its way down from 1 while
    // the other climbs from 0 again.
    EXPECT_FLOAT_EQ(yoyo, 0.5f);
    world.Frame(0.25f);  // 1 s: the yoyo is back at its start and complete
    EXPECT_FLOAT_EQ(yoyo, 0.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(restart, 1.0f);
    // OnComplete belongs to the whole tween: it fires once after the third loop at 1.5 s, not
    // after each loop.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tweens->ActiveTweenCount(), 0);
}

}  // namespace
}  // namespace engine
