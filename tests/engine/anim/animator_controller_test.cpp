/*
 * Parses controller JSON and checks both outcomes: a good document fills in layers, states,
 * transitions and events, and a bad one makes FromJson return false with a text that points at the
 * offending field or name. The first test goes through animtest::Parse and the shared character
 * controller, while the second calls FromJson itself so that it can read the error. The first test
 * picks states, transitions and parameters by position, so reordering kCharacterController can
 * break it.
 */
#include "anim_test_support.h"

namespace {

TEST(AnimatorControllerJson, ReadsStatesTransitionsAndEvents) {
    auto c = animtest::Parse(animtest::kCharacterController);
    ASSERT_EQ(c->layers.size(), 2u);
    const auto& base = c->layers[0];
    EXPECT_EQ(base.defaultState, 0);
    // A reference into the controller, not a copy, so the event added by AddClipEvent below is
    // visible through it.
    const auto& attack = base.states[2];
    EXPECT_EQ(attack.clip, "weapon_Attack");
    EXPECT_FALSE(attack.loop);
    EXPECT_EQ(attack.pose, engine::PoseKind::Attack);
    EXPECT_EQ(attack.speedParameter, engine::StringHash("AtkSpeed"));
    ASSERT_EQ(attack.events.size(), 1u);
    EXPECT_FLOAT_EQ(base.states[0].events[0].time, 1.0f) << "normalised time × length";
    EXPECT_EQ(base.transitions[0].from, -1);
    EXPECT_TRUE(base.transitions[3].hasExitTime);
    // One bit per bone, at the position of its Bone value: exactly the two arm bits may be set.
    EXPECT_EQ(c->layers[1].boneMask,
              (1u << int(engine::Bone::ArmL)) | (1u << int(engine::Bone::ArmR)));
    EXPECT_EQ(c->parameters[3].defaultValue, 4.0f);

    c->AddClipEvent("weapon_Attack", 9.0f, "EndAnimation");  // clamped to the clip
    ASSERT_EQ(attack.events.size(), 2u);
    EXPECT_FLOAT_EQ(attack.events[1].time, 0.5f);
}

TEST(AnimatorControllerJson, BadContentNamesTheField) {
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"layers": []})", "layers"},
        {R"({"layers": [{"states": [{"name": "A", "length": 0}]}]})", "layers[0].states[0].length"},
        {R"({"layers": [{"states": [{"name": "A", "pose": "moonwalk"}]}]})", "moonwalk"},
        {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B",
            "exitTime": 1}]}]})",
         "unknown state 'B'"},
        {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A",
            "conditions": [{"parameter": "Ghost"}]}]}]})",
         "Ghost"},
        {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]}]})",
         "needs conditions or an exit time"},
        {R"({"parameters": [{"name": "X", "type": "vector"}], "layers": []})", "parameters[0]"},
        {R"({"parameters": [{"name": "X"}, {"name": "X"}], "layers": []})", "twice"},
        {R"({"layers": [{"defaultState": "Z", "states": [{"name": "A"}]}]})", "defaultState"},
        {R"({"layers": [{"mask": ["Tail"], "states": [{"name": "A"}]}]})", "Tail"},
        {R"({"layers": "none"})", "controller"},
        {R"({"layers": [{"states": [{"name": "A", "length": "long"}]}]})", "length: wrong type"},
    };
    // out and error are new for each row, so text left by an earlier row cannot satisfy the
    // search.
    for (const auto& c : cases) {
        engine::AnimatorController out;
        std::string error;
        EXPECT_FALSE(
            engine::AnimatorController::FromJson(nlohmann::json::parse(c.json), out, error))
            << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " -> " << error;
    }
}

}  // namespace
