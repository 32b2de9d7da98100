// Vent lids and the vent NPCs on a real level flow: the lid's open, renewed hold and close
// rules; the teaser's show-up chance, taunt timing, death pay-out and scatter (no key once the
// level's key is taken); the ambusher's look-out, ambush and strike, its killable window and
// kept size; both bodies borrowed from the pool, listed as outsiders, and restarted without new
// states when IN_GAME is entered again.
#include "engine/scene/transform.h"
#include "game/arena/level_state.h"
#include "game/characters/ambusher.h"
#include "game/characters/teaser.h"
#include "game/characters/vent_lit.h"
#include "game/collectibles/collectible.h"
#include "game/collectibles/collectible_parameter.h"
#include "game/progression/profile.h"
#include "tests/game/match/level_flow_fixture.h"

#include <glm/geometric.hpp>

namespace brakko::test {
namespace {

// Fixture for levels whose vents are built by the configure hook. A test sets the make flags and
// setup functions first and calls Play() afterwards; the hook reads them while the level is being
// built, so a change after Play() reaches no vent. teaser_ and ambusher_ are null until Play() has
// run, and stay null for a kind that was not asked for.
class VentNpcs : public LevelFlowTest {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        LevelFlowTest::SetUp();
        // Captures this instead of copying values, because SetUp runs before the test body: the
        // flags and setup functions get their final values later and are looked up when the hook
        // is called.
        configure = [this](LevelManager& level) {
            Ring(level, 2);
            engine::Scene* scene = level.gameObject().scene();
            if (makeTeaser_) {
                teaser_ = Vent<Teaser>(*scene, {5, 0, 5});
                // Vent() has already activated the object by now, so a setup function can only
                // change values that the NPC reads after waking, such as its times, chance or drop
                // list.
                teaserSetup_(*teaser_);
            }
            if (makeAmbusher_) {
                ambusher_ = Vent<Ambusher>(*scene, {-5, 0, -5});
                ambusherSetup_(*ambusher_);
            }
        };
    }

    // A vent at `at`: its lid, a hiding spot 2.4 m below, a look-out 0.9 m below and the NPC,
    // wired before the object wakes.
    template <class T>
    T* Vent(engine::Scene& scene, const glm::vec3& at) {
        engine::GameObject* o = world_.CreateObject("Vent", &scene);
        o->SetActive(false);
        o->transform().SetPosition(at);
        const auto child = [&](const char* name, glm::vec3 local) {
            engine::GameObject* c = world_.CreateObject(name, &scene);
            // Passing false keeps local values instead of the world pose, and the position set
            // next is relative to the vent: the hiding spot of the vent at (5, 0, 5) ends up at
            // (5, -2.4, 5).
            c->transform().SetParent(&o->transform(), false);
            c->transform().SetLocalPosition(local);
            return c;
        };
        engine::GameObject* lid = child("Lid", {0, 0, -0.8f});
        // A height scale of 0 is a shut lid and 1 a fully open one; the lid test measures openness
        // by this y value.
        lid->transform().SetLocalScale({1, 0, 1});
        VentLit* vent = o->AddComponent<VentLit>();
        vent->lit = lid;
        T* npc = o->AddComponent<T>();
        npc->ventLit = vent;
        npc->hidingSpot = child("Hide", {0, -2.4f, 0});
        // The look-out point is wired for the ambusher alone; a compile-time branch means the
        // teaser does not need such a field.
        if constexpr (std::is_same_v<T, Ambusher>) {
            npc->checkPosition = child("LookOut", {0, -0.9f, 0});
        }
        o->SetActive(true);
        return npc;
    }

    // Turns a bare kind such as "gold" into data/collectibles/gold.json. The result is null when
    // the loaded asset is not a CollectibleParameter.
    CollectibleParameter* Parameter(const char* kind) {
        return dynamic_cast<CollectibleParameter*>(
            assets_->LoadAsset(std::string("data/collectibles/") + kind + ".json"));
    }

    // The level up to play: lobby, then IN_GAME.
    LevelManager& Play() {
        GameManager& gm = Start();
        // The teaser's drops are of these kinds. Their prefabs are registered before the level
        // starts, because the pool returns null for a kind it has neither pooled nor as a prefab.
        for (const char* t : {"templates/collectibles/gold.json", "templates/collectibles/key.json",
                              "templates/collectibles/speed.json"}) {
            gm.collectiblePrefabs.push_back(assets_->LoadTemplate(t));
        }
        LevelManager& level = Level();
        level.StartLevel();
        Frames(2, kDt);
        Change(GameState::IN_GAME);
        return level;
    }

    // Rounds to the nearest frame: 0.35 s is 21 frames and 0.7 s is 42. A bare cast would drop a
    // frame whenever the division lands just below a whole number.
    void Seconds(float s) { Frames(int(s / kDt + 0.5f), kDt); }

    bool makeTeaser_ = true;
    bool makeAmbusher_ = false;
    // Empty bodies, not empty std::functions: the hook calls them without a check, and calling an
    // empty std::function throws.
    std::function<void(Teaser&)> teaserSetup_ = [](Teaser&) {};
    std::function<void(Ambusher&)> ambusherSetup_ = [](Ambusher&) {};
    Teaser* teaser_ = nullptr;
    Ambusher* ambusher_ = nullptr;
};

using TState = Teaser::TeaserAction::State;
using AState = Ambusher::AmbusherAction::State;

// Follows one lid on a single clock. The first OpenLit starts the animation at 0 s, the second at
// 0.3 s only extends the hold, and at 0.55 s the lid is fully open with no tween left. The
// CloseLit at 0.55 s is refused and the lid is still up at 0.65 s. Once the hold has run out, by
// 0.95 s, a new CloseLit shuts it.
TEST_F(VentNpcs, ALidOpensOnceWithinItsHoldAndClosesOnlyFromFullyOpen) {
    Play();
    VentLit& vent = *teaser_->ventLit.Get();
    engine::Transform& lid = vent.lit->transform();
    teaser_->Action()->teaserFsm.Start(int32_t(TState::Sleeping));
    teaser_->timeSleep = 1000.0f;  // the lid is this test's alone
    // Lets any lid movement begun on entering play run out; a tween still running would overwrite
    // the scale set by hand next.
    Seconds(2.0f);
    lid.SetLocalScale({1, 0, 1});

    vent.OpenLit();
    Seconds(0.3f);
    EXPECT_GT(lid.localScale().y, 0.5f);
    vent.OpenLit();  // within openTime: the hold is renewed, the animation not restarted
    EXPECT_TRUE(vent.IsOpenning());
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(lid.localScale().y, 1.0f);
    EXPECT_FALSE(engine::Tween::IsTweening(&lid));
    vent.CloseLit();  // still within the renewed hold
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(lid.localScale().y, 1.0f);
    Seconds(0.3f);
    ASSERT_FALSE(vent.IsOpenning());
    vent.CloseLit();
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(lid.localScale().y, 0.0f);

    lid.SetLocalScale({1, 0.5f, 1});  // half open: closing has nothing to start from
    vent.CloseLit();
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(lid.localScale().y, 0.5f);

    lid.SetLocalScale({1, 0, 1});
    // Both arguments are delays counted from now. The close is requested while the lid is shut and
    // still works, so the fully-open condition is tested when its delay ends and not at the call.
    // The lid is shut at 0.9 s, open at 1.6 s and shut again at 2.6 s.
    vent.OpenLit(1.0f);
    vent.CloseLit(2.0f);
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(lid.localScale().y, 0.0f);
    Seconds(0.7f);
    EXPECT_FLOAT_EQ(lid.localScale().y, 1.0f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(lid.localScale().y, 0.0f);
}

// At a chance of 0 the machine stays in Sleeping, where CanDie is false, and that makes the
// player's Kill at the end leave the body alive.
TEST_F(VentNpcs, ATeaserWhoNeverShowsUpCannotBeKilled) {
    teaserSetup_ = [](Teaser& t) { t.chanceToShowUp = 0.0f; };
    LevelManager& level = Play();
    Character* body = teaser_->GetCharacter();
    ASSERT_NE(body, nullptr);
    // Borrowed from the pool, listed after the spawned characters: an outsider.
    EXPECT_EQ(level.characters.back().Get(), body);
    EXPECT_TRUE(level.IsOutsider(*body));
    EXPECT_NE(body->gameObject().scene(), level.gameObject().scene()) << "a pooled body stays";
    for (int i = 0; i < 10; ++i) {
        Seconds(1.0f);
        EXPECT_EQ(teaser_->Action()->teaserFsm.GetCurrentState(), int32_t(TState::Sleeping));
        EXPECT_FALSE(body->CanDie());
        // The hiding spot is 2.4 m under a vent at height 0; a limit of -2 leaves 0.4 m of slack
        // and still rules out a body near the surface.
        EXPECT_LT(body->transform().position().y, -2.0f);
    }
    level.Player()->Kill(*body);
    EXPECT_TRUE(body->IsAlive());
}

// Timeline from entering play, with 2 s on the ground and 1 s of sleep: landed by 1.5 s, still in
// Taunt at 2.2 s, Sleeping from about 2.8 s, out again at about 3.8 s and checked at 4.1 s. Taunt
// outlasts timeStayOnGround by the 0.8 s of hiding, so the state alone does not tell whether the
// body is still on the ground.
TEST_F(VentNpcs, ASureTeaserTauntsHidesAndComesBackOnItsTimes) {
    teaserSetup_ = [](Teaser& t) {
        t.chanceToShowUp = 1.0f;
        t.timeStayOnGround = 2.0f;
        t.timeSleep = 1.0f;
    };
    Play();
    Character* body = teaser_->GetCharacter();
    FSM& fsm = teaser_->Action()->teaserFsm;
    EXPECT_EQ(fsm.GetCurrentState(), int32_t(TState::Taunt)) << "out at the start of play";
    EXPECT_TRUE(body->CanDie());
    EXPECT_FALSE(body->CanKill());
    Seconds(1.5f);
    // The root and the scaled child are checked separately: a child still lifted would float over
    // a root that is already down.
    EXPECT_NEAR(body->ScaleObject()->transform().position().y, 0.0f, 0.01f) << "landed";
    EXPECT_NEAR(body->transform().position().y, 0.0f, 0.01f);
    Seconds(0.7f);  // 2.2 s: hiding
    EXPECT_EQ(fsm.GetCurrentState(), int32_t(TState::Taunt));
    Seconds(0.7f);  // 2.9 s: back to sleep 0.8 s after timeStayOnGround
    EXPECT_EQ(fsm.GetCurrentState(), int32_t(TState::Sleeping));
    EXPECT_FALSE(body->CanDie());
    EXPECT_LT(body->transform().position().y, -2.0f);
    Seconds(1.2f);  // a sleep of 1 s, then a sure show-up
    EXPECT_EQ(fsm.GetCurrentState(), int32_t(TState::Taunt));
}

// Of four drops asked for, the key is left out, which leaves three. The 5 s on the ground keep the
// teaser out and killable through the 1.5 s wait for its landing.
TEST_F(VentNpcs, AKilledTeaserPaysOnceAndScattersItsDropsButNoTakenKey) {
    teaserSetup_ = [this](Teaser& t) {
        t.chanceToShowUp = 1.0f;
        t.timeStayOnGround = 5.0f;
        t.coinAmount = 7;
        t.collectibleParameters = {Parameter("gold"), Parameter("key"), Parameter("speed"),
                                   Parameter("gold")};
    };
    LevelManager& level = Play();
    // Set with the level already running, so the key has to be sorted out later than the moment
    // the drop list was assigned.
    Gm().GetDataLevel().isKeyCollected = true;
    Seconds(1.5f);
    const int32_t gold = Gm().GetProfile().GetGold();
    // New drops are appended to the list, so this size is also the index of the first one.
    const size_t before = level.collectibles.size();
    Character* body = teaser_->GetCharacter();
    level.Player()->Kill(*body);
    ASSERT_FALSE(body->IsAlive());
    EXPECT_EQ(Gm().GetProfile().GetGold(), gold + 7);
    ASSERT_EQ(level.collectibles.size(), before + 3) << "the key stays out";
    Collectible* first = level.collectibles[before].Get();
    EXPECT_FALSE(first->IsAlive()) << "not to be picked up in the air";
    Seconds(1.2f);
    const glm::vec3 at = teaser_->transform().position();
    for (size_t i = before; i < level.collectibles.size(); ++i) {
        Collectible* c = level.collectibles[i].Get();
        EXPECT_TRUE(c->IsAlive());
        const glm::vec3 p = c->transform().position();
        // Measured flat in x and z, so height plays no part: the drops land on a ring 4 m around
        // the vent, give or take 0.5 m.
        EXPECT_NEAR(glm::distance(glm::vec2(p.x, p.z), glm::vec2(at.x, at.z)), 4.0f, 0.5f);
    }
    // Another death pays nothing more.
    Character* bot = level.characters[0].Get() == level.Player() ? level.characters[1].Get()
                                                                 : level.characters[0].Get();
    // The player may hold either of the first two places, so the victim is whichever of them is
    // not the player. Unchanged gold ties the pay-out to the teaser's own body.
    level.Player()->Kill(*bot);
    EXPECT_EQ(Gm().GetProfile().GetGold(), gold + 7);
}

// Leaving Checking takes two things: someone inside checkRadius and checkMinTime passed. Four
// seconds with nobody near show that time alone is not enough. With the player 2 m away, inside
// the 3 m radius, and the 1 s minimum long over, two frames are enough.
TEST_F(VentNpcs, AnAmbusherLooksOutUntilItSpotsSomeoneThenHidesAfterItsMinimumTime) {
    makeTeaser_ = false;
    makeAmbusher_ = true;
    ambusherSetup_ = [](Ambusher& a) {
        a.checkRadius = 3.0f;
        a.checkMinTime = 1.0f;
    };
    LevelManager& level = Play();
    FSM& fsm = ambusher_->Action()->ambusherFsm;
    Character* body = ambusher_->GetCharacter();
    EXPECT_EQ(fsm.GetCurrentState(), int32_t(AState::Checking));
    for (int i = 0; i < 4; ++i) {
        Seconds(1.0f);
        EXPECT_EQ(fsm.GetCurrentState(), int32_t(AState::Checking)) << "nobody near";
        EXPECT_FALSE(body->CanDie());
        EXPECT_TRUE(body->protectionBarrier->activeSelf());
    }
    Character* player = level.Player();
    // Stops the player's own movement so that it stays at the spot set next.
    player->SetCanMove(false);
    player->SetPosition(ambusher_->transform().position() + glm::vec3(2.0f, 0.0f, 0.0f));
    Frames(2, kDt);  // found in one frame, gone into hiding the next
    EXPECT_EQ(fsm.GetCurrentState(), int32_t(AState::Ambushing)) << "past checkMinTime already";
    EXPECT_EQ(ambusher_->Target(), player);
    // The barrier goes off in hiding although the ambusher still cannot be killed there, so its
    // visibility cannot replace a CanDie check.
    EXPECT_FALSE(body->protectionBarrier->activeSelf());
}

// The 30 m look-out radius ends Checking as soon as checkMinTime allows, so nobody has to be moved
// to reach Ambushing. The strike goes by ambushRadius instead: the player at 2 m is inside its 3
// m. CanDie turns true with the change to Attacking while IsAttacking follows after the delay,
// which leaves a window to kill the ambusher before it hits.
TEST_F(VentNpcs, AnAmbusherStrikesOnceWhenSomeoneComesNearAndIsKillableOnlyMeanwhile) {
    makeTeaser_ = false;
    makeAmbusher_ = true;
    ambusherSetup_ = [](Ambusher& a) {
        a.checkRadius = 30.0f;
        a.ambushRadius = 3.0f;
        a.characterScaleRatio = 1.5f;
    };
    LevelManager& level = Play();
    FSM& fsm = ambusher_->Action()->ambusherFsm;
    Character* body = ambusher_->GetCharacter();
    Seconds(1.1f);  // everyone is within 30 m: it hides after checkMinTime
    ASSERT_EQ(fsm.GetCurrentState(), int32_t(AState::Ambushing));
    Seconds(0.5f);  // landed
    EXPECT_FALSE(body->CanDie());
    Character* player = level.Player();
    player->SetCanMove(false);
    player->SetPosition(ambusher_->transform().position() + glm::vec3(0.0f, 0.0f, 2.0f));
    Frames(1, kDt);
    ASSERT_EQ(fsm.GetCurrentState(), int32_t(AState::Attacking));
    EXPECT_TRUE(body->CanDie()) << "killable from the jump-out";
    EXPECT_FALSE(body->IsAttacking());
    Seconds(0.35f);
    EXPECT_TRUE(body->IsAttacking()) << "the strike after attackDelayTime";
    body->ScaleUp(1.0f);
    EXPECT_FLOAT_EQ(body->ScaleRatio(), 1.5f) << "it never grows";
    // About 24 m from the vent, far outside ambushRadius, so the machine does not strike again as
    // soon as it is back. It returns to Ambushing and not to Checking.
    player->SetPosition({12.0f, 0.0f, 12.0f});
    Seconds(2.0f);
    EXPECT_EQ(fsm.GetCurrentState(), int32_t(AState::Ambushing));
    EXPECT_FALSE(body->CanDie());
}

// A second set of actions would run the machines twice per frame, so the count on the IN_GAME
// state must be the same after REVIVE and back. The sure show-up makes Taunt the expected teaser
// state after the restart.
TEST_F(VentNpcs, EnteringPlayAgainRestartsTheMachinesWithoutNewStates) {
    makeAmbusher_ = true;
    teaserSetup_ = [](Teaser& t) { t.chanceToShowUp = 1.0f; };
    Play();
    Seconds(1.5f);
    FSMState* inGame = Gm().GameStateController().inGameState;
    const size_t actions = inGame->GetActions().size();
    Change(GameState::REVIVE);
    EXPECT_EQ(ambusher_->Action()->ambusherFsm.GetCurrentState(), int32_t(AState::Ambushing))
        << "leaving play hides it";
    Change(GameState::IN_GAME);
    EXPECT_EQ(inGame->GetActions().size(), actions);
    EXPECT_EQ(ambusher_->Action()->ambusherFsm.GetCurrentState(), int32_t(AState::Checking));
    EXPECT_EQ(teaser_->Action()->teaserFsm.GetCurrentState(), int32_t(TState::Taunt));
    // Nothing is registered under id 2 for the teaser or id 3 for the ambusher, so the second
    // entry added no state beyond the existing ones.
    EXPECT_EQ(teaser_->Action()->teaserFsm.GetState(2), nullptr);
    EXPECT_EQ(ambusher_->Action()->ambusherFsm.GetState(3), nullptr);
}

}  // namespace
}  // namespace brakko::test
