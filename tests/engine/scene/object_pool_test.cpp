/*
 * Checks that ObjectPool hands out, takes back and drops instances correctly. A key is the address
 * of a constant, and a registered factory builds an inactive object when no returned one is
 * waiting. Spawn poses and activates an instance; Despawn deactivates it and keeps it for the same
 * key. The fixture counts factory calls in made, which tells reuse from new construction, and
 * destruction goes through the World, so some results need a frame first.
 */
#include "engine/scene/object_pool.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::GameObject;
using engine::ObjectPool;
using engine::Ref;
using engine::World;

// Records where its object was when it was enabled.
struct EnableProbe : engine::Component {
    // One entry per enable, in order. A stale pose from the previous use would show up as a wrong
    // entry here.
    std::vector<glm::vec3> enabledAt;
    void OnEnable() override { enabledAt.push_back(transform().position()); }
};

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SetStderrLogEnabled(false);
        for (const int* key : {&kSpark, &kSmoke}) {
            // The key is captured by value, since the loop variable is gone when Spawn calls the
            // factory later.
            pool->Register(key, [this, key] {
                ++made;
                GameObject* o = world.CreateObject(key == &kSpark ? "spark" : "smoke");
                // Must come before AddComponent: on an active object the probe would be enabled at
                // once, at the unposed position, and log an extra entry.
                o->SetActive(false);
                o->AddComponent<EnableProbe>();
                return o;
            });
        }
    }
    void TearDown() override { engine::SetStderrLogEnabled(true); }

    static constexpr int kSpark = 1;
    static constexpr int kSmoke = 2;
    World world;
    // Initialised from world, so it has to be declared after it. The world owns the pool; this is
    // just a pointer to it.
    ObjectPool* pool = world.AddSystem(std::make_unique<ObjectPool>());
    int made = 0;
    const glm::quat kIdentity{1, 0, 0, 0};
};

TEST_F(ObjectPoolTest, ReturnedInstancesAreReusedPerKeyAndPosedBeforeEnable) {
    GameObject* a = pool->Spawn(&kSpark, {1, 0, 0}, kIdentity);
    GameObject* b = pool->Spawn(&kSpark, {2, 0, 0}, kIdentity);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(made, 2);

    EXPECT_TRUE(pool->Despawn(*a));
    EXPECT_FALSE(a->activeSelf());
    // A second return is refused, which keeps one instance from being queued twice and handed to
    // two callers.
    EXPECT_FALSE(pool->Despawn(*a)) << "already waiting";
    EXPECT_EQ(pool->AvailableCount(&kSpark), 1u);
    EXPECT_EQ(pool->AvailableCount(&kSmoke), 0u);

    GameObject* smoke = pool->Spawn(&kSmoke, {0, 0, 0}, kIdentity);
    EXPECT_NE(smoke, a) << "another key never takes a spark";
    const glm::quat turned = engine::QuatFromEuler({0, 90, 0});
    GameObject* again = pool->Spawn(&kSpark, {5, 6, 7}, turned);
    EXPECT_EQ(again, a);
    // Two sparks and one smoke were built; the fourth Spawn reused a.
    EXPECT_EQ(made, 3);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->transform().position(), glm::vec3(5, 6, 7));
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_GT(std::abs(glm::dot(again->transform().rotation(), turned)), 0.9999f);
    // Just two entries, each at the requested position: the pose is set before activation on first
    // use and on reuse alike.
    EXPECT_EQ(again->GetComponent<EnableProbe>()->enabledAt,
              (std::vector<glm::vec3>{{1, 0, 0}, {5, 6, 7}}));
}

TEST_F(ObjectPoolTest, SpawnUnderAParentUsesWorldPose) {
    GameObject* holder = world.CreateObject("holder");
    holder->transform().SetPosition({10, 0, 0});
    // The position is in world space: 11 under a holder at 10 gives a local x of 1.
    GameObject* a = pool->Spawn(&kSpark, {11, 0, 0}, kIdentity, &holder->transform());
    EXPECT_EQ(a->transform().parent(), &holder->transform());
    EXPECT_EQ(a->transform().localPosition(), glm::vec3(1, 0, 0));
    pool->Despawn(*a);
    // Reuse without a parent must also detach the instance from the holder of its earlier use.
    GameObject* b = pool->Spawn(&kSpark, {3, 0, 0}, kIdentity);
    EXPECT_EQ(b, a);
    EXPECT_EQ(b->transform().parent(), nullptr);
}

TEST_F(ObjectPoolTest, DestroyedInstancesDropOutAndForeignObjectsAreRefused) {
    GameObject* a = pool->Spawn(&kSpark, {0, 0, 0}, kIdentity);
    pool->Despawn(*a);
    // The object itself lives until the end of the frame, but the pool must stop offering it now,
    // or a Spawn before then would return a dying instance.
    world.Destroy(a);
    EXPECT_EQ(pool->AvailableCount(&kSpark), 0u) << "destroying takes it out at once";
    world.Frame(0.02f);
    GameObject* fresh = pool->Spawn(&kSpark, {0, 0, 0}, kIdentity);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(made, 2);

    GameObject* foreign = world.CreateObject("placed");
    // The pool did not make this object, so it refuses it and leaves it active for the caller to
    // deal with.
    EXPECT_FALSE(pool->Despawn(*foreign));
    EXPECT_TRUE(foreign->activeSelf());

    ObjectPool other;
    EXPECT_FALSE(other.Despawn(*fresh)) << "belongs to another pool";
    static const int kUnknown = 3;
    // A key without a factory gives null, not an empty object.
    EXPECT_EQ(pool->Spawn(&kUnknown, {0, 0, 0}, kIdentity), nullptr);
}

}  // namespace

namespace {

TEST_F(ObjectPoolTest, AForgottenKeyDestroysItsInstancesAndANewRegistrationStartsEmpty) {
    GameObject* waiting = pool->Spawn(&kSpark, {0, 0, 0}, kIdentity);
    GameObject* playing = pool->Spawn(&kSpark, {0, 0, 0}, kIdentity);
    pool->Despawn(*waiting);
    Ref<GameObject> waitingRef = waiting;
    Ref<GameObject> playingRef = playing;

    // Drops the factory and destroys the waiting instance, while the one in use is left to its
    // holder. The destruction shows after the next frame.
    pool->Forget(&kSpark);
    EXPECT_FALSE(pool->IsRegistered(&kSpark));
    world.Frame(0.02f);
    EXPECT_EQ(waitingRef.Get(), nullptr) << "a waiting instance goes with its key";
    ASSERT_NE(playingRef.Get(), nullptr) << "a live one plays on";

    // The same address registered again (a new template where the old one was) never gets
    // the old instances back.
    pool->Register(&kSpark, [this] {
        ++made;
        GameObject* o = world.CreateObject("new spark");
        o->SetActive(false);
        return o;
    });
    // Still true: the pool recognises the instance as its own, although it destroys it rather than
    // queueing it for the new registration.
    EXPECT_TRUE(pool->Despawn(*playing));
    world.Frame(0.02f);
    EXPECT_EQ(playingRef.Get(), nullptr) << "returned after its key was forgotten: destroyed";
    EXPECT_EQ(pool->AvailableCount(&kSpark), 0u);
    GameObject* fresh = pool->Spawn(&kSpark, {0, 0, 0}, kIdentity);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->name(), "new spark");
    pool->Forget(&kSmoke);
    pool->Forget(&kSmoke);  // twice, or never registered: nothing happens
}

}  // namespace
