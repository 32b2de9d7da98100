// Redrawing the fan, the range tests and the breakable search allocate nothing once sized.
#include "tests/game/characters/fov_fixture.h"
#include "tests/support/alloc_counter.h"

namespace brakko::test {
namespace {

TEST_F(FovWorld, RedrawRangeTestsAndBreakableSearchAllocateNothing) {
    engine::BoxCollider* const boxes[] = {Box({0.5f, 0.5f, 4}, {1, 1, 1}),
                                          Box({0, 0.5f, -4}, {1, 1, 1})};
    fov->DrawFieldOfView();
    fov->FindBreakableObjectsInView(boxes);  // sizes the list

    testsupport::AllocationScope frames;
    int inRange = 0;
    for (int frame = 0; frame < 100; ++frame) {
        bearer.scaleRatio = 1.0f + 0.01f * static_cast<float>(frame);
        fov->DrawFieldOfView();
        fov->Update(boxes);
        inRange += fov->IsInRange({0, 0, 5}, 0.5f) ? 1 : 0;
    }
    fov->DeleteFieldOfView();
    EXPECT_EQ(frames.Count(), 0);
    EXPECT_EQ(inRange, 100);
    EXPECT_EQ(fov->BreakableObjectsInView().size(), 1u);
}

}  // namespace
}  // namespace brakko::test
