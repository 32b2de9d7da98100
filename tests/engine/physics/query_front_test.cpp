// The static query front answers with components and allocates nothing; collider sizes
// follow their Transforms' scale; the physics step allocates nothing in steady state.
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "tests/engine/physics/component_fixture.h"
#include "tests/support/alloc_counter.h"

namespace physics_test {
namespace {

using QueryFront = ComponentWorld;

struct TriggerCount : Component {
    int enters = 0, exits = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
};

TEST_F(QueryFront, OverlapSphereNonAllocReturnsCollidersWithoutAllocating) {
    PhysicsSettings settings;
    settings.layerNames[9] = "Collectibles";
    physics->ApplySettings(settings);
    const int collectibles = Physics::NameToLayer("Collectibles");
    ASSERT_EQ(collectibles, 9);
    EXPECT_EQ(Physics::LayerToName(9), "Collectibles");
    GameObject* coin = Box("Coin", {1, 0.5f, 0}, {0.3f, 0.3f, 0.3f}, true);
    coin->SetLayer(collectibles);
    GameObject* crate = Box("Crate", {-1, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
    Box("FarAway", {10, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
    Run(2);  // the layer change reaches the world on the step

    Collider* found[8] = {};
    int n = 0;
    int64_t allocations = 0;
    {
        testsupport::AllocationScope scope;
        n = Physics::OverlapSphereNonAlloc({0, 0.5f, 0}, 1.5f, found,
                                           Physics::GetMask({"Collectibles"}));
        allocations = scope.Count();
    }
    EXPECT_EQ(allocations, 0);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(found[0], coin->GetComponent<Collider>());

    struct Case {
        const char* name;
        LayerMask mask;
        QueryTriggerInteraction triggers;
        int expected;  // floor, coin, crate within reach
    };
    const Case cases[] = {
        {"all layers", Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, 3},
        {"triggers ignored", Physics::kAllLayers, QueryTriggerInteraction::Ignore, 2},
        {"default layer", physics::LayerBit(0), QueryTriggerInteraction::Collide, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0.5f, 0}, 1.5f, found, c.mask, c.triggers),
                  c.expected);
    }
    // A buffer smaller than the answer is filled, never overrun.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0.5f, 0}, 1.5f, std::span(found, 1)), 1);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 0.5f, 0}, {1, 0, 0}, &hit, 100.0f));
    EXPECT_EQ(hit.collider, crate->GetComponent<Collider>());
    EXPECT_NEAR(hit.distance, 3.75f, 1e-3f);
    EXPECT_EQ(hit.transform(), &crate->transform());
    ASSERT_TRUE(Physics::SphereCast({-5, 2, 0}, 0.3f, {0, -1, 0}, &hit, 10.0f));
    EXPECT_EQ(hit.collider->gameObject().name(), "Floor");
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({1, 0.5f, 0}, {0.2f, 0.2f, 0.2f}, found), 1);
}

TEST_F(QueryFront, CollidersScaleWithTheirTransform) {
    GameObject* parent = world.CreateObject("Parent");
    parent->transform().SetLocalScale({2, 2, 2});
    struct Case {
        const char* name;
        glm::vec3 localScale;
        glm::vec3 expectedSize;  // world bounds
    };
    // Box 1 x 1 x 1, sphere radius 0.5, capsule radius 0.5 height 2 along y.
    GameObject* box = Box("Box", {0, 5, 0}, {1, 1, 1});
    GameObject* sphere = world.CreateObject("Sphere");
    sphere->AddComponent<SphereCollider>();
    GameObject* capsule = world.CreateObject("Capsule");
    capsule->AddComponent<CapsuleCollider>();
    for (GameObject* o : {box, sphere, capsule}) {
        o->transform().SetParent(&parent->transform(), false);
    }
    const auto size = [](GameObject* o) { return o->GetComponent<Collider>()->bounds().Size(); };
    const auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 0.02f; };
    Run(1);
    EXPECT_TRUE(near(size(box), {2, 2, 2}));
    EXPECT_TRUE(near(size(sphere), {2, 2, 2}));
    EXPECT_TRUE(near(size(capsule), {2, 4, 2}));
    box->transform().SetLocalScale({1, 0.5f, -1.5f});
    sphere->transform().SetLocalScale({0.5f, -1.5f, 1});
    capsule->transform().SetLocalScale({0.5f, 2, 0.25f});
    Run(1);
    EXPECT_TRUE(near(size(box), {2, 1, 3}));
    EXPECT_TRUE(near(size(sphere), {3, 3, 3}));   // largest axis
    EXPECT_TRUE(near(size(capsule), {1, 8, 1}));  // radius by x/z, height by y
    // The centre offset scales too.
    box->GetComponent<BoxCollider>()->SetCenter({0, 1, 0});
    EXPECT_NEAR(box->GetComponent<Collider>()->bounds().Centre().y, 10.0f + 1.0f, 0.02f);

    // A scaled mesh: a 1 m triangle pair scaled by 4 in x.
    GameObject* ground = world.CreateObject("Ground");
    const glm::vec3 v[] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    const uint32_t idx[] = {0, 2, 1, 0, 3, 2};
    ground->transform().SetPosition({0, 20, 0});
    ground->AddComponent<MeshCollider>()->SetMesh(v, idx);
    ground->transform().SetLocalScale({4, 1, 1});
    Run(1);
    EXPECT_NEAR(size(ground).x, 4.0f, 0.1f);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({3.5f, 25, 0.5f}, {0, -1, 0}, &hit));
    EXPECT_EQ(hit.collider, ground->GetComponent<Collider>());
}

TEST_F(QueryFront, StepsAllocateNothingInSteadyState) {
    // Crates at rest and falling, a kinematic mover sweeping through a trigger, a walker.
    for (int i = 0; i < 20; ++i) {
        GameObject* o = Box("Crate", {static_cast<float>(i % 5), 0.25f + 0.6f * (i / 5), 3},
                            {0.5f, 0.5f, 0.5f});
        o->AddComponent<Rigidbody>();
    }
    GameObject* zone = Box("Zone", {0, 1, -3}, {2, 2, 2}, true);
    auto* count = zone->AddComponent<TriggerCount>();
    GameObject* mover = Box("Mover", {-4, 1, -3}, {0.5f, 0.5f, 0.5f});
    mover->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* player = world.CreateObject("Player");
    player->transform().SetPosition({0, 0, -8});
    auto* cc = player->AddComponent<CharacterController>();
    float t = 0.0f;
    const auto frame = [&] {
        t += 0.02f;
        mover->transform().SetPosition({4.0f * std::sin(t), 1, -3});
        cc->SimpleMove({std::cos(t), 0, 0});
        Run(1);
    };
    for (int i = 0; i < 400; ++i) {
        frame();
    }
    const int enters = count->enters, exits = count->exits;
    testsupport::AllocationScope scope;
    for (int i = 0; i < 300; ++i) {
        frame();
    }
    EXPECT_EQ(scope.Count(), 0);
    EXPECT_GE(count->enters - enters, 2);  // the mover went in and out
    EXPECT_GE(count->exits - exits, 2);
}

// Pooled effects and bodies are switched off and on as a match goes (a coin picked up, a crate
// piece back in its pool): once each has been on and off, doing it again takes nothing from
// the heap, bodies and triggers alike, and they still collide where they are put.
TEST_F(QueryFront, SwitchingPooledBodiesOffAndOnAllocatesNothingOnceWarm) {
    std::vector<GameObject*> pooled;
    for (int i = 0; i < 12; ++i) {
        GameObject* o = Box(i % 3 == 0 ? "Coin" : "Piece", {float(i % 4), 0.3f, float(i / 4)},
                            {0.4f, 0.4f, 0.4f}, i % 3 == 0);
        if (i % 3 != 0) {
            o->AddComponent<Rigidbody>();
        }
        pooled.push_back(o);
    }
    const auto cycle = [&](int round) {
        for (GameObject* o : pooled) {
            o->SetActive(false);
        }
        Run(1);
        for (size_t i = 0; i < pooled.size(); ++i) {
            pooled[i]->transform().SetPosition(
                {float(i % 4) + 0.1f * float(round % 2), 0.3f, float(i / 4)});
            pooled[i]->SetActive(true);
        }
        Run(2);
    };
    cycle(0);
    cycle(1);
    testsupport::AllocationScope scope;
    for (int round = 2; round < 12; ++round) {
        cycle(round);
    }
    EXPECT_EQ(scope.Count(), 0);
    Collider* hits[16];
    const int found = Physics::OverlapSphereNonAlloc({0, 0.3f, 0}, 0.3f, hits);
    EXPECT_GE(found, 1) << "the first coin and piece are back in the world";
}

}  // namespace
}  // namespace physics_test
