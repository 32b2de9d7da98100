// The cone weapon's per-frame redraw (fan, uploaded mesh, breakable search) allocates nothing
// once sized.
#include "game/weapons/cone_fov_weapon.h"
#include "tests/game/weapons/weapon_match_fixture.h"
#include "tests/support/alloc_counter.h"

namespace brakko::test {
namespace {

TEST_F(WeaponMatchTest, RedrawingTheConeEveryFrameAllocatesNothing) {
    Build();
    Crate({0, 0, 3});
    Character& bot = SpawnBot({0, 0, 0});
    auto& cone = static_cast<ConeFOVWeapon&>(*bot.GetWeapon());
    cone.OnUpdate();  // makes the drawn object and sizes the buffers

    testsupport::AllocationScope frames;
    for (int frame = 0; frame < 100; ++frame) {
        cone.OnUpdate();
    }
    const int64_t allocations = frames.Count();
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(cone.Area().VertexCount(), size_t(Cone(Role::Sword).rayCount + 1));
    EXPECT_EQ(cone.GetFieldOfView().BreakableObjectsInView().size(), 1u);
}

}  // namespace
}  // namespace brakko::test
