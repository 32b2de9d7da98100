// Sequences: slots from Append/Join/Insert, callbacks in time order, restart and loops.
#include "engine/scene/transform.h"
#include "tests/engine/tween/tween_fixture.h"

#include <string>

namespace engine {
namespace {

TEST_F(TweenTest, SequencePlaysAppendedJoinedAndInsertedPartsInTimeOrder) {
    T().SetPosition({0, 0, 0});
    std::string log;
    float joined = 0;
    // The timeline in seconds: up 0 to 0.5, joined 0 to 0.25 because Join shares the start of the
    // last appended part, top at 0.5, down 0.5 to 1, falling at 0.75 without moving the end, then
    // 0.25 of pause and end at 1.25.
    Sequence s = Tween::NewSequence();
    s.Append(Tween::MoveAxis(T(), 1, 1.5f, 0.5f).OnComplete([&] { log += "up "; }))
        .Join(Tween::Float(0, 1, 0.25f, [&](float x) { joined = x; }).OnComplete([&] {
            log += "joined ";
        }))
        .AppendCallback([&] { log += "top "; })
        .Append(Tween::MoveAxis(T(), 1, 0, 0.5f).OnComplete([&] { log += "down "; }))
        .InsertCallback(0.75f, [&] { log += "falling "; })
        .AppendInterval(0.25f)
        .AppendCallback([&] { log += "end "; });
    s.OnComplete([&] { log += "done"; });
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);

    world.Frame(0.25f);
    EXPECT_EQ(log, "joined ");
    EXPECT_FLOAT_EQ(joined, 1.0f);
    world.Frame(0.25f);
    EXPECT_NEAR(T().position().y, 1.5f, 1e-5f);
    // A part's own OnComplete runs before a callback appended at the same moment, so "up" comes
    // before "top".
    EXPECT_EQ(log, "joined up top ");
    world.Frame(0.25f);
    EXPECT_EQ(log, "joined up top falling ");
    world.Frame(0.25f);
    EXPECT_NEAR(T().position().y, 0.0f, 1e-5f);
    world.Frame(0.25f);
    // The last callback and the sequence's OnComplete fall in the same frame, in that order, and
    // the finished sequence frees itself and its parts.
    EXPECT_EQ(log, "joined up top falling down end done");
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(tweens->ActiveTweenCount(), 0);
    EXPECT_EQ(tweens->ActiveSequenceCount(), 0);
}

// One frame passes the whole 0.1 s sequence. Parts fire by their time and not by the order they
// were added: a at 0, x at 0.05 + 0.01 = 0.06, b at 0.1, and c also at 0.1 but appended after b.
TEST_F(TweenTest, ASequenceLongerFrameRunsEveryPassedPartInOrder) {
    std::string log;
    Sequence s = Tween::NewSequence();
    s.AppendCallback([&] { log += "a"; })
        .Append(Tween::DelayedCall(0.1f, [&] { log += "b"; }))
        .AppendCallback([&] { log += "c"; })
        .Insert(0.05f, Tween::Float(0, 1, 0.01f, [](float) {}).OnComplete([&] { log += "x"; }));
    world.Frame(1.0f);
    EXPECT_EQ(log, "axbc");
}

TEST_F(TweenTest, RestartedSequenceReplaysFromTheValuesItFirstCaptured) {
    T().SetLocalScale(glm::vec3(0));
    int ends = 0;
    Sequence s = Tween::NewSequence();
    s.Append(Tween::Scale(T(), 2.0f, 0.5f)).Append(Tween::Scale(T(), 0.0f, 0.5f)).OnComplete([&] {
        ++ends;
    });
    s.SetAutoKill(false);
    s.Pause();
    Frames(2);
    EXPECT_NEAR(T().localScale().x, 0.0f, 1e-6f);  // paused: nothing moved

    // The second Scale starts from the 2 that the first one leaves, so a replay has to reuse the
    // captured starts 0 and 2.
    s.Restart();
    Frames(2);
    EXPECT_NEAR(T().localScale().x, 2.0f, 1e-5f);
    s.Restart();  // mid-way: back to the start and playing again
    // No frame runs between Restart and this check: the restart itself writes the start value
    // back.
    EXPECT_NEAR(T().localScale().x, 0.0f, 1e-5f);
    Frames(4);
    // The pass cut off at 0.5 s by the second Restart never reached its end, so one completion is
    // counted.
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(s.IsComplete());
    EXPECT_TRUE(s.IsActive());  // auto-kill off: kept for the next restart
    s.Kill();
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, EndlessSequenceLoopsRestartFromTheStart) {
    float alpha = 0;
    int passes = 0;
    glm::vec4 color(1, 1, 1, 0);
    Sequence s = Tween::NewSequence();
    s.Append(Tween::Fade([&] { return color; }, [&](const glm::vec4& c) { color = c; }, 1, 0.25f))
        .AppendInterval(0.25f)
        .AppendCallback([&] { ++passes; })
        .SetLoops(-1)
        .SetUpdate(true);
    // One pass lasts 0.5 s with its callback at the very end. Six frames of 0.25 s make 1.5 s,
    // hence three passes, and the callback must not get lost when the loop wraps.
    Time::SetTimeScale(0.0f);  // unscaled: loops on regardless
    Frames(1);
    alpha = color.w;
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    Frames(5);
    EXPECT_EQ(passes, 3);
    s.Kill();
    // Killing the sequence also ends the Fade inside it; with endless loops nothing else would.
    EXPECT_EQ(tweens->ActiveTweenCount(), 0);
}

TEST_F(TweenTest, TweenInsideASequenceIsDrivenByItAndAStartedTweenIsRefused) {
    TweenHandle moved = Tween::Move(T(), {1, 0, 0}, 1);
    Frames(1);
    Sequence s = Tween::NewSequence();
    s.Append(moved);  // already playing: refused, keeps running on its own
    // The refused tween adds no time, so the sequence is still empty here.
    EXPECT_FLOAT_EQ(s.Duration(), 0.0f);
    TweenHandle child = Tween::Scale(T(), 3, 1);
    s.Append(child);
    child.Kill();  // controlled by the sequence: ignored
    EXPECT_TRUE(child.IsActive());
    s.Kill();
    EXPECT_FALSE(child.IsActive());
    EXPECT_TRUE(moved.IsActive());
}

}  // namespace
}  // namespace engine
