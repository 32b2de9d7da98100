/*
 * Exercises the life of a pick-up: a Collectible carries a CollectibleParameter, a Collector takes
 * it and turns its resources into timed or permanent effects and profile gold, and a pool hands
 * used objects out again by matching parameter values. Time advances through whole frames, and
 * taking something is driven by hand through Collect, GetCollectible or AddResource. Spawners and
 * breakable objects draw on the same pool, so their tests first return as many objects as will be
 * needed. The content tests load the real templates instead and follow their movement and effects.
 */
#include "engine/physics/physics_system.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/particle_system.h"
#include "engine/scene/object_pool.h"
#include "game/collectibles/breakable_object.h"
#include "game/collectibles/collectible.h"
#include "game/collectibles/collectible_container.h"
#include "game/collectibles/collectible_layer.h"
#include "game/collectibles/collectible_parameter.h"
#include "game/collectibles/collectible_spawners.h"
#include "game/collectibles/collector.h"
#include "game/collectibles/panic_collectible.h"
#include "game/common/fx_emitter.h"
#include "game/common/pickup_pop.h"
#include "game/progression/profile.h"
#include "tests/game/characters/character_fixture.h"

#include <gtest/gtest.h>

namespace brakko::test {
namespace {

class CollectiblesTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        engine::PhysicsSettings settings;
        // The layers are applied before BuildLevel, so the floor and the later pick-ups are
        // created under the same collision settings.
        NameGameLayers(settings);
        engine::PhysicsSystem::Current()->ApplySettings(settings);
        BuildLevel();
    }

    CollectibleParameter& Kind(std::vector<CollectibleResource> resources,
                               bool onlyPlayer = false) {
        // Held through unique_ptr because pick-ups and spawners are given the address of a kind: a
        // later Kind() call may move the vector's storage, but the parameter itself stays where it
        // is.
        kinds_.push_back(std::make_unique<CollectibleParameter>());
        kinds_.back()->containedResourses = std::move(resources);
        kinds_.back()->isOnlyPlayer = onlyPlayer;
        return *kinds_.back();
    }

    // A pick-up object as the templates make it: a trigger sphere on the collectibles layer.
    Collectible& MakeCollectible(CollectibleParameter& kind, const glm::vec3& at) {
        engine::GameObject* o = world_.CreateObject("Pickup");
        o->SetLayer(kCollectiblesLayer);
        o->transform().SetPosition(at);
        auto* sphere = o->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(0.5f);
        sphere->SetIsTrigger(true);
        Collectible* c = o->AddComponent<Collectible>();
        // The kind is set after the component is already on an active object, so waking cannot
        // depend on it. Pick-ups made with the same kind share one parameter.
        c->parameter = &kind;
        return *c;
    }

    // Frames at 60 a second, rounded to the nearest: 1.5 s is 90 frames and 1.2 s is 72.
    void Wait(float seconds) { RunFrames(int(seconds * 60.0f + 0.5f)); }

    std::vector<std::unique_ptr<CollectibleParameter>> kinds_;
};

// On one clock: the first shield would end at 2 s, the second, taken at 1.5 s, ends at 3.5 s. At
// 2.5 s the holder is still protected, so the replaced timer did not fire; at 4 s the protection
// and the barrier are both gone.
TEST_F(CollectiblesTest, ShieldPickedAgainRestartsItsTimerAndKeepsTheBarrier) {
    Character& bot = SpawnBot({0, 0, 0});
    Collector& collector = bot.GetCollector();
    // The values are kind, amount, seconds and stack limit: here 2 s and at most one at a time.
    // Elsewhere a limit of 0 lets them pile up without end, and -1 seconds means the collector
    // keeps the resource for good.
    const CollectibleResource shield{CollectibleType::Shield, 1.0f, 2.0f, 1};
    ASSERT_TRUE(collector.AddResource(shield));
    EXPECT_FALSE(bot.CanDie());
    EXPECT_TRUE(bot.protectionBarrier->activeSelf());
    Wait(1.5f);
    ASSERT_TRUE(collector.AddResource(shield)) << "the new one ends later: it replaces the old";
    Wait(1.0f);
    EXPECT_FALSE(bot.CanDie()) << "the first timer was cancelled";
    EXPECT_TRUE(bot.protectionBarrier->activeSelf());
    Wait(1.5f);
    EXPECT_TRUE(bot.CanDie()) << "the second timer ran out";
    EXPECT_FALSE(bot.protectionBarrier->activeSelf());

    // An expired shield still fills the stack until the next AddResource. That call clears it but
    // is itself refused, so it takes a second one to be protected again.
    EXPECT_FALSE(collector.AddResource(shield)) << "the expired one is dropped first";
    ASSERT_TRUE(collector.AddResource(shield));
    // Reset drops the timer that would have made the holder killable again, so CanDie stays false
    // well past the 2 s until something else changes it.
    collector.Reset();
    Wait(3.0f);
    EXPECT_FALSE(bot.CanDie()) << "clearing stops the timer only";
}

// The amount stays at 2, not 4, since the limit of one is already reached and a permanent resource
// cannot be outlasted. The pick-up is used up all the same: GetCollectible consumes it whether or
// not the resource was accepted.
TEST_F(CollectiblesTest, FullStackOfAPermanentResourceRefusesAndConsumesTheCollectible) {
    Character& player = SpawnPlayer({0, 0, 0});
    const CollectibleResource grow{CollectibleType::Speed, 2.0f, -1.0f, 1};
    Collectible& pickup = MakeCollectible(Kind({grow}), {0, 0.5f, 1});
    ASSERT_TRUE(player.GetCollector().AddResource(grow));
    player.GetCollector().GetCollectible(pickup);
    EXPECT_FALSE(pickup.IsAlive());
    EXPECT_FLOAT_EQ(player.GetCollector().GetResource(CollectibleType::Speed), 2.0f);
}

// The resource ends at 1 s and is looked at again at 1.5 s. The refused call leaves the stack
// empty, so the one after it succeeds and the amount is 4 from a single entry.
TEST_F(CollectiblesTest, ExpiredNewestOfAFullStackIsDroppedAndThePickupRefused) {
    Collector& collector = SpawnBot({0, 0, 0}).GetCollector();
    const CollectibleResource speed{CollectibleType::Speed, 4.0f, 1.0f, 1};
    ASSERT_TRUE(collector.AddResource(speed));
    Wait(1.5f);
    EXPECT_FALSE(collector.AddResource(speed));
    EXPECT_TRUE(collector.GetProcessors(speed).empty());
    EXPECT_TRUE(collector.AddResource(speed));
    EXPECT_FLOAT_EQ(collector.GetResource(CollectibleType::Speed), 4.0f);
}

// With no limit the amounts add up: 3 + 3 = 6. The first would end at 5 s and the second, taken at
// 3 s, at 8 s. At 6 s both still count, and at 9 s both are gone together, because expiry is
// decided by the newest entry for the whole stack.
TEST_F(CollectiblesTest, TwoTimedSpeedPickupsCountUntilTheNewestExpires) {
    Collector& collector = SpawnBot({0, 0, 0}).GetCollector();
    const CollectibleResource speed{CollectibleType::Speed, 3.0f, 5.0f, 0};
    ASSERT_TRUE(collector.AddResource(speed));
    Wait(3.0f);
    ASSERT_TRUE(collector.AddResource(speed));
    Wait(1.0f);
    EXPECT_FLOAT_EQ(collector.GetResource(CollectibleType::Speed), 6.0f);
    Wait(2.0f);  // the first is past its time, only the newest is tested
    EXPECT_FLOAT_EQ(collector.GetResource(CollectibleType::Speed), 6.0f);
    Wait(3.0f);
    EXPECT_FLOAT_EQ(collector.GetResource(CollectibleType::Speed), 0.0f);
}

TEST_F(CollectiblesTest, PlayerOnlyCoinStaysForABotAndGoesToThePlayerFromFurther) {
    CollectibleParameter& coin = Kind({{CollectibleType::Gold, 3.0f, -1.0f, 0}}, true);
    Collectible& pickup = MakeCollectible(coin, {0, 0.5f, 0});
    Character& bot = SpawnBot({1.2f, 0, 0});
    RunFrames(2);
    bot.GetCollector().Collect();
    EXPECT_TRUE(pickup.IsAlive());
    EXPECT_EQ(bot.GetCollector().GetResource(CollectibleType::Gold), 0.0f);

    // Takes the bot out of play so that the coin can only go to the player.
    bot.gameObject().SetActive(false);
    // At 3.3 m the near side of the 0.5 m sphere is 2.8 m away: out of reach for a radius of 0.5,
    // within reach for 3.5.
    Character& player = SpawnPlayer({3.3f, 0, 0});  // radius 0.5 + 3 reaches the sphere
    RunFrames(2);
    // Read after the frames have run: the coin is still there then, and the gain of 3 comes from
    // the explicit Collect. The gold is booked twice, in the saved profile and as a resource of
    // this collector.
    const int32_t gold = Gm().GetProfile().GetGold();
    player.GetCollector().Collect();
    EXPECT_FALSE(pickup.IsAlive());
    EXPECT_EQ(Gm().GetProfile().GetGold(), gold + 3);
    EXPECT_FLOAT_EQ(player.GetCollector().GetResource(CollectibleType::Gold), 3.0f);
}

// With no collector the key is still consumed, but there is nobody to credit, so the profile's key
// count stays as it was. The sound is set to cover that call with one assigned.
TEST_F(CollectiblesTest, KeyConsumedWithoutCollectorGivesNothing) {
    Collectible& key =
        MakeCollectible(Kind({{CollectibleType::Key, 1.0f, -1.0f, 0}}), {0, 0.5f, 0});
    key.collectSFX = TypeSoundIngame::PICK_COIN;
    const int32_t keys = Gm().GetProfile().GetKey();
    key.GetCollected(nullptr);
    EXPECT_FALSE(key.IsAlive());
    EXPECT_EQ(Gm().GetProfile().GetKey(), keys);
}

// Equality compares the contained resources and leaves isOnlyPlayer out, so a request for kind b
// gets the object that was returned as kind a. Two kinds that differ in that flag alone therefore
// share their pooled objects.
TEST_F(CollectiblesTest, PoolMatchesKindsByValueIgnoringPlayerOnly) {
    const CollectibleResource gold{CollectibleType::Gold, 1.0f, -1.0f, 0};
    CollectibleParameter& a = Kind({gold});
    CollectibleParameter& b = Kind({gold}, true);
    CollectibleParameter& c = Kind({{CollectibleType::Gold, 2.0f, -1.0f, 0}});
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    Collectible& pooled = MakeCollectible(a, {0, 0.5f, 0});
    Gm().CollectiblePool().ReturnCollectible(pooled);
    // A second return of the same object must not list it twice, or the pool would later hand one
    // object to two owners.
    Gm().CollectiblePool().ReturnCollectible(pooled);
    EXPECT_EQ(Gm().CollectiblePool().GetCollectible(b, true), &pooled);
    EXPECT_TRUE(pooled.gameObject().activeSelf());

    // With the pool empty and no prefab registered, the request logs this message and returns
    // null, so the message is announced before the call.
    expectedLog_.push_back("Collectible prefab not found! Gold");
    EXPECT_EQ(Gm().CollectiblePool().GetCollectible(a, true), nullptr)
        << "its one pooled object was handed out once";
}

TEST_F(CollectiblesTest, SpawnersPlaceOnceOnTheMeshAndNameTheirCollectibles) {
    const CollectibleResource gold{CollectibleType::Gold, 1.0f, -1.0f, 0};
    CollectibleParameter& kind = Kind({gold});
    // Exactly enough for the three places of the disc and the one of the spot; no prefab is
    // registered here to make more.
    for (int i = 0; i < 4; ++i) {
        Gm().CollectiblePool().ReturnCollectible(MakeCollectible(kind, {0, 0, 0}));
    }
    engine::GameObject* root = world_.CreateObject("Spawners");
    auto* none = root->AddComponent<CollectibleSpawner::CircleSpawner>();
    // This spawner keeps its default amount and yields nothing, so it adds no entry to the
    // manager's four.
    none->collectibleParameter = &kind;
    engine::GameObject* disc = world_.CreateObject("Disc");
    disc->transform().SetParent(&root->transform());
    disc->transform().SetPosition({5, 3, 5});
    auto* circle = disc->AddComponent<CollectibleSpawner::CircleSpawner>();
    circle->amount = 3;
    circle->radius = 2.0f;
    circle->collectibleParameter = &kind;
    engine::GameObject* spot = world_.CreateObject("Spot");
    spot->transform().SetParent(&root->transform());
    spot->transform().SetPosition({-30, 2, 0});  // off the floor: snapped to its edge
    spot->AddComponent<CollectibleSpawner::DirectSpawner>()->collectibleParameter = &kind;
    auto* manager = root->AddComponent<CollectibleSpawner::CollectibleSpawnerManager>();
    // Called by hand once the whole tree of spawners is in place, so those on the child objects
    // are found as well.
    manager->Awake();

    EXPECT_TRUE(none->GetCollectible().empty());
    const std::vector<Collectible*> first = manager->GetCollectibles();
    ASSERT_EQ(first.size(), 4u);
    // A circle spawner numbers its objects, Disc 0 to Disc 2, while a direct one passes on its
    // plain name. The disc hangs 3 m up, yet the places are on the floor; the extra 0.2 m allows
    // for the shift when a point is moved onto the mesh.
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(first[size_t(i)], nullptr);
        EXPECT_EQ(first[size_t(i)]->gameObject().name(), "Disc " + std::to_string(i));
        const glm::vec3 p = first[size_t(i)]->transform().position();
        EXPECT_NEAR(p.y, 0.0f, 0.3f) << "on the floor's mesh";
        EXPECT_LE(glm::length(glm::vec2(p.x - 5.0f, p.z - 5.0f)), 2.0f + 0.2f);
    }
    ASSERT_NE(first[3], nullptr);
    EXPECT_EQ(first[3]->gameObject().name(), "Spot");
    EXPECT_NEAR(first[3]->transform().position().x, -kFloorHalf, 1.0f);
    std::vector<glm::vec3> places;
    for (Collectible* c : first) {
        places.push_back(c->transform().position());
    }
    // Asking again gives the same objects at the same places: the first call did the spawning, and
    // repeating it must neither drain the pool nor move anything.
    const std::vector<Collectible*> second = manager->GetCollectibles();
    EXPECT_EQ(second, first);
    for (size_t i = 0; i < second.size(); ++i) {
        EXPECT_EQ(second[i]->transform().position(), places[i]);
    }
}

// Loads the eight kinds as content and checks what the code needs of them: the layer and trigger
// sphere by which they are found, a parameter and a model. The rainbow coin is then run for 60
// frames to show that it picks a way to move by itself.
TEST_F(CollectiblesTest, ContentKindsAreDistinctPickupsAndTheRainbowCoinFleesOnTheMesh) {
    const char* names[] = {"gold",     "rainbow", "key",          "speed",
                           "scale_up", "shield",  "invisibility", "stealth"};
    std::vector<const CollectibleParameter*> kinds;
    for (const char* name : names) {
        const std::string path = std::string("templates/collectibles/") + name + ".json";
        engine::Template* t = assets_->LoadTemplate(path);
        ASSERT_NE(t, nullptr) << path;
        engine::GameObject* root = t->root();
        EXPECT_EQ(root->layer(), kCollectiblesLayer) << path;
        const auto* sphere = root->GetComponent<engine::SphereCollider>();
        ASSERT_NE(sphere, nullptr) << path;
        EXPECT_TRUE(sphere->isTrigger()) << path;
        const Collectible* c = root->GetComponent<Collectible>();
        ASSERT_NE(c, nullptr) << path;
        ASSERT_NE(c->parameter, nullptr) << path;
        EXPECT_NE(c->Model(), nullptr) << path;
        // Compares with the kinds loaded before it, so each pair is looked at once. Two kinds with
        // equal values would let the pool return, say, a key's object for a speed request.
        for (const CollectibleParameter* other : kinds) {
            EXPECT_FALSE(*other == *c->parameter)
                << path << " has the values of " << other->KindName() << ": the pool mixes them";
        }
        kinds.push_back(c->parameter);
    }

    engine::Template* rainbow = assets_->LoadTemplate("templates/collectibles/rainbow.json");
    auto* coin = assets_->Instantiate(*rainbow, {4, 0, 4}, glm::quat(1, 0, 0, 0))
                     ->GetComponent<PanicCollectible>();
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(coin->character.Get(), nullptr);
    coin->Respawn();
    for (int i = 0; i < 60; ++i) {
        coin->OnUpdate();
        RunFrames(1);
    }
    EXPECT_NE(coin->ActiveMoveBehaviour(), nullptr);
    EXPECT_TRUE(coin->IsAlive());

    // Spawned where the coin is now, since it has been moving and may have left (4, 0, 4).
    Character& player = SpawnPlayer(coin->transform().position());
    RunFrames(2);
    const int32_t gold = Gm().GetProfile().GetGold();
    player.GetCollector().Collect();
    EXPECT_FALSE(coin->IsAlive());
    EXPECT_EQ(Gm().GetProfile().GetGold(), gold + 5);
}

// A coin lying on the floor glints now and then around itself; taken, it pops (a copy swells
// and goes, over a puff of bits) and the pop goes back to its pool, to serve the next coin.
TEST_F(CollectiblesTest, ACoinOnTheFloorGlintsAndPopsWhenTaken) {
    // The shared emitters must exist before FxEmitter::Particles is asked for them; both are
    // checked for null right after.
    engine::Instantiate(*assets_->LoadTemplate("templates/effects/shared_emitters.json"),
                        glm::vec3(0.0f), glm::quat(1, 0, 0, 0), nullptr);
    engine::ParticleSystem* glints = FxEmitter::Particles(FxKind::Sparkle);
    engine::ParticleSystem* puff = FxEmitter::Particles(FxKind::Puff);
    ASSERT_NE(glints, nullptr);
    ASSERT_NE(puff, nullptr);
    engine::Template* goldCoin = assets_->LoadTemplate("templates/collectibles/gold.json");
    const glm::vec3 at(4, 0, 4);
    auto* coin =
        assets_->Instantiate(*goldCoin, at, glm::quat(1, 0, 0, 0))->GetComponent<Collectible>();
    ASSERT_NE(coin->collectFX, nullptr);
    int glinted = 0;
    for (int i = 0; i < 120; ++i) {
        RunFrames(1);
        // Glints come at intervals, so a single look could fall between two of them. The highest
        // count over 120 frames, 2 s, catches one.
        glinted = std::max(glinted, glints->particleCount());
    }
    EXPECT_GT(glinted, 0);
    // Rebuilds the quads for a camera with x to the right and y up, so that the bounds read next
    // belong to the current particles.
    glints->BuildQuads({1, 0, 0}, {0, 1, 0});
    EXPECT_LT(glm::distance(glints->mesh().bounds().center, at + glm::vec3(0, 0.6f, 0)), 1.0f)
        << "around the coin";

    Character& player = SpawnPlayer(at);
    RunFrames(2);
    player.GetCollector().Collect();
    ASSERT_FALSE(coin->IsAlive());
    EXPECT_GT(puff->particleCount(), 0);
    std::vector<PickupPop*> pops;
    world_.FindObjectsOfType<PickupPop>(pops);
    ASSERT_EQ(pops.size(), 1u);
    // The pop's size before a frame has passed, taken as the base for the swelling.
    const float rest = pops[0]->transform().localScale().x;
    float most = 0.0f;
    // Eight frames cover the first 0.13 s, in which the size must peak above 1.3 times the base.
    // The 60 frames afterwards let it shrink to zero and return to its pool.
    for (int i = 0; i < 8; ++i) {
        RunFrames(1);
        most = std::max(most, pops[0]->transform().localScale().x);
    }
    EXPECT_GT(most, rest * 1.3f) << "it swells";
    RunFrames(60);
    EXPECT_FALSE(pops[0]->gameObject().activeSelf()) << "and goes";
    auto* pool = world_.GetSystem<engine::ObjectPool>();
    EXPECT_EQ(pool->AvailableCount(coin->collectFX), 1u);
    EXPECT_EQ(glints->particleCount(), 0) << "a taken coin glints no more";
    EXPECT_EQ(pops[0]->transform().localScale().x, 0.0f);
    // Brings the same coin back so it can be taken again. The free count for its effect falls from
    // 1 to 0 and the old pop is active, so no second object was created.
    coin->Respawn();
    player.GetCollector().Collect();
    EXPECT_EQ(pool->AvailableCount(coin->collectFX), 0u) << "the next pop is the same one";
    EXPECT_TRUE(pops[0]->gameObject().activeSelf());
}

// Three parameters make three places on a ring of 5 m, at 270, 30 and 150 degrees. The taken key
// is skipped but its place at 30 degrees stays empty, so the second gold lands at 150 degrees: x =
// 5 cos 150 = -4.33, z = 5 sin 150 = 2.5.
TEST_F(CollectiblesTest, BrokenObjectDropsARingOfCollectiblesWithoutATakenKey) {
    CollectibleParameter& gold = Kind({{CollectibleType::Gold, 1.0f, -1.0f, 0}});
    CollectibleParameter& key = Kind({{CollectibleType::Key, 1.0f, -1.0f, 0}});
    // Two gold objects for the two gold drops; without a prefab the pool could not supply a third.
    for (int i = 0; i < 2; ++i) {
        Gm().CollectiblePool().ReturnCollectible(MakeCollectible(gold, {0, 0, 0}));
    }
    Gm().GetDataLevel().isKeyCollected = true;
    engine::GameObject* crate = world_.CreateObject("Crate");
    auto* box = crate->AddComponent<engine::BoxCollider>();
    auto* breakable = crate->AddComponent<BreakableObject>();
    breakable->collider = box;
    breakable->collectibleParameters = {&gold, &key, &gold};
    const size_t before = Level().collectibles.size();
    breakable->Break();
    Wait(1.2f);  // the jumps have landed
    ASSERT_EQ(Level().collectibles.size(), before + 2) << "the taken key is not dropped";
    // Facing +z: the ring starts behind, at 270 degrees, in steps of 120.
    const glm::vec3 expected[] = {{0, 0, -5}, {-4.33f, 0, 2.5f}};
    for (size_t i = 0; i < 2; ++i) {
        Collectible* c = Level().collectibles[before + i].Get();
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->IsAlive());
        EXPECT_LT(glm::distance(c->transform().position(), expected[i]), 0.3f) << i;
    }
}

}  // namespace
}  // namespace brakko::test
