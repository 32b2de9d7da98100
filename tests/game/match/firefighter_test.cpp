// The firefighter level on real characters, a real navigation mesh and physics: fire spots
// that burn and go out under the spray (sprays adding up, coins once), the burnable stack's
// tracked spot and its explosion, the extinguisher's spray through its detector, and the
// level manager's firefighter.
#include "engine/anim/animator.h"
#include "engine/physics/shape_colliders.h"
#include "game/appearance/skin_changer.h"
#include "game/collectibles/collectible.h"
#include "game/collectibles/collectible_parameter.h"
#include "game/common/prefab_storage.h"
#include "game/match/burnable_object.h"
#include "game/match/level_fire_fighter_manager.h"
#include "game/progression/data_texture_skin.h"
#include "game/vocabulary/appearance_enums.h"
#include "game/weapons/fire.h"
#include "game/weapons/fire_detector.h"
#include "game/weapons/fire_extinguisher_weapon.h"
#include "game/weapons/rectangle_fov_data.h"
#include "tests/game/match/level_flow_fixture.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace brakko::test {
namespace {

// Builds fire spots and burnable stacks by hand inside a started firefighter level and times them
// in frames of a sixtieth of a second. A spot is lit on request and loses spraying time while it
// is flagged as sprayed; a stack's watcher follows its earliest burning spot and sets off the
// explosion. The helpers turn seconds into frames, and tests add up these spans to land just
// before or just after a limit. The last tests leave the hand-made spray aside and let the
// player's own weapon do the work.
constexpr float kFrame = 1.0f / 60.0f;

class FirefighterTest : public LevelFlowTest {
protected:
    void SetUp() override {
        LevelFlowTest::SetUp();
        // Only the default level: a test may put another factory here as long as it does so before
        // Start.
        makeLevel = [](engine::GameObject& o) -> LevelManager* {
            return o.AddComponent<LevelFireFighterManager>();
        };
        configure = [](LevelManager& level) {
            Ring(level, 3);
            // The bots hold back their attacks, so they do not disturb what the tests measure.
            level.canAIAttack = false;
        };
        gold_ = assets_->Load<CollectibleParameter>("data/collectibles/gold.json");
        // What dressing reads: the skin catalogue and the hats.
        data_->DataTextureSkin =
            assets_->Load<DataTextureSkin>("data/appearance/texture_skin.json");
        PrefabStorage* store = world_.CreateObject("PrefabStorage")->AddComponent<PrefabStorage>();
        // Loaded in the order of the enum, so that the place in the list equals the hat's value:
        // Hats[i] is TypeHat(i).
        for (int i = 0; i < kTypeHatCount; ++i) {
            store->Hats.push_back(assets_->LoadTemplate(std::string("templates/hats/") +
                                                        ToString(TypeHat(i)) + ".json"));
        }
        // The cast holds only while the gunner's data is of the rectangle kind. With a field of
        // 1.6 by 10 m, a fire 8 m ahead is inside and one 6 m to the side is outside, which the
        // extinguisher test relies on.
        static_cast<RectangleFOVData&>(Data(Role::Gunner)).size = glm::vec2(1.6f, 10.0f);
    }

    GameManager& StartWithCoins() {
        // The template is added after Start, because the game manager it goes to comes from Start.
        GameManager& gm = Start();
        gm.collectiblePrefabs.push_back(assets_->LoadTemplate("templates/collectibles/gold.json"));
        return gm;
    }

    // A fire spot at `position`, its trigger a sphere of 0.7 m; ignition only when asked.
    Fire& MakeFire(const glm::vec3& position, engine::Transform* parent = nullptr) {
        engine::GameObject* o = world_.CreateObject("Fire");
        if (parent != nullptr) {
            // The parent is set first and the world position afterwards, so `position` means the
            // same place with or without a parent.
            o->transform().SetParent(parent, false);
        }
        o->transform().SetPosition(position);
        // The trigger is complete before the Fire component joins the object.
        auto* sphere = o->AddComponent<engine::SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetRadius(0.7f);
        Fire* fire = o->AddComponent<Fire>();
        // A chance of 1 makes each requested ignition certain. With a million seconds between
        // checks, more than eleven days, no check of the spot's own falls into a test.
        fire->chanceToBurstIntoFlames = 1.0f;
        fire->timeBetweenCheck = 1e6f;
        return *fire;
    }

    // A stack at `position` with `spots` fire spots on its top.
    BurnableObject& MakeStack(const glm::vec3& position, int spots) {
        engine::GameObject* o = world_.CreateObject("Stack");
        o->transform().SetPosition(position);
        BurnableObject* stack = o->AddComponent<BurnableObject>();
        for (int i = 0; i < spots; ++i) {
            stack->internalFires.emplace_back(
                &MakeFire(position + glm::vec3(0.6f * float(i), 1.7f, 0.0f), &o->transform()));
        }
        return *stack;
    }

    Fire& Spot(BurnableObject& stack, size_t i) { return *stack.internalFires[i].Get(); }

    // `seconds` of play as the in-game state runs the stack's watcher.
    void Watch(BurnableObject& stack, float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a span such as 5.8 s gives 348 frames and
        // does not lose one to the cut of the cast.
        for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) {
            world_.Frame(kFrame);
            // Once the stack has exploded its watcher is left alone, while the world goes on for
            // the rest of the time.
            if (!stack.HasExploded()) {
                stack.Watcher()->OnUpdate();
            }
        }
    }

    size_t CoinsOnLevel() {
        // Counts every living collectible, not just gold, so a test has to compare with a count
        // taken beforehand.
        return size_t(std::count_if(
            Level().collectibles.begin(), Level().collectibles.end(),
            [](const engine::Ref<Collectible>& c) { return c.Get() != nullptr && c->IsAlive(); }));
    }

    // Sprays `fire` for `seconds` as the extinguisher's routine does, once per frame.
    void Spray(Fire& fire, float seconds) {
        for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) {
            // The flag is raised anew before each frame and lowered after the last one, so the
            // frames that follow are not counted as sprayed.
            fire.SetIsBeingExtinguished(true);
            world_.Frame(kFrame);
        }
        fire.SetIsBeingExtinguished(false);
    }

    CollectibleParameter* gold_ = nullptr;
};

TEST_F(FirefighterTest, SprayingTimeAddsUpAcrossSpraysAndTheCoinsDropOnceWhenItGoesOut) {
    StartWithCoins();
    Fire& fire = MakeFire({0.0f, 1.0f, 0.0f});
    fire.goldParameter = gold_;
    fire.goldAmount = 3;
    // Taken before the fire is lit, as the base for the coins that drop later.
    const size_t before = CoinsOnLevel();
    fire.TryBurstIntoFlames();
    ASSERT_TRUE(fire.IsBurning());

    Spray(fire, 0.6f);
    EXPECT_TRUE(fire.IsBurning()) << "0.6 s of the 1 s it needs";
    RunFrames(60);  // a pause: nothing is lost, nothing grows back
    EXPECT_TRUE(fire.IsBurning());
    Spray(fire, 0.35f);
    EXPECT_TRUE(fire.IsBurning());
    // The sprays add up to 0.6 + 0.35 = 0.95 s, just short of the 1 s needed, and this one brings
    // them to 1.05 s.
    Spray(fire, 0.1f);
    EXPECT_TRUE(fire.IsExtinguished()) << "out at the end of the second spray";
    RunFrames(70);  // the coins' jump
    EXPECT_EQ(CoinsOnLevel(), before + 3);

    // Spraying and lighting the dead spot again must neither revive it nor drop a second set of
    // coins.
    Spray(fire, 1.0f);
    fire.TryBurstIntoFlames();
    EXPECT_FALSE(fire.IsBurning()) << "an extinguished spot never burns again";
    EXPECT_EQ(CoinsOnLevel(), before + 3);
}

TEST_F(FirefighterTest, ASpotWithNoSprayingTimeLeftIsNeverFlaggedAsSprayed) {
    Start();
    // Covers both exactly none left and a value already below zero.
    for (float left : {0.0f, -0.5f}) {
        Fire& fire = MakeFire({0.0f, 1.0f, 0.0f});
        fire.timeToExtinguish = left;
        fire.SetIsBeingExtinguished(true);
        EXPECT_FALSE(fire.IsBeingExtinguished()) << left;
    }
}

TEST_F(FirefighterTest, TheFirstSpotToBurnIsTrackedAndTheStackExplodesAfterItsResistance) {
    Start();
    BurnableObject& stack = MakeStack({8.0f, 0.0f, 8.0f}, 2);
    // A burns from 0 s and B from 4 s. The limit of 10 s counts from A: at 9.8 s the stack stands,
    // at 10.1 s it is gone. Counted from B it would last until 14 s.
    Spot(stack, 0).TryBurstIntoFlames();
    Watch(stack, 4.0f);
    Spot(stack, 1).TryBurstIntoFlames();
    Watch(stack, 5.8f);
    EXPECT_EQ(stack.Watcher()->earliestFire.Get(), &Spot(stack, 0));
    EXPECT_FALSE(stack.HasExploded()) << "9.8 s after A";
    Watch(stack, 0.3f);
    EXPECT_TRUE(stack.HasExploded()) << "10 s after A, with B burning too";
    // The explosion puts out both spots, although neither was ever sprayed.
    EXPECT_TRUE(Spot(stack, 0).IsExtinguished());
    EXPECT_TRUE(Spot(stack, 1).IsExtinguished());
    EXPECT_FALSE(Spot(stack, 0).IsBeingExtinguished());
}

TEST_F(FirefighterTest, WhenTheTrackedSpotIsPutOutTheNextOneCountsFromItsOwnIgnition) {
    Start();
    BurnableObject& stack = MakeStack({8.0f, 0.0f, 8.0f}, 3);
    Spot(stack, 0).TryBurstIntoFlames();
    Watch(stack, 4.0f);
    Spot(stack, 1).TryBurstIntoFlames();
    Watch(stack, 1.0f);
    // Spray runs the world but not the watcher, so B goes on ageing while the watcher has yet to
    // notice that A is out. The short Watch that follows gives it the chance to move on to B.
    Spray(Spot(stack, 0), 1.1f);  // A out at 6 s
    Watch(stack, 0.1f);
    EXPECT_EQ(stack.Watcher()->earliestFire.Get(), &Spot(stack, 1));
    Watch(stack, 2.0f);
    // Between 6.2 and 8.2 s B burns alone, and a lone spot does not blow up the stack. C brings
    // the number back to two without taking over the tracking.
    Spot(stack, 2).TryBurstIntoFlames();  // a second spot burns again
    // B was lit at 4 s. After this span the clock shows 12.8 s and B is 8.8 s old; after the next
    // it shows 14.2 s and B is 10.2 s old, past the limit.
    Watch(stack, 4.6f);
    EXPECT_FALSE(stack.HasExploded()) << "12.8 s: past A's limit, short of B's";
    Watch(stack, 1.4f);
    EXPECT_TRUE(stack.HasExploded()) << "10 s after B";
}

TEST_F(FirefighterTest, SpotsIgnitingTogetherAreTrackedByTheFirstAndOneSpotAloneNeverExplodes) {
    Start();
    BurnableObject& pair = MakeStack({8.0f, 0.0f, 8.0f}, 2);
    // With a chance of 1 both spots catch fire in the same check, so their ages tie and the order
    // in the list decides.
    pair.Watcher()->OnEnter();  // the match enters play: every spot checks at once
    Watch(pair, 0.1f);
    EXPECT_EQ(pair.Watcher()->earliestFire.Get(), &Spot(pair, 0));

    BurnableObject& single = MakeStack({-8.0f, 0.0f, 8.0f}, 2);
    Spot(single, 0).TryBurstIntoFlames();
    // Three times the 10 s limit, with only one of the two spots alight.
    Watch(single, 30.0f);
    EXPECT_FALSE(single.HasExploded());
}

// The distances 2.95 and 3.1 enclose the 3 m limit from both sides; 2 and 6 lie well within and
// well beyond it.
struct BlastCase {
    float distance;  // metres from the stack's centre
    bool dies;
};

// Each distance runs as a test of its own, with a fresh level and player.
class BlastRadius : public FirefighterTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(BlastRadius, ThePlayerWithinThreeMetresDiesKilledByTheLevelsCharacter) {
    Start();
    auto& level = static_cast<LevelFireFighterManager&>(Level());
    // About 24 m from the stack, so the colleague is far outside the blast in every case.
    Character& colleague = SpawnBot({-12.0f, 0.0f, -12.0f});
    level.character = &colleague;
    Character* player = level.Player();
    ASSERT_NE(player, nullptr);
    BurnableObject& stack = MakeStack({5.0f, 0.0f, 5.0f}, 2);
    player->SetPosition(glm::vec3(5.0f + GetParam().distance, 0.0f, 5.0f));
    // Without this the player could survive for a reason other than the distance.
    player->SetCanDie(true);
    std::vector<Character*> killed;
    // OnDie is shared by all characters, so the list records any death on the level. The handler
    // refers to a local list and therefore has to be removed before the test ends.
    engine::EventToken token =
        Character::OnDie.Subscribe([&](Character& c) { killed.push_back(&c); });
    // Broken directly, without fire or waiting. The handler is removed right afterwards, so the
    // deaths must happen within this call.
    stack.Break();
    Character::OnDie.Unsubscribe(token);
    EXPECT_EQ(!player->IsAlive(), GetParam().dies);
    // One death at most, so nobody but the player fell to the blast.
    EXPECT_EQ(killed.size(), GetParam().dies ? 1u : 0u);
    EXPECT_TRUE(colleague.IsAlive());
}

INSTANTIATE_TEST_SUITE_P(Distances, BlastRadius,
                         ::testing::Values(BlastCase{2.0f, true}, BlastCase{2.95f, true},
                                           BlastCase{3.1f, false}, BlastCase{6.0f, false}));

TEST_F(FirefighterTest, AStackExplodingOutsideAFirefighterLevelKillsNobodyAndSaysSoOnce) {
    // Replaces the factory from SetUp before Start, which makes this an ordinary level.
    makeLevel = [](engine::GameObject& o) { return o.AddComponent<LevelManager>(); };
    expectedLog_.push_back("exploded outside a firefighter level");
    Start();
    Character* player = Level().Player();
    ASSERT_NE(player, nullptr);
    player->SetCanDie(true);
    for (float x : {-6.0f, 6.0f}) {
        BurnableObject& stack = MakeStack(player->transform().position() + glm::vec3(x, 0, 1), 2);
        stack.Break();
        EXPECT_TRUE(stack.HasExploded());
    }
    EXPECT_TRUE(player->IsAlive());
    // Two stacks explode, yet at most one line of the log may carry the message.
    const long told = std::count_if(log_.lines.begin(), log_.lines.end(), [](const auto& l) {
        return l.find("exploded outside a firefighter level") != std::string::npos;
    });
    EXPECT_LE(told, 1);
}

TEST_F(FirefighterTest, ThePlayerIsAFiremanWithTheExtinguisherAndTheColleagueStandsBy) {
    Start();
    auto& level = static_cast<LevelFireFighterManager&>(Level());
    level.fireExtinguisher = assets_->LoadTemplate("templates/weapons/fire_extinguisher.json");
    ASSERT_NE(level.fireExtinguisher, nullptr);
    Character& colleague = SpawnBot({-12.0f, 0.0f, -12.0f});
    level.character = &colleague;
    // The extinguisher and the colleague were assigned after Start had already loaded the level,
    // so the level's start is run again by hand for them to take effect.
    level.StartLevel();
    Character* player = level.Player();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetRole(), Role::Gunner);
    // Two separate things: the weapon that handles the attack, and the model in the hand, which
    // must be of the matching kind.
    EXPECT_NE(dynamic_cast<FireExtinguisherWeapon*>(player->GetWeapon()), nullptr);
    EXPECT_NE(dynamic_cast<FireExtinguisherUser*>(player->HeldWeaponModel()), nullptr);
    EXPECT_EQ(player->skinCharater->Skin(), Skin::SKIN_FIREFIGHTER);
    EXPECT_EQ(player->skinCharater->IdHat(), LevelFireFighterManager::kFirefighterHat);
    EXPECT_EQ(colleague.GetRole(), Role::Trapper);
    // The colleague takes no part in the play: he neither moves nor kills, and nothing can kill
    // him.
    EXPECT_FALSE(colleague.CanMove());
    EXPECT_FALSE(colleague.CanKill());
    EXPECT_FALSE(colleague.CanDie());
}

TEST_F(FirefighterTest, TheCountdownOpensTheExtinguisherWhichSpraysFiresAheadUntilPlayEnds) {
    Start();
    auto& level = static_cast<LevelFireFighterManager&>(Level());
    level.fireExtinguisher = assets_->LoadTemplate("templates/weapons/fire_extinguisher.json");
    level.StartLevel();
    Character* player = level.Player();
    ASSERT_NE(player, nullptr);
    // Placed at the origin and turned to +z, so that the two fires below lie straight ahead and
    // square to the side.
    player->SetPosition(glm::vec3(0.0f));
    player->transform().SetEulerAngles(glm::vec3(0.0f));  // facing +z
    auto* weapon = dynamic_cast<FireExtinguisherWeapon*>(player->GetWeapon());
    ASSERT_NE(weapon, nullptr);
    Fire& ahead = MakeFire({0.0f, 1.0f, 8.0f});
    Fire& aside = MakeFire({6.0f, 1.0f, 0.0f});
    ahead.TryBurstIntoFlames();
    aside.TryBurstIntoFlames();

    Change(GameState::PRE_START_GAME);
    // Waits up to 120 frames, 2 s, for the countdown's strike, and stops on the first frame of
    // spraying.
    for (int i = 0; i < 120 && !weapon->IsSpraying(); ++i) {
        RunFrames(1);
    }
    ASSERT_TRUE(weapon->IsSpraying()) << "the first strike opens it";
    EXPECT_FALSE(weapon->CanAttack()) << "no further strike is taken";
    // 90 frames are 1.5 s, enough for the second of spraying that a spot needs.
    RunFrames(90);
    EXPECT_TRUE(ahead.IsExtinguished());
    EXPECT_TRUE(aside.IsBurning()) << "outside the spray";

    Change(GameState::IN_GAME);
    RunFrames(2);
    player->SetCanDie(true);
    player->Die(nullptr);
    EXPECT_FALSE(weapon->IsSpraying()) << "closed with the death";
    level.Revive();
    Change(GameState::REVIVE);
    RunFrames(120);
    // Fetched again because the revive arms the player anew; the pointer from before the death
    // must not be used any more.
    weapon = dynamic_cast<FireExtinguisherWeapon*>(player->GetWeapon());
    ASSERT_NE(weapon, nullptr) << "a revive re-arms the firefighter with an extinguisher";
    if (!weapon->IsSpraying()) {
        player->Attack();  // the countdown's strike may be cut short: the next tap opens it
        RunFrames(60);
    }
    EXPECT_TRUE(weapon->IsSpraying()) << "open again after the revive";
    Change(GameState::IN_GAME);
    RunFrames(2);
    Change(GameState::END_GAME);
    EXPECT_FALSE(weapon->IsSpraying());
    // The end of play has to reset the animator's flag too, or the player would keep the spraying
    // pose.
    EXPECT_FALSE(
        player->AliveAnimator()->GetBool(FireExtinguisherWeapon::IsUsingFireExtinguisher()));
}

}  // namespace
}  // namespace brakko::test
