// The factory's kinds and its data failures, the animation hit event, the tongue lash and the
// ground-laid Thor effect, on pooled characters in a real level.
#include "engine/anim/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object_pool.h"
#include "game/weapons/cone_fov_weapon.h"
#include "game/weapons/rectangle_fov_weapon.h"
#include "game/weapons/skill_anim_trigger.h"
#include "game/weapons/thor_weapon.h"
#include "game/weapons/tongue_stretcher.h"
#include "game/weapons/trap_weapon.h"
#include "tests/game/weapons/weapon_match_fixture.h"

#include <memory>

namespace brakko::test {
namespace {

// Each test here begins with Build() already run, after the base fixture's own SetUp.
class WeaponParts : public WeaponMatchTest {
protected:
    void SetUp() override {
        WeaponMatchTest::SetUp();
        Build();
    }
};

TEST_F(WeaponParts, TheFactoryArmsEachRoleWithItsKind) {
    Character& c = SpawnBot({0, 0, 0});
    // One character takes each role in turn, so this also covers swapping weapons on a live
    // character, not just arming a new one.
    for (int32_t r = 0; r < kRoleCount; ++r) {
        c.SetRole(static_cast<Role>(r));
        Weapon* w = c.GetWeapon();
        ASSERT_NE(w, nullptr);
        const bool rectangle = dynamic_cast<RectangleFOVWeapon*>(w) != nullptr;
        const bool trap = dynamic_cast<TrapWeapon*>(w) != nullptr;
        const bool cone = dynamic_cast<ConeFOVWeapon*>(w) != nullptr;
        // The index is streamed into each check so that a failure names the role. The cone is
        // expected for whatever is neither Gunner nor Trapper, so a new role falls under the cone
        // rule unless this test is changed.
        EXPECT_EQ(rectangle, r == int32_t(Role::Gunner)) << r;
        EXPECT_EQ(trap, r == int32_t(Role::Trapper)) << r;
        EXPECT_EQ(cone, !rectangle && !trap) << r;
    }
}

TEST_F(WeaponParts, WrongRoleDataIsLoggedAndTheWeaponReachesNobody) {
    // The variables are named after the slot they spoil, not after their type: the Sword slot
    // wants cone data and gets a rectangle, while Gunner and Trapper both get cone data. The role
    // table takes raw pointers, so these owners have to stay alive while the loop below spawns
    // bots.
    auto wrongCone = std::make_unique<RectangleFOVData>();
    auto wrongRectangle = std::make_unique<ConeFOVData>();
    Gm().roleDatas[size_t(Role::Sword)] = wrongCone.get();
    Gm().roleDatas[size_t(Role::Gunner)] = wrongRectangle.get();
    Gm().roleDatas[size_t(Role::Trapper)] = wrongRectangle.get();
    expectedLog_ = {"not a ConeFOVData. Role: Sword. Skin: Character",
                    "Gunner should have a RectangleFOVData. Wrong data is applied?",
                    "roleDatas[6] (Trapper) is not a TrapData"};
    Character& victim = Victim({0, 0, 1});
    for (Role role : {Role::Sword, Role::Gunner, Role::Trapper}) {
        Character& c = SpawnBot({0, 0, 0}, role);
        // The dereference relies on bad data still giving the character a weapon object, one that
        // does nothing.
        Weapon& w = *c.GetWeapon();
        // Update, hit moment and AI decision are all driven, with a living victim one metre away,
        // so a weapon that used the wrong data in one of them would show up here.
        w.OnUpdate();
        w.OnAttackFrame();
        EXPECT_EQ(w.ShouldAIAttack(), AttackType::SHOULD_NOT_ATTACK);
        EXPECT_TRUE(victim.IsAlive()) << ToString(role);
        // Handing the bot back clears the origin for the next role, so the three bots never stand
        // on one another.
        Pool().ReturnCharacter(&c);
    }
    for (const std::string& e : expectedLog_) {
        bool seen = false;
        // A substring search, so the captured line may carry more text around the message. Order
        // and repeats are not checked, only that each message turned up.
        for (const std::string& line : log_.lines) {
            seen = seen || line.find(e) != std::string::npos;
        }
        EXPECT_TRUE(seen) << e;
    }
}

TEST_F(WeaponParts, TheHitEventReachesTheWeaponOnlyWithActiveObjects) {
    Character& bot = SpawnBot({0, 0, 0});
    Character& victim = Victim({0, 0, 2});
    bot.GetWeapon()->OnUpdate();
    auto* trigger = bot.AliveAnimator()->gameObject().GetComponent<SkillAnimTrigger>();
    ASSERT_NE(trigger, nullptr);
    // Copied before the clear: the same event is sent twice and only this list differs, so the
    // victim's death can be put down to the list alone.
    const auto wired = trigger->activeObjects;
    trigger->activeObjects.clear();
    trigger->OnAnimationEvent("OnAttackFrame");
    EXPECT_TRUE(victim.IsAlive());
    trigger->activeObjects = wired;
    trigger->OnAnimationEvent("OnAttackFrame");
    EXPECT_FALSE(victim.IsAlive());
}

TEST_F(WeaponParts, ATongueLashHitsAtFullLengthAndIgnoresASecondStretch) {
    engine::GameObject* tongue = world_.CreateObject("Tongue");
    engine::GameObject* root = world_.CreateObject("Root");
    engine::GameObject* leaf = world_.CreateObject("Leaf");
    root->transform().SetParent(&tongue->transform(), false);
    leaf->transform().SetParent(&root->transform(), false);
    // Inactive while the component is added, so both transforms are assigned before activation.
    // The zero scale is checked right after the object is switched on, before a frame has run.
    tongue->SetActive(false);
    auto* stretcher = tongue->AddComponent<TongueStretcher>();
    stretcher->rootTransform = root;
    stretcher->leafTransform = leaf;
    tongue->SetActive(true);
    EXPECT_EQ(root->transform().localScale(), glm::vec3(0.0f)) << "retracted on creation";

    int hits = 0;
    int ends = 0;
    stretcher->Stretch([&] { ++hits; }, [&] { ++ends; });
    // Frames are 1/60 s: 27 make 0.45 s, 33 make 0.55 s and 69 make 1.15 s. The hit therefore has
    // to fall between the first two marks, and the end by the third.
    RunFrames(27);  // 0.45 s
    EXPECT_EQ(hits, 0);
    // Empty callbacks act as a probe: had they replaced the running ones, hits would still be 0 at
    // the next check.
    stretcher->Stretch([] {}, [] {});  // ignored while out
    RunFrames(6);                      // 0.55 s
    EXPECT_EQ(hits, 1);
    EXPECT_NEAR(leaf->transform().localPosition().x, 10.0f, 1e-3f);
    RunFrames(36);  // 1.15 s
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(root->transform().localScale().x, 0.0f, 1e-3f);

    stretcher->Stretch([] {}, [] {});  // plays again, with the first lash's callbacks
    RunFrames(70);
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(ends, 2);
}

TEST_F(WeaponParts, AThorEffectIsLaidTwoMetresAboveTheGround) {
    struct Case {
        glm::vec3 at;
        // Expected height of the effect. Both models start at y = 5: over the floor it comes down
        // to 2, and with no ground below it stays at 5.
        float height;
    } const cases[] = {{{0, 5, 0}, 2.0f}, {{200, 5, 0}, 5.0f}};  // over the floor, over nothing
    for (const Case& c : cases) {
        engine::GameObject* model = world_.CreateObject("Hammer");
        engine::GameObject* fx = world_.CreateObject("HitPoint");
        fx->transform().SetParent(&model->transform(), false);
        // The tilt gives the rotation check at the end something to catch, since an effect that
        // copied its template's angles would not lie level.
        fx->transform().SetEulerAngles({0, 45, 30});
        model->transform().SetPosition(c.at);
        auto* thor = model->AddComponent<ThorWeapon>();
        thor->fx = fx;
        thor->OnAttackFrame();
        engine::GameObject* spawned = thor->newFx.Get();
        ASSERT_NE(spawned, nullptr);
        EXPECT_NEAR(spawned->transform().position().y, c.height, 1e-3f);
        EXPECT_NEAR(glm::length(spawned->transform().eulerAngles()), 0.0f, 1e-3f);
    }
}

}  // namespace
// Every weapon a role change builds draws its area on a child of the pooled character; the
// child goes with the weapon, so a run of role changes leaves no objects behind.
TEST_F(WeaponParts, RoleChangesLeaveNoObjectsBehind) {
    Character& c = SpawnBot({0, 0, 0});
    Tick(c);
    const auto cycle = [&] {
        for (int32_t r = 0; r < kRoleCount; ++r) {
            c.SetRole(static_cast<Role>(r));
            RunFrames(2);  // the area is drawn, destroyed objects are gone
        }
    };
    for (int i = 0; i < 8; ++i) {
        cycle();  // the effect pools (dust puffs) fill up to their size
    }
    // The baseline is taken after eight warm-up rounds and at the end of a cycle, so both counts
    // see the same last role. One object leaked per role change would add 20 times kRoleCount by
    // the final check.
    const size_t settled = engine::LiveObjectCount();
    for (int i = 0; i < 20; ++i) {
        cycle();
    }
    EXPECT_EQ(engine::LiveObjectCount(), settled);
}

}  // namespace brakko::test
