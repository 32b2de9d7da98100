// A frame with 200 running tweens allocates nothing, and neither does starting a small tween.
#include "tests/engine/tween/tween_fixture.h"
#include "tests/support/alloc_counter.h"




namespace engine {
namespace {

// The 200 tweens are 45 objects with 4 each, plus 10 sequences holding a Jump and a callback,
// which takes a tween slot too: 180 + 20. Endless loops keep the number constant while the frames
// are measured.
TEST_F(TweenTest, FramesWith200RunningTweensAllocateNothing) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 45; ++i) {
        objects.push_back(world.CreateObject("o"));
    }
    float sink = 0;
    int count = 0;
    for (GameObject* o : objects) {
        Transform& t = o->transform();
        Tween::Move(t, {1, 2, 3}, 2).SetLoops(-1, LoopType::Yoyo);
        Tween::Rotate(t, {0, 90, 0}, 3).SetLoops(-1).SetEase(Ease::InOutSine);
        Tween::PunchScale(t, {0.5f, 0.5f, 0.5f}, 1.5f).SetLoops(-1);
        Tween::Float(0, 1, 1, [&sink](float x) { sink += x; })
            .SetLoops(-1, LoopType::Yoyo)
            .SetUpdate(true)
            .OnUpdate([&count] { ++count; });
    }
    for (int i = 0; i < 10; ++i) {
        Sequence s = Tween::NewSequence();
        s.Append(Tween::Jump(objects[size_t(i)]->transform(), {0, 0, 5}, 2, 1, 0.5f))
            .AppendCallback([&count] { ++count; })
            .SetLoops(-1);
    }
    ASSERT_EQ(tweens->ActiveTweenCount(), 200);
    ASSERT_EQ(tweens->PoolSize(), 320);  // 200 + 75 rounded up to whole chunks: never grew
    // These frames run before the counter exists, so work done when a tween first starts is not
    // measured.
    Frames(5, 1.0f / 60.0f);

    testsupport::AllocationScope allocations;
    // 600 frames make 10 s, long enough for each of these loops to wrap several times, so wrapping
    // is measured as well as plain stepping.
    for (int frame = 0; frame < 600; ++frame) {
        world.Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(allocations.Count(), 0);
    // Proves that the callbacks really ran, as an idle manager would allocate nothing either.
    EXPECT_GT(count, 0);
}

TEST_F(TweenTest, StartingAndKillingASmallTweenEveryFrameAllocatesNothing) {
    float value = 0;
    Frames(2);
    testsupport::AllocationScope allocations;
    for (int frame = 0; frame < 100; ++frame) {
        TweenHandle h = Tween::Float(0, 1, 0.5f, [&value](float x) { value = x; })
                            .SetEase(Ease::OutBack)
                            .OnComplete([&value] { value = -1; });
        // This one is never killed: it ends by itself after 0.05 + 0.1 s, about five frames, so a
        // few of them overlap while the killed ones come and go.
        Tween::Scale(object->transform(), 2, 0.1f).SetDelay(0.05f);
        world.Frame(1.0f / 30.0f);
        h.Kill();
    }
    EXPECT_EQ(allocations.Count(), 0);
}

}  // namespace
}  // namespace engine
