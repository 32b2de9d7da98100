// The weapon's base hit moment, the kind each role is armed with, and the model's hit effect.
#include "game/weapons/weapon.h"
#include "engine/content/asset_database.h"
#include "engine/content/type_registry.h"
#include "engine/scene/object_pool.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/register_game_types.h"
#include "game/weapons/weapon_user.h"
#include "tests/game/characters/fov_fixture.h"
#include "tests/game/log_capture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace brakko {
namespace {

// Counts the calls in place of playing an effect, so the test needs neither an effect object nor a
// pool.
struct CountingModel : WeaponUser {
    int hits = 0;
    void OnAttackFrame() override { ++hits; }
};

// Stubs for the rest of the interface. OnAttackFrame is deliberately not among them, so the test
// runs the base version.
struct PlainWeapon : Weapon {
    using Weapon::Weapon;
    bool CanAttack() const override { return true; }
    bool IsInRange(const glm::vec3&, float) const override { return false; }
    void Renew() override {}
    void CleanUp() override {}
    AttackType ShouldAIAttack() override { return AttackType::SHOULD_NOT_ATTACK; }
};

TEST(Weapon, BaseHitMomentEndsTheAttackAndPlaysTheHeldModel) {
    engine::World world;
    world.CreateScene("Test");
    auto* model = world.CreateObject("Model")->AddComponent<CountingModel>();
    test::TestBearer bearer;
    PlainWeapon weapon(bearer);

    // The base must cope with a null model and still end the attack.
    weapon.OnAttackFrame();  // no model held
    EXPECT_FALSE(bearer.isAttacking);

    // Set again because the first call cleared it; otherwise the second check would pass without
    // the weapon doing anything.
    bearer.isAttacking = true;
    bearer.model = model;
    weapon.OnAttackFrame();
    EXPECT_FALSE(bearer.isAttacking);
    EXPECT_EQ(model->hits, 1);
}

class WeaponUserEffect : public ::testing::Test {
protected:
    // Members are built in the order they are declared, not the order written here. The registry
    // and the world come first, so the asset database receives a registry whose types are already
    // registered and a finished world.
    WeaponUserEffect() : assets(BRAKKO_CONTENT_DIR, Registry(registry), world) {
        world.CreateScene("Level");
        // The world owns the pool; the fixture keeps only a plain pointer for despawning.
        pool = world.AddSystem(std::make_unique<engine::ObjectPool>());
    }
    // Registers the game types and hands the same registry back, which lets the registration
    // happen inside the initialiser list, before the asset database is built.
    static engine::TypeRegistry& Registry(engine::TypeRegistry& r) {
        RegisterGameTypes(r);
        return r;
    }
    // A model at (1, 2, 3), scale 2, with an inactive effect child 0.5 m ahead.
    WeaponUser* Model(const char* name, bool withFx) {
        engine::GameObject* o = world.CreateObject(name);
        o->transform().SetPosition({1, 2, 3});
        o->transform().SetLocalScale(glm::vec3(2.0f));
        auto* user = o->AddComponent<WeaponUser>();
        if (withFx) {
            engine::GameObject* fx = world.CreateObject("Fx");
            fx->transform().SetParent(&o->transform(), false);
            // The offset is local, so the model's scale of 2 doubles it: 0.5 becomes 1 m, and the
            // effect's world position is (1, 2, 3 + 1) = (1, 2, 4).
            fx->transform().SetLocalPosition({0, 0, 0.5f});
            // The child serves as a template and stays hidden; what gets shown is a separate
            // instance.
            fx->SetActive(false);
            user->fx = fx;
        }
        return user;
    }

    // Keep the registry and the world above the asset database: its constructor uses both, and
    // members are destroyed in reverse, so it also goes before them.
    engine::TypeRegistry registry;
    engine::World world;
    engine::AssetDatabase assets;
    engine::ObjectPool* pool = nullptr;
};

TEST_F(WeaponUserEffect, EffectStaysWhereTheHitHappenedAndComesFromThePool) {
    WeaponUser* model = Model("Sword", true);
    model->OnAttackFrame();
    engine::GameObject* first = model->newFx.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, model->fx.Get());
    EXPECT_TRUE(first->activeInHierarchy());
    // Without a parent the instance cannot follow the model, so it has to carry the world position
    // and the scale of 2 by itself.
    EXPECT_EQ(first->transform().parent(), nullptr);
    EXPECT_LT(glm::length(first->transform().position() - glm::vec3(1, 2, 4)), 1e-5f);
    EXPECT_EQ(first->transform().localScale(), glm::vec3(2.0f));

    model->transform().SetPosition({10, 0, 0});  // the character walks on
    EXPECT_LT(glm::length(first->transform().position() - glm::vec3(1, 2, 4)), 1e-5f);

    model->OnAttackFrame();  // the first one is still playing: a second instance
    engine::GameObject* second = model->newFx.Get();
    EXPECT_NE(second, first);
    // The new instance uses the model's present position: (10, 0, 0) plus the 1 m scaled offset
    // along z.
    EXPECT_LT(glm::length(second->transform().position() - glm::vec3(10, 0, 1)), 1e-5f);

    // Only a despawned instance may be handed out again. The next hit must return this very
    // object, switched back on.
    ASSERT_TRUE(pool->Despawn(*first));
    model->OnAttackFrame();
    EXPECT_EQ(model->newFx.Get(), first);  // reused
    EXPECT_TRUE(first->activeInHierarchy());
}

TEST_F(WeaponUserEffect, ModelWithoutEffectStillForwardsToItsSecondModel) {
    WeaponUser* left = Model("Left", false);
    WeaponUser* right = Model("Right", true);
    left->subWeaponUser = right;
    // The left model has no effect of its own, so reaching the right one shows that forwarding
    // does not depend on having one.
    left->OnAttackFrame();
    EXPECT_EQ(left->newFx.Get(), nullptr);
    EXPECT_NE(right->newFx.Get(), nullptr);

    // If the model forwarded to itself, the call would never return; coming back at all is the
    // main result here.
    left->subWeaponUser = left;  // a model naming itself does not recurse
    left->OnAttackFrame();
    EXPECT_EQ(left->newFx.Get(), nullptr);
}

TEST(WeaponUserNoPool, WithoutAnObjectPoolTheEffectIsSkippedAndLogged) {
    // Declared before the world, so it is already capturing when the world is built and still
    // there when it is torn down.
    test::LogCapture log;
    engine::World world;
    world.CreateScene("Level");
    engine::GameObject* o = world.CreateObject("Gun");
    auto* user = o->AddComponent<WeaponUser>();
    user->fx = world.CreateObject("Fx");
    user->OnAttackFrame();
    EXPECT_EQ(user->newFx.Get(), nullptr);
    // Exactly one line: a missing pool is reported once for the hit, with the object's name, and
    // nothing else is logged.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(
        log.lines[0],
        "error:WeaponUser on 'Gun': the World has no ObjectPool; the hit effect is not shown");
}

}  // namespace
}  // namespace brakko
