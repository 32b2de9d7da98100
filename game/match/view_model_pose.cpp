#include "game/match/view_model_pose.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace brakko {
namespace {

// A key of a strike: the hands' offsets from rest at normalised time t.
struct Key {
    float t;
    HandPose right;
    HandPose left;
};

// The blade cocks up over the right shoulder, cuts down and across to the left, follows through.
constexpr Key kSwing[] = {
    {0.0f, {}, {}},
    {0.28f, {{0.03f, 0.1f, -0.07f}, {-40.0f, 25.0f, -25.0f}}, {{-0.02f, -0.03f, 0.0f}, {}}},
    {0.42f, {{-0.27f, -0.06f, 0.12f}, {55.0f, -55.0f, 20.0f}}, {{-0.05f, -0.05f, 0.02f}, {}}},
    {0.56f, {{-0.33f, -0.13f, 0.06f}, {65.0f, -65.0f, 25.0f}}, {{-0.04f, -0.04f, 0.0f}, {}}},
    {1.0f, {}, {}},
};
// The weapon draws back a little and jabs straight ahead, kicking up after the hit.
constexpr Key kThrust[] = {
    {0.0f, {}, {}},
    {0.28f, {{0.0f, -0.02f, -0.09f}, {8.0f, 0.0f, 0.0f}}, {{0.0f, -0.01f, -0.04f}, {}}},
    {0.42f, {{-0.05f, 0.02f, 0.17f}, {-6.0f, -5.0f, 0.0f}}, {{0.02f, 0.0f, 0.07f}, {}}},
    {0.56f, {{-0.03f, 0.05f, 0.1f}, {-16.0f, -3.0f, 0.0f}}, {{0.01f, 0.0f, 0.04f}, {}}},
    {1.0f, {}, {}},
};
// The trap goes up behind the shoulder, is flung ahead (it leaves the hand at the impact), the
// empty hand drops out of sight and comes back up with the next one.
constexpr Key kThrow[] = {
    {0.0f, {}, {}},
    {0.25f, {{0.04f, 0.12f, -0.05f}, {-45.0f, 10.0f, 0.0f}}, {{0.03f, 0.04f, 0.0f}, {}}},
    {0.42f, {{-0.06f, 0.08f, 0.22f}, {40.0f, -10.0f, 0.0f}}, {{-0.02f, -0.02f, 0.03f}, {}}},
    {0.62f, {{-0.02f, -0.32f, 0.05f}, {30.0f, 0.0f, 0.0f}}, {}},
    {0.85f, {{0.0f, -0.1f, 0.0f}, {10.0f, 0.0f, 0.0f}}, {}},
    {1.0f, {}, {}},
};
constexpr float kTrapBackInHand = 0.7f;  // the next trap is in the hand from here, out of sight

float Smooth(float x) {
    return x * x * (3.0f - 2.0f * x);
}

HandPose Mix(const HandPose& a, const HandPose& b, float t) {
    return {a.position + (b.position - a.position) * t, a.euler + (b.euler - a.euler) * t};
}

void Add(HandPose& to, const HandPose& offset) {
    to.position += offset.position;
    to.euler += offset.euler;
}

template <size_t N>
void Strike(const Key (&keys)[N], float s, ViewModelPose& out) {
    s = std::clamp(s, 0.0f, 1.0f);
    size_t i = 1;
    while (i + 1 < N && s > keys[i].t) {
        ++i;
    }
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    const float t = Smooth((s - a.t) / (b.t - a.t));
    Add(out.right, Mix(a.right, b.right, t));
    Add(out.left, Mix(a.left, b.left, t));
}

}  // namespace

ViewModelPose PoseViewModel(const ViewModelInput& in) {
    ViewModelPose out;
    out.right = kRightHandRest;
    out.left = kLeftHandRest;
    if (in.strike >= 0.0f) {
        switch (in.motion) {
            case StrikeMotion::Swing:
                Strike(kSwing, in.strike, out);
                break;
            case StrikeMotion::Thrust:
                Strike(kThrust, in.strike, out);
                break;
            case StrikeMotion::Throw:
                Strike(kThrow, in.strike, out);
                out.weaponInHand = in.strike < kStrikeImpact || in.strike >= kTrapBackInHand;
                break;
        }
    }
    // The walk rocks both hands side to side once every two strides and dips them each stride;
    // the breath lifts them a little; a turning view leaves them behind for a moment.
    const float walk = std::clamp(in.walk, 0.0f, 1.0f);
    const float side = std::sin(in.walkPhase);
    const glm::vec3 bob{0.018f * walk * side, -0.024f * walk * side * side, 0.0f};
    const float breath = std::sin(1.7f * in.seconds);
    const glm::vec2 sway = glm::clamp(in.sway, glm::vec2(-300.0f), glm::vec2(300.0f));
    const glm::vec3 lag{-0.00012f * sway.x, -0.0001f * sway.y, 0.0f};
    const float lowered = 0.45f * (1.0f - std::clamp(in.raise, 0.0f, 1.0f));
    for (HandPose* hand : {&out.right, &out.left}) {
        hand->position += bob + lag + glm::vec3(0.0f, 0.004f * breath - lowered, 0.0f);
        hand->euler.x += 0.8f * breath;
        hand->euler.y -= 0.015f * sway.x;
    }
    return out;
}

}  // namespace brakko
