// Free spots for power-ups: weapon picker areas on a real navigation mesh, with real physics
// obstacles on the breakable-object layer.
#include "engine/physics/shape_colliders.h"
#include "game/weapons/weapon_picker_manager.h"
#include "game/weapons/weapon_picker_spawners.h"
#include "tests/game/characters/character_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace brakko::test {
namespace {

class WeaponPickerTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        BuildLevel();
    }

    // A 1 m cube standing on the floor at (x, z): its bounds diagonal is sqrt(3) m.
    void Obstacle(float x, float z) {
        // The centre sits at y = 0.5 so that the cube's underside rests at y = 0.
        engine::GameObject* o = world_.CreateObject("Obstacle");
        o->SetLayer(int(Layer::BreakableObject));
        o->transform().SetPosition({x, 0.5f, z});
        o->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
    }

    // Puts a spawner of type T on its own object and returns it, leaving the caller to set the
    // size or radius afterwards.
    template <class T>
    T& Area(const glm::vec3& at) {
        engine::GameObject* o = world_.CreateObject("Area");
        o->transform().SetPosition(at);
        return *o->AddComponent<T>();
    }
};

TEST_F(WeaponPickerTest, DirectSpotIsKeptWhenClearAndRefusedWhenTaken) {
    auto& spot = Area<WeaponPickerDirectSpawner>({5, 0.4f, 5});
    // The spawner starts 0.4 m up and needs a frame to settle, so its position is read only after
    // that.
    RunFrames(1);
    const glm::vec3 ground = spot.transform().position();
    EXPECT_NEAR(ground.y, 0.0f, 0.3f) << "moved onto the mesh on its first frame";
    // Compared exactly: a clear point comes back as it is, with no rounding or shift.
    EXPECT_EQ(spot.GetUnoccupiedRandomPosition(2.0f), ground);

    Obstacle(5, 5);
    RunFrames(1);
    // Infinity is the answer for "no spot", and testing x is enough to recognise it. The search
    // does try neighbours, but a single point has no area for them to lie in.
    EXPECT_TRUE(std::isinf(spot.GetUnoccupiedRandomPosition(2.0f).x))
        << "every neighbour lies outside a point's area";
}

TEST_F(WeaponPickerTest, BlockedPointMovesToTheFirstNeighbourAndEverySearchStartsAfresh) {
    // The area spans x and z in (2, 8): the first neighbour (-1, -1) falls outside it.
    auto& area = Area<WeaponPickerRectangleSpawner>({5, 0, 5});
    area.size = {6, 0, 6};
    Obstacle(3, 3);
    RunFrames(1);
    // The step between neighbours is 1.2 times the obstacle's bounds diagonal, about 2.08 m. From
    // (3, 3) a step back gives 0.92, below the area's edge at 2, while a step forward on both axes
    // gives 5.08, which is inside and well clear of the cube.
    const float step = 1.2f * std::sqrt(3.0f);
    glm::vec3 free;
    ASSERT_TRUE(area.GetUnoccupiedPosition({3, 0, 3}, 0.5f, free));
    EXPECT_NEAR(free.x, 3.0f + step, 1e-3f);
    EXPECT_NEAR(free.z, 3.0f + step, 1e-3f);
    // The same search again walks round the same obstacle to the same spot.
    glm::vec3 again;
    ASSERT_TRUE(area.GetUnoccupiedPosition({3, 0, 3}, 0.5f, again));
    EXPECT_EQ(again, free);
    // A clear point is returned unchanged whatever was seen before.
    ASSERT_TRUE(area.GetUnoccupiedPosition({6, 0, 6}, 0.5f, again));
    EXPECT_EQ(again, glm::vec3(6, 0, 6));

    auto& wide = Area<WeaponPickerRectangleSpawner>({5, 0, 5});
    wide.size = {6, 0, 6};
    glm::vec3 none;
    // The farthest one-step neighbour is the diagonal one, 2.08 * sqrt(2) or about 2.94 m from the
    // cube's centre, so a 4 m sphere around it still overlaps the cube. A failed search also
    // writes infinity to the output.
    EXPECT_FALSE(wide.GetUnoccupiedPosition({3, 0, 3}, 4.0f, none))
        << "no neighbour clears a sphere wider than the step";
    EXPECT_TRUE(std::isinf(none.x));

    auto& disc = Area<WeaponPickerCircleSpawner>({-10, 0, -10});
    disc.radius = 4.0f;
    for (int i = 0; i < 20; ++i) {
        const glm::vec3 p = disc.GetUnoccupiedRandomPosition(0.5f);
        ASSERT_FALSE(std::isinf(p.x));
        EXPECT_NEAR(p.y, 0.0f, 0.3f) << "on the floor's mesh";
        // Adding 10 moves the disc's centre to the origin, so the length is the distance from the
        // centre. Height is left out because the mesh may lie slightly off y = 0.
        EXPECT_LE(glm::length(glm::vec2(p.x + 10.0f, p.z + 10.0f)), 4.0f + 1e-3f);
    }
}

TEST_F(WeaponPickerTest, ManySearchesLeaveTheNextOneAsAFreshSpawnerWouldFindIt) {
    auto& used = Area<WeaponPickerRectangleSpawner>({0, 0, 0});
    auto& fresh = Area<WeaponPickerRectangleSpawner>({0, 0, 0});
    // Equal areas, so any difference in the final answers can only come from the searches made
    // before.
    used.size = fresh.size = {16, 0, 16};
    for (int i = 0; i < 16; ++i) {
        // A 4 by 4 grid at -6, -2, 2 and 6 on both axes; i = 6, for example, gives x = 2 and z =
        // -2.
        Obstacle(-6.0f + 4.0f * float(i % 4), -6.0f + 4.0f * float(i / 4));
    }
    RunFrames(1);
    glm::vec3 spot;
    for (int i = 0; i < 60; ++i) {
        // Starts run from x = -6 to 5.8 along the first row, across its cubes and the gaps between
        // them. The results are dropped, since only what the searches leave behind in the spawner
        // matters.
        used.GetUnoccupiedPosition({-6.0f + 0.2f * float(i), 0, -6.0f}, 0.5f, spot);
    }
    glm::vec3 afterMany;
    glm::vec3 first;
    // The point (2, 2) is the centre of a cube, so both spawners have to walk the neighbours
    // instead of returning the start.
    ASSERT_TRUE(fresh.GetUnoccupiedPosition({2, 0, 2}, 0.5f, first));
    ASSERT_TRUE(used.GetUnoccupiedPosition({2, 0, 2}, 0.5f, afterMany));
    EXPECT_EQ(afterMany, first);
}

TEST_F(WeaponPickerTest, ManagerSkipsUsedUpSpawnersAndTakesThemBackWhenReset) {
    engine::GameObject* o = world_.CreateObject("WeaponPickers");
    auto* manager = o->AddComponent<WeaponPickerManager>();
    WeaponPickerSpawner* spawners[3] = {&Area<WeaponPickerDirectSpawner>({1, 0, 1}),
                                        &Area<WeaponPickerDirectSpawner>({2, 0, 2}),
                                        &Area<WeaponPickerDirectSpawner>({3, 0, 3})};
    for (WeaponPickerSpawner* s : spawners) {
        manager->weaponPickerSpawners.emplace_back(s);
    }
    // Called by hand once the list is filled, so that the manager counts the three spawners.
    manager->Awake();
    ASSERT_EQ(manager->maxWeaponSpawner, 3);
    // A spawner is used up when its spawned amount reaches its maximum.
    spawners[1]->spawnedAmount = spawners[1]->maxAmount;
    std::set<WeaponPickerSpawner*> drawn;
    for (int i = 0; i < 60; ++i) {
        drawn.insert(manager->GetSpawner());
    }
    // Comparing sets ignores the order of the draws: both remaining spawners must turn up at least
    // once and the used-up one not at all.
    EXPECT_EQ(drawn, (std::set<WeaponPickerSpawner*>{spawners[0], spawners[2]}));

    spawners[0]->spawnedAmount = spawners[0]->maxAmount;
    spawners[2]->spawnedAmount = spawners[2]->maxAmount;
    // Registered before the calls that log it. With nothing left to draw, the manager answers null
    // for a spawner and infinity for a position, and its count falls from 3 to 0.
    expectedLog_.push_back("Cannot find any spawners that can spawn!");
    EXPECT_EQ(manager->GetSpawner(), nullptr);
    EXPECT_TRUE(std::isinf(manager->GetUnoccupiedRandomPosition(2.0f).x));
    EXPECT_EQ(manager->maxWeaponSpawner, 0);

    // The reset is made on the spawner itself, and the manager must still offer it again and raise
    // its count to 1.
    spawners[1]->Reset();
    EXPECT_EQ(manager->GetSpawner(), spawners[1]);
    EXPECT_EQ(manager->maxWeaponSpawner, 1);
    // Valid indices are 0 to 2, so -1 and 3 lie just outside either end. The spawner that was
    // reset stays in slot 0, ahead of the used-up ones.
    manager->MoveSpawnerIndex(-1, 0);
    manager->MoveSpawnerIndex(0, 3);
    EXPECT_EQ(manager->weaponPickerSpawners[0].Get(), spawners[1]) << "bad indices are ignored";
}

}  // namespace
}  // namespace brakko::test
