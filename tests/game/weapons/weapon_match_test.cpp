// The match weapons on pooled characters in a real level: who one hit kills, the reach at its
// edges, a grown Gunner's drawing and detector, breaking crates, the trap ring, the trap limit
// and catching, and the attack button.
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/ui/selectable.h"
#include "game/weapons/cone_fov_weapon.h"
#include "game/weapons/fov_target_detector.h"
#include "game/weapons/player_attack_trigger.h"
#include "game/weapons/rectangle_fov_weapon.h"
#include "game/weapons/trap.h"
#include "game/weapons/trap_weapon.h"
#include "tests/game/weapons/weapon_match_fixture.h"

#include <glm/geometric.hpp>

#include <optional>
#include <vector>

namespace brakko::test {
namespace {

// The level is built before each test body runs. Role data is then changed on the built level, and
// the tests do this before spawning the character whose weapon reads it.
class WeaponMatch : public WeaponMatchTest {
protected:
    void SetUp() override {
        WeaponMatchTest::SetUp();
        Build();
    }
};

TEST_F(WeaponMatch, OneConeHitKillsEveryoneInTheAreaButTheProtected) {
    Character& killer = Listed(SpawnBot({0, 0, 0}));
    Character& a = Victim({0, 0, 3});
    // The opening is 75 degrees, so 37.5 to each side of +z. This one stands about 16.7 degrees
    // off the axis and 5.2 m away, inside the 7 m reach; the shielded one, at about 18.4 degrees,
    // is inside too and survives only through SetCanDie.
    Character& b = Victim({1.5f, 0, 5});
    Character& shielded = Victim({-1, 0, 3});
    shielded.SetCanDie(false);
    Character& behindFar = Victim({0, 0, -4});
    Weapon& weapon = *killer.GetWeapon();
    // The cone has no reach until its first drawing, so without this update neither the advice nor
    // the hit would find anyone.
    weapon.OnUpdate();
    ASSERT_EQ(weapon.ShouldAIAttack(), AttackType::ATTACK_CHARACTER);

    killer.SetIsAttacking(true);
    weapon.OnAttackFrame();
    EXPECT_FALSE(killer.IsAttacking()) << "the hit moment ends the attack";
    EXPECT_FALSE(a.IsAlive());
    EXPECT_FALSE(b.IsAlive());
    EXPECT_TRUE(shielded.IsAlive());
    EXPECT_TRUE(behindFar.IsAlive());
    EXPECT_TRUE(killer.IsAlive());
    // From scale 1, two victims of scale 1 add 0.5 each: 1 + 0.5 + 0.5 = 2. The shielded character
    // adds nothing.
    EXPECT_FLOAT_EQ(killer.ScaleRatio(), 2.0f) << "half of each victim's scale";
}

TEST_F(WeaponMatch, ConeReachEndsAtRPlusTheBodySizeAndTouchingCountsFromBehind) {
    Character& bot = SpawnBot({0, 0, 0});
    Character& player = SpawnPlayer({20, 0, 0});
    ConeFOVWeapon& botCone = static_cast<ConeFOVWeapon&>(*bot.GetWeapon());
    ConeFOVWeapon& playerCone = static_cast<ConeFOVWeapon&>(*player.GetWeapon());
    EXPECT_FALSE(botCone.IsInRange({0, 0, 3}, 0.5f)) << "no reach before the first drawing";
    botCone.OnUpdate();
    playerCone.OnUpdate();
    ASSERT_FLOAT_EQ(botCone.GetFieldOfView().ViewDistance(), 7.0f);
    EXPECT_FLOAT_EQ(playerCone.GetFieldOfView().ViewDistance(), 9.0f) << "the player's +2";

    struct Case {
        glm::vec3 at;
        float size;
        bool inRange;
    } const cases[] = {
        {{0, 0, 7.5f}, 0.5f, true},    // exactly R + s
        {{0, 0, 7.51f}, 0.5f, false},  // just beyond
        {{0, 0, -0.9f}, 0.5f, true},   // touching from behind
        {{0, 0, -1.2f}, 0.5f, false},  // behind, not touching
        {{7, 0, 0}, 0.5f, false},      // beside, outside the opening
    };
    // With R = 7 and s = 0.5 the far edge is 7.5, and the edge itself counts. Behind the bot only
    // body contact counts, which holds at 0.9 m and no longer at 1.2 m. The last point lies 90
    // degrees off the axis, far past the 37.5 degree half opening.
    for (const Case& c : cases) {
        EXPECT_EQ(botCone.IsInRange(c.at, c.size), c.inRange) << c.at.x << ", " << c.at.z;
    }
}

TEST_F(WeaponMatch, TheRectangleGrowsAfterAKillWithinTheSameHit) {
    Rectangle().size = {2, 4};
    Character& gunner = Listed(SpawnBot({0, 0, 0}, Role::Gunner));
    Character& first = Victim({0, 0, 2});
    Character& beyond = Victim({0, 0, 6});
    auto& rectangle = static_cast<RectangleFOVWeapon&>(*gunner.GetWeapon());
    rectangle.OnUpdate();
    EXPECT_EQ(rectangle.Area().VertexCount(), 21u);
    // At scale 1 the rectangle reaches 4 m plus a half disc of radius 1, so 5 m plus the body
    // size. The character at 6 m must start outside, or its death would not show the growth.
    ASSERT_FALSE(rectangle.IsInRange(beyond.transform().position(), beyond.Size()));

    rectangle.OnAttackFrame();
    EXPECT_FALSE(first.IsAlive());
    EXPECT_FALSE(beyond.IsAlive()) << "the enlarged rectangle reaches it in the same hit";
    // Two kills: scale 2, so width 2 + 2 and length 4 + 4.
    EXPECT_FLOAT_EQ(rectangle.Size().x, 4.0f);
    EXPECT_FLOAT_EQ(rectangle.Size().y, 8.0f);
}

TEST_F(WeaponMatch, ARectangleWithoutDetectionDrawsButKillsNothing) {
    Rectangle().size = {2, 4};
    Character& gunner = SpawnBot({0, 0, 0}, Role::Gunner);
    // The false argument turns detection off. The weapon is swapped before the first update, so
    // both the drawing and the hit below come from the replacement.
    gunner.SetWeapon(std::make_unique<RectangleFOVWeapon>(gunner, false));
    Character& target = Victim({0, 0, 2});
    gunner.GetWeapon()->OnUpdate();
    gunner.GetWeapon()->OnAttackFrame();
    EXPECT_TRUE(target.IsAlive());
    EXPECT_FALSE(static_cast<RectangleFOVWeapon&>(*gunner.GetWeapon()).Area().IsEmpty());
}

TEST_F(WeaponMatch, ACrateInTheConeBreaksApartAndStopsCarving) {
    BreakableObject& crate = Crate({0, 0, 3});
    Character& bot = SpawnBot({0, 0, 0});
    // The start positions are read after a few frames, and both the distance blown and the later
    // return to the intact state are measured from them.
    RunFrames(3);
    std::vector<glm::vec3> start;
    for (const auto& piece : crate.rigidbodies) {
        start.push_back(piece.Get()->transform().position());
    }
    Weapon& weapon = *bot.GetWeapon();
    weapon.OnUpdate();
    EXPECT_EQ(weapon.ShouldAIAttack(), AttackType::SHOULD_NOT_ATTACK)
        << "a cone advises characters only";
    // The hit breaks crates whatever the advice was: ShouldAIAttack speaks for characters, while
    // the attack frame also handles the breakable objects in view.
    weapon.OnAttackFrame();
    EXPECT_TRUE(crate.IsBroken());
    EXPECT_FALSE(crate.navMeshObstacle.Get()->enabled());
    RunFrames(30);
    float moved = 0.0f;
    for (size_t i = 0; i < start.size(); ++i) {
        engine::Rigidbody* piece = crate.rigidbodies[i].Get();
        EXPECT_FALSE(piece->isKinematic());
        moved += glm::distance(piece->transform().position(), start[i]);
    }
    EXPECT_GT(moved / float(start.size()), 0.5f) << "pieces are blown apart";
    RunFrames(270);  // 5 s after the break: 3 s wait, 1.5 s shrink
    // 30 + 270 frames at 60 per second are 5 s. Waiting and shrinking end at 4.5 s, which leaves
    // half a second to spare.
    for (const auto& ref : crate.rigidbodies) {
        EXPECT_NEAR(ref.Get()->transform().localScale().x, 0.0f, 1e-4f);
        EXPECT_TRUE(ref.Get()->isKinematic()) << "still once shrunk";
    }
    crate.Break({0, 0, 0});  // broken stays broken: nothing moves again
    EXPECT_TRUE(crate.rigidbodies[0].Get()->isKinematic());

    // Re-enabled, it stands intact again.
    crate.gameObject().SetActive(false);
    // Switching the object off and on is the reset: it clears the broken state, turns the carving
    // obstacle back on and puts the pieces back where they began.
    crate.gameObject().SetActive(true);
    EXPECT_FALSE(crate.IsBroken());
    EXPECT_TRUE(crate.navMeshObstacle.Get()->enabled());
    for (size_t i = 0; i < start.size(); ++i) {
        EXPECT_NEAR(glm::distance(crate.rigidbodies[i].Get()->transform().position(), start[i]),
                    0.0f, 1e-4f);
        EXPECT_TRUE(crate.rigidbodies[i].Get()->isKinematic());
    }
}

TEST_F(WeaponMatch, TheGunnersDetectorBreaksTheCrateItTouches) {
    Rectangle().size = {2, 4};
    BreakableObject& crate = Crate({0, 0, 3});
    Character& gunner = SpawnBot({0, 0, 0}, Role::Gunner);
    // The order is update, physics frames, then the hit. Without the frames in between, the
    // detector would have no contact to act on.
    gunner.GetWeapon()->OnUpdate();
    RunFrames(3);  // contacts come from the physics step
    gunner.GetWeapon()->OnAttackFrame();
    EXPECT_TRUE(crate.IsBroken());
}

TEST_F(WeaponMatch, AGrownGunnerDrawsAndBreaksExactlyWhereItKills) {
    Rectangle().size = {2, 4};
    struct Case {
        const char* name;
        float scale;
        int framesAfterGrowth;  // the growth tween takes 1 s
    };
    // At 60 frames per second the growth ends after 60 frames, so 70 frames see it finished and 20
    // stop it a third of the way through.
    const Case cases[] = {{"scale 1", 1.0f, 0},
                          {"scale 1.5", 1.5f, 70},
                          {"scale 2", 2.0f, 70},
                          {"scale 2 mid-growth", 2.0f, 20}};
    // The gunners are not returned to the pool, so each case gets its own lane 10 m from the last,
    // at x = -15, -5, 5 and 15. That keeps earlier gunners and crates away from the area under
    // test, which is at most 4 m wide.
    float lane = -15.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Character& gunner = SpawnBot({lane, 0, -18}, Role::Gunner);
        auto& rectangle = static_cast<RectangleFOVWeapon&>(*gunner.GetWeapon());
        rectangle.OnUpdate();
        if (c.scale != 1.0f) {
            // ScaleUp takes the increase, not the target: 1.5 is reached by adding 0.5 to the
            // starting scale of 1.
            gunner.ScaleUp(c.scale - 1.0f);
        }
        RunFrames(c.framesAfterGrowth);
        // The size follows the scale the gunner has now, so the area is updated again after the
        // growth frames and before anything is measured.
        rectangle.OnUpdate();
        const glm::vec2 size = rectangle.Size();
        // At scale 2 the size is 4 by 8, so the reach is 8 + 4 / 2 = 10 m.
        const float reach = size.y + size.x / 2.0f;  // the half disc's far edge
        const glm::vec3 front = gunner.transform().position();
        // A body size of 0 leaves only the weapon's own edge, tested 0.2 m to either side.
        EXPECT_TRUE(rectangle.IsInRange(front + glm::vec3(0, 0, reach - 0.2f), 0.0f));
        EXPECT_FALSE(rectangle.IsInRange(front + glm::vec3(0, 0, reach + 0.2f), 0.0f));

        // The drawing is in metres: its object carries no scale in the world.
        engine::Transform& view = gunner.fovMeshFilter.Get()->transform();
        const engine::Transform* drawn = view.Find("AttackArea");
        ASSERT_NE(drawn, nullptr);
        // The mesh already has the grown size in its vertices. If its object also took on the
        // gunner's scale, the drawing would be enlarged twice and no longer match the kill area.
        EXPECT_NEAR(drawn->lossyScale().z, 1.0f, 1e-4f);
        EXPECT_NEAR(drawn->lossyScale().x, 1.0f, 1e-4f);

        // The crate detector's volume ends where the kill area ends.
        FovTargetDetector* detector = rectangle.TargetDetector();
        auto* box = static_cast<engine::BoxCollider*>(detector->Colliders[0]);
        // Collider sizes are local, so they are multiplied by the detector's world scale before
        // the comparison. This box covers the straight part only: its length is size.y, without
        // the half disc.
        EXPECT_NEAR(box->size().z * detector->transform().lossyScale().z, size.y, 1e-3f);
        EXPECT_NEAR(box->size().x * detector->transform().lossyScale().x, size.x, 1e-3f);

        // A crate whose near face is 0.3 m beyond the reach stays whole.
        BreakableObject& crate = Crate(front + glm::vec3(0, 0, reach + 0.9f));
        // The crate's centre is 0.9 m beyond the reach and its near face 0.3 m, so it extends 0.6
        // m towards the gunner. The frames give physics the chance to report a contact if the
        // detector's volume were too long.
        RunFrames(3);
        rectangle.OnUpdate();
        rectangle.OnAttackFrame();
        EXPECT_FALSE(crate.IsBroken());
        lane += 10.0f;
    }
}

TEST_F(WeaponMatch, TrapRingsStepByWholeDegreesFromBehindTheRingsCentre) {
    Traps().throwDistance = 7.0f;
    Traps().trapBetweenDistance = 1.0f;
    struct Case {
        int32_t traps;
        float lastAngle;  // degrees
    } const cases[] = {{4, 270.0f + 3 * 90.0f}, {7, 270.0f + 6 * 51.0f}};
    // The step is 360 divided by the trap count, cut to whole degrees: 90 for 4 traps, and 51 for
    // 7 where the exact value is about 51.43. The last of 7 is thus at 270 + 306 = 576, which is
    // 216 degrees.
    for (const Case& c : cases) {
        Traps().trapsPerPlant = c.traps;
        Character& trapper = SpawnBot({0, 0, 0}, Role::Trapper);
        auto& weapon = static_cast<TrapWeapon&>(*trapper.GetWeapon());
        // The caller owns the buffer, and the method fills it and returns the count. An entry may
        // hold no position, which is why has_value is asserted before each one is read.
        std::vector<std::optional<glm::vec3>> ring(size_t(c.traps));
        ASSERT_EQ(weapon.GetTrapPositions(ring), size_t(c.traps));
        ASSERT_TRUE(ring[0].has_value());
        EXPECT_NEAR(ring[0]->x, 0.0f, 0.05f) << "the first trap faces the trapper";
        // The ring's centre is 7 m ahead and its radius here is 1 m. At 270 degrees the sine is
        // -1, so the first trap lands at 7 - 1 = 6.
        EXPECT_NEAR(ring[0]->z, 6.0f, 0.05f);
        const float a = glm::radians(c.lastAngle);
        ASSERT_TRUE(ring.back().has_value());
        EXPECT_NEAR(ring.back()->x, std::cos(a), 0.05f) << c.traps;
        EXPECT_NEAR(ring.back()->z, 7.0f + std::sin(a), 0.05f) << c.traps;
        Pool().ReturnCharacter(&trapper);
    }
}

TEST_F(WeaponMatch, TheTrapLimitDetonatesTheOldestOnlyWhenTheCountMatches) {
    struct Case {
        float maxTrap;
        size_t live;
    } const cases[] = {{10.0f, 10u}, {10.5f, 12u}};
    // Three plantings throw 12 traps. With a limit of 10 the count meets it exactly, and from then
    // on the oldest goes off for each new one, so 10 stay. No whole count equals 10.5, so nothing
    // is detonated and all 12 stay.
    for (const Case& c : cases) {
        Traps().maxTrap = c.maxTrap;
        Character& trapper = SpawnPlayer({0, 0, -8}, Role::Trapper);
        auto& weapon = static_cast<TrapWeapon&>(*trapper.GetWeapon());
        std::vector<Trap*> thrown;
        for (int planting = 0; planting < 3; ++planting) {
            weapon.OnAttackFrame();
            EXPECT_TRUE(weapon.CanAttack()) << "the player plants again at once";
        }
        const auto& live = weapon.Controller()->PlannedTrap();
        EXPECT_EQ(live.size(), c.live) << c.maxTrap;
        for (const auto& t : live) {
            EXPECT_TRUE(t.Get()->gameObject().activeSelf());
            EXPECT_TRUE(t.Get()->outline.Get()->activeSelf()) << "the player's traps glow";
        }
        // The traps are cleared before the trapper goes back to the pool, so the next case starts
        // from a count of zero.
        weapon.CleanUp();
        EXPECT_TRUE(weapon.Controller()->PlannedTrap().empty());
        Pool().ReturnCharacter(&trapper);
    }
}

TEST_F(WeaponMatch, TrapsCatchNewestFirstAndSpareTheTrapperAndTheProtected) {
    Character& trapper = Listed(SpawnBot({-8, 0, -8}, Role::Trapper));
    auto& weapon = static_cast<TrapWeapon&>(*trapper.GetWeapon());
    TrapController& traps = *weapon.Controller();
    Character& shielded = Victim({5, 0, 5});
    shielded.SetCanDie(false);
    Character& victim = Victim({0, 0, 0});
    Trap* older = traps.AddTrap();
    Trap* newer = traps.AddTrap();
    Trap* underShielded = traps.AddTrap();
    Trap* underTrapper = traps.AddTrap();
    // The traps are moved by hand after being added, which makes their order of age independent of
    // where they lie. Two sit 0.3 m to either side of the victim, the others right under
    // characters that must be spared.
    older->transform().SetPosition({0.3f, 0, 0});
    newer->transform().SetPosition({-0.3f, 0, 0});
    underShielded->transform().SetPosition({5, 0, 5});
    underTrapper->transform().SetPosition({-8, 0, -8});
    EXPECT_FALSE(older->outline.Get()->activeSelf()) << "a bot's traps do not glow";

    traps.UpdateTrap();
    EXPECT_FALSE(victim.IsAlive());
    EXPECT_FALSE(older->gameObject().activeSelf());
    EXPECT_FALSE(newer->gameObject().activeSelf());
    // Both traps beside the victim are used up in the one update, although a single one is enough
    // to kill. The two under the shielded character and the trapper remain planted.
    ASSERT_EQ(traps.PlannedTrap().size(), 2u);
    EXPECT_TRUE(shielded.IsAlive());
    EXPECT_TRUE(trapper.IsAlive());
    // The pool hands out the last returned first: the older trap went back last.
    EXPECT_EQ(traps.AddTrap(), older);
}

TEST_F(WeaponMatch, ATrapThrownAtACrateExplodesOnItAndBreaksIt) {
    BreakableObject& crate = Crate({0, 0, 1.5f});
    Character& trapper = SpawnBot({0, 0, 0}, Role::Trapper);
    auto& weapon = static_cast<TrapWeapon&>(*trapper.GetWeapon());
    RunFrames(2);
    weapon.OnAttackFrame();
    // Checked before any frame passes: the crate stands between the trapper and the ring, so none
    // of these traps is entered in the planted list. The break itself comes later, within the 30
    // frames that follow.
    EXPECT_TRUE(weapon.Controller()->PlannedTrap().empty()) << "blocked traps catch nobody";
    RunFrames(30);
    EXPECT_TRUE(crate.IsBroken());
}

TEST_F(WeaponMatch, TheAttackButtonFiresOneAttack) {
    Character& player = Listed(SpawnPlayer({0, 0, 0}));
    Level().player = &player;
    Character& first = Victim({0, 0, 3});
    Tick(player);
    RunFrames(2);
    engine::GameObject* o = world_.CreateObject("AttackButton");
    o->SetActive(false);  // wired before it wakes, as a loaded scene is
    auto* button = o->AddComponent<engine::Button>();
    o->AddComponent<PlayerAttackTrigger>()->button = button;
    o->SetActive(true);

    // Both presses arrive before a frame runs, so the second one meets an attack that has started
    // and not yet reached its hit moment.
    button->onClick.Raise();
    button->onClick.Raise();
    EXPECT_TRUE(player.IsAttacking());
    RunFrames(60);
    EXPECT_FALSE(first.IsAlive());
    EXPECT_FALSE(player.IsAttacking());

    // This victim appears only after the first attack is over. A queued second press would fire
    // during the next 60 frames and kill it, as it stands well inside the cone.
    Character& second = Victim({0, 0, 3.5f});
    RunFrames(60);
    EXPECT_TRUE(second.IsAlive()) << "the second press was refused, not queued";
}

}  // namespace
}  // namespace brakko::test
