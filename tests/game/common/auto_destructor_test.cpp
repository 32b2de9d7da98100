/*
 * Steps an AutoDestructor through fixed frames of game time and checks how its object ends once
 * the time is up: switched off, destroyed, or put back into the pool that spawned it. The
 * fixture's world is the only clock, so each deadline is a count of frames. Objects that may be
 * destroyed are watched through Ref, which tests as empty once its object is gone.
 */
#include "game/common/auto_destructor.h"

#include "engine/scene/object_pool.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

#include <memory>

namespace brakko {
namespace {

using engine::GameObject;
using engine::Ref;

// Frames of 0.25 s: 1.5 s of game time is exactly six frames.
constexpr float kFrame = 0.25f;

class AutoDestructorTest : public ::testing::Test {
protected:
    // The component joins an object that is already active, so the two fields are set after it was
    // added and still have to count at the deadline. timeDestroy keeps its default.
    AutoDestructor* Make(bool isPutToPool, TypeDestroy type) {
        GameObject* o = world.CreateObject("fx");
        auto* d = o->AddComponent<AutoDestructor>();
        d->isPutToPool = isPutToPool;
        d->typeDestroy = type;
        return d;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Frame(kFrame);
        }
    }
    engine::World world;
};

TEST_F(AutoDestructorTest, EndsTheObjectAfterTimeDestroyByItsType) {
    struct Case {
        bool isPutToPool;
        TypeDestroy type;
        bool alive;  // after the deadline
    };
    const Case cases[] = {
        {false, TypeDestroy::Disable, true},
        {false, TypeDestroy::Destroy, false},
        {false, TypeDestroy::PutToPool, true},  // no pool made it: switched off
        {true, TypeDestroy::Destroy, true},     // isPutToPool wins over the type
    };
    for (const Case& c : cases) {
        AutoDestructor* d = Make(c.isPutToPool, c.type);
        EXPECT_FLOAT_EQ(d->timeDestroy, 1.5f);
        // Taken before the deadline because d itself dies with the object in the Destroy case.
        Ref<GameObject> o = &d->gameObject();
        Frames(5);
        EXPECT_TRUE(o && o->activeSelf()) << "still there at 1.25 s";
        Frames(1);
        EXPECT_EQ(bool(o), c.alive) << int(c.type);
        if (o) {
            EXPECT_FALSE(o->activeSelf()) << int(c.type);
            // A survivor is only switched off, so it is removed by hand before the next case.
            world.Destroy(o.Get());
        }
        Frames(1);
    }
}

TEST_F(AutoDestructorTest, DisablingCancelsAndEnablingRestartsTheClock) {
    AutoDestructor* d = Make(false, TypeDestroy::Destroy);
    Ref<GameObject> o = &d->gameObject();
    Frames(4);
    d->SetEnabled(false);
    Frames(8);
    EXPECT_TRUE(o) << "cancelled";
    d->SetEnabled(true);
    // Five frames are 1.25 s. Had the clock resumed from the 1.0 s already spent, the object would
    // have gone after two.
    Frames(5);
    EXPECT_TRUE(o) << "the full time again from the new enable";
    Frames(1);
    EXPECT_FALSE(o);

    AutoDestructor* d2 = Make(false, TypeDestroy::Destroy);
    Ref<GameObject> o2 = &d2->gameObject();
    Frames(3);
    o2->SetActive(false);
    Frames(8);
    EXPECT_TRUE(o2) << "deactivating the object cancels too";
}

TEST_F(AutoDestructorTest, PooledEffectGoesBackToItsPoolAndIsReused) {
    auto* pool = world.AddSystem(std::make_unique<engine::ObjectPool>());
    // The pool is keyed by this variable's address; its value plays no part.
    static const int kEffect = 0;
    int made = 0;
    pool->Register(&kEffect, [&] {
        ++made;
        GameObject* o = world.CreateObject("spark");
        o->SetActive(false);  // so OnEnable sees the designer values and the pose
        o->AddComponent<AutoDestructor>()->timeDestroy = 0.5f;
        return o;
    });
    Ref<GameObject> first = pool->Spawn(&kEffect, {1, 2, 3}, glm::quat(1, 0, 0, 0));
    Frames(2);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(pool->AvailableCount(&kEffect), 1u);

    GameObject* again = pool->Spawn(&kEffect, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(again, first.Get());
    EXPECT_EQ(made, 1);
    // One frame is 0.25 s of the 0.5 s lifetime. Time left over from the first use would end the
    // object here.
    Frames(1);
    EXPECT_TRUE(again->activeSelf()) << "the clock restarted on the new spawn";
    Frames(1);
    EXPECT_FALSE(again->activeSelf());
}

}  // namespace
}  // namespace brakko
