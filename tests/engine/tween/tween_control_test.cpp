// Kill and complete, clocks, targets that die, stale handles and pool growth.
#include "engine/core/log.h"
#include "engine/scene/transform.h"
#include "tests/engine/tween/tween_fixture.h"

#include <string>
#include <vector>

namespace engine {
namespace {

TEST_F(TweenTest, KillFiresOnlyOnKillAndCompleteJumpsToTheEndFiringOnComplete) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*act)(TweenHandle);
        const char* log;
        float x;  // where the tween left the object
    };
    // The tween is stopped a quarter of the way through a linear move to 4, so a plain kill leaves
    // x at 1 and completing puts it at 4. Completing also kills, hence both words in the log. A
    // null target matches no tween, so that row changes nothing.
    const Case cases[] = {
        {"Kill", [](TweenHandle h) { h.Kill(); }, "kill ", 1.0f},
        {"Kill(complete)", [](TweenHandle h) { h.Kill(true); }, "complete kill ", 4.0f},
        {"Complete", [](TweenHandle h) { h.Complete(); }, "complete kill ", 4.0f},
        {"KillTarget", [](TweenHandle) { Tween::KillTarget(nullptr); }, "", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        T().SetPosition({0, 0, 0});
        std::string log;
        TweenHandle h = Tween::Move(T(), {4, 0, 0}, 1)
                            .SetEase(Ease::Linear)
                            .OnComplete([&] { log += "complete "; })
                            .OnKill([&] { log += "kill "; });
        world.Frame(0.25f);
        c.act(h);
        EXPECT_EQ(log, c.log);
        EXPECT_NEAR(T().position().x, c.x, 1e-5f);
        // The last row leaves its tween running. It has to end here, after the log was compared,
        // because its callbacks hold a reference to the log of this pass of the loop.
        Tween::KillTarget(&T());
    }
}

TEST_F(TweenTest, KillTargetAndCompleteTargetReachEveryTweenOfThatTarget) {
    GameObject* other = world.CreateObject("other");
    int completed = 0;
    Tween::Move(T(), {1, 0, 0}, 1).OnComplete([&] { ++completed; });
    Tween::Scale(T(), 2, 1).OnComplete([&] { ++completed; });
    float f = 0;
    // A Float has no object of its own; SetTarget ties it to the transform so that the calls by
    // target find it.
    Tween::Float(0, 5, 1, [&](float x) { f = x; }).SetTarget(&T());
    TweenHandle survivor = Tween::Move(other->transform(), {1, 0, 0}, 1);
    EXPECT_TRUE(Tween::IsTweening(&T()));
    // Three tweens are completed but two callbacks are counted, since the Float has none; its
    // final value of 5 shows that it was reached.
    EXPECT_EQ(Tween::CompleteTarget(&T()), 3);
    EXPECT_EQ(completed, 2);
    EXPECT_FLOAT_EQ(f, 5.0f);
    ExpectNear(T().localScale(), {2, 2, 2});
    EXPECT_FALSE(Tween::IsTweening(&T()));
    EXPECT_TRUE(survivor.IsActive());
    EXPECT_EQ(Tween::KillTarget(&other->transform()), 1);
    EXPECT_FALSE(survivor.IsActive());
}

// A handle must refer to one tween and not just to a slot. Otherwise the second Kill through the
// old handle would stop the new tween, whose owner knows nothing of it.
TEST_F(TweenTest, StaleHandleDoesNothingToTheTweenThatReusedItsSlot) {
    TweenHandle old = Tween::Scale(T(), 2, 1);
    old.Kill();
    TweenHandle fresh = Tween::Scale(T(), 3, 1);
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    old.Complete();
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_TRUE(TweenHandle().IsNull());
    EXPECT_FALSE(TweenHandle().IsActive());
    TweenHandle().Kill();  // the null handle: nothing to do
}

TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeTweensButNotUnscaledOnes) {
    float game = 0;
    float real = 0;
    Tween::Float(0, 1, 1, [&](float x) { game = x; }).SetEase(Ease::Linear);
    Tween::Float(0, 1, 1, [&](float x) { real = x; }).SetEase(Ease::Linear).SetUpdate(true);
    bool called = false;
    Tween::DelayedCall(0.5f, [&] { called = true; }).SetUpdate(true);
    world.Frame(0.25f);
    Time::SetTimeScale(0.0f);
    Frames(2);
    // Game time stood still for the two frozen frames, so only the first 0.25 s counts. The
    // unscaled tween saw all three frames: 3 * 0.25 = 0.75, which also takes the delayed call past
    // its 0.5 s.
    EXPECT_FLOAT_EQ(game, 0.25f);
    EXPECT_FLOAT_EQ(real, 0.75f);
    EXPECT_TRUE(called);
    Time::SetTimeScale(2.0f);
    world.Frame(0.25f);
    // At double speed a 0.25 s frame is worth 0.5 s, added to the 0.25 from before the freeze.
    EXPECT_FLOAT_EQ(game, 0.75f);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensSilently) {
    GameObject* doomed = world.CreateObject("doomed");
    int callbacks = 0;
    TweenHandle move =
        Tween::Move(doomed->transform(), {1, 1, 1}, 1).OnComplete([&] { ++callbacks; }).OnKill([&] {
            ++callbacks;
        });
    float f = 0;
    // SetLink ties the life of a tween that only calls a setter to an object it does not animate.
    TweenHandle linked = Tween::Float(0, 1, 1, [&](float x) { f = x; }).SetLink(doomed);
    Sequence s = Tween::NewSequence();
    // Both parts start at 0, so the sequence lasts as long as the joined 1 s part, and the four
    // frames below just cover it.
    s.Append(Tween::Scale(T(), 2, 0.5f)).Join(Tween::Scale(doomed->transform(), 4, 1.0f));
    world.Frame(0.25f);
    world.Destroy(doomed);
    world.Frame(0.25f);  // destroyed at the end of this frame
    world.Frame(0.25f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(linked.IsActive());
    // Neither OnComplete nor OnKill fires when the target dies, so cleanup that must happen cannot
    // rely on them.
    EXPECT_EQ(callbacks, 0);
    const float frozen = f;
    world.Frame(0.25f);
    EXPECT_FLOAT_EQ(f, frozen);
    EXPECT_FALSE(s.IsActive());  // the sequence skipped the dead part and went on
    ExpectNear(T().localScale(), {2, 2, 2});
}

// The callback changes the set of tweens while the manager is walking it: it ends one that would
// have run for 1 s and adds another.
TEST_F(TweenTest, CallbacksMayKillAndStartTweensDuringTheUpdate) {
    TweenHandle victim = Tween::Scale(T(), 5, 1);
    int chained = 0;
    Tween::DelayedCall(0.25f, [&] {
        victim.Kill();
        Tween::DelayedCall(0.25f, [&] { ++chained; });
    });
    world.Frame(0.25f);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(chained, 0);  // started during the update: runs from the next one
    world.Frame(0.25f);
    EXPECT_EQ(chained, 1);
}

class CountingSink : public LogSink {
public:
    void Write(LogLevel level, LogSource, std::string_view message) override {
        if (level == LogLevel::Warning) {
            // The message is only a view, so it is stored as a string of its own to outlive the
            // call.
            warnings.emplace_back(message);
        }
    }
    std::vector<std::string> warnings;
};

// The capacity is tiny on purpose, which is why the test builds its own World and not the
// fixture's. Starting three times the pool size crosses the limit by far, yet the tweens may warn
// only once.
TEST(TweenCapacity, PastItsCapacityThePoolWarnsOnceAndGrows) {
    World world;
    TweenManager* tweens = world.AddSystem(std::make_unique<TweenManager>(TweenCapacity{4, 1}));
    CountingSink sink;
    AddLogSink(&sink);
    SetStderrLogEnabled(false);
    const int before = tweens->PoolSize();
    int sum = 0;
    for (int i = 0; i < 3 * before; ++i) {
        Tween::DelayedCall(0.5f, [&sum] { ++sum; });
    }
    Tween::NewSequence();
    Tween::NewSequence();
    // The sink is a local object, so it is unregistered before it goes out of scope.
    RemoveLogSink(&sink);
    SetStderrLogEnabled(true);
    EXPECT_GT(tweens->PoolSize(), before);
    EXPECT_EQ(sink.warnings.size(), 2u);  // one for tweens, one for sequences
    world.Frame(0.25f);
    world.Frame(0.25f);
    // Each call still fires after the growth, both those started before it and those started
    // after.
    EXPECT_EQ(sum, 3 * before);
}

}  // namespace
}  // namespace engine
