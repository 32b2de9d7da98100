/*
 * Walks a level through its match states and checks what each phase does on entry, as time passes
 * and when it ends. A test sets up data or the level, calls Start(), then uses Change() to jump to
 * a state and Frames() or RunFrames() to let time pass. Results are read from the state, the
 * screens, the player data and the level's own lists. The power-up tests build their spawn action
 * by hand, so they also have to fill its collectible pool and end its life themselves.
 */
#include "game/match/phase_actions.h"
#include "engine/core/time.h"
#include "engine/scene/world.h"
#include "engine/ui/selectable.h"
#include "game/collectibles/collectible.h"
#include "game/collectibles/collectible_container.h"
#include "game/collectibles/collectible_parameter.h"
#include "game/match/boss_phase_actions.h"
#include "game/progression/data_reward_end_game.h"
#include "game/progression/player_data_manager.h"
#include "game/weapons/weapon_picker_manager.h"
#include "game/weapons/weapon_picker_spawners.h"
#include "tests/game/match/level_flow_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace brakko::test {
namespace {

TEST_F(LevelFlowTest, RoleRevealChangesOnTheFirstFrameOverTwoSeconds) {
    Start();
    Gm().StartCurrentLevel();  // one role in the mix: no chooser
    ASSERT_EQ(State(), GameState::SHOW_ROLE);
    EXPECT_TRUE(ui_->uiShowRole->IsShow());
    // A step of 0.25 has an exact binary form, so eight steps add up to 2.0 with no rounding
    // error. The state must still hold at the limit itself; the ninth step, at 2.25 s, ends it.
    Frames(8, 0.25f);  // exactly 2.0 s
    EXPECT_EQ(State(), GameState::SHOW_ROLE);
    Frames(1, 0.25f);
    EXPECT_EQ(State(), GameState::PRE_START_GAME);
    EXPECT_FALSE(ui_->uiShowRole->IsShow());
}

TEST_F(LevelFlowTest, PreStartCountdownChangesOnlyBelowZero) {
    Start();
    Change(GameState::PRE_START_GAME);
    // Twelve steps of 0.25 s use up a 3 s countdown. Zero still counts as waiting, and the
    // thirteenth step takes it to -0.25.
    Frames(12, 0.25f);  // exactly 0 left
    EXPECT_EQ(State(), GameState::PRE_START_GAME);
    Frames(1, 0.25f);
    EXPECT_EQ(State(), GameState::IN_GAME);
}

// A level type and whether its characters are expected to be mortal during the countdowns.
struct CountdownCase {
    LevelType type;
    bool canDie;
};

class Countdowns : public LevelFlowTest, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(Countdowns, OnlyTutorialsLetCharactersDieDuringThePreStartAndReviveCountdowns) {
    DataLevel record;
    record.levelType = GetParam().type;
    record.level = 1;
    record.levelCountToBonus = 5;
    record.displayLevel = 3;
    data_->SetDataLevel(record);
    Start();
    LevelManager& level = Level();
    level.StartLevel();
    // Both countdowns run on one level, with a return to IN_GAME after each, so the second starts
    // from mortal characters again.
    for (GameState countdown : {GameState::PRE_START_GAME, GameState::REVIVE}) {
        Change(countdown);
        for (const engine::Ref<Character>& c : level.characters) {
            EXPECT_EQ(c->CanDie(), GetParam().canDie) << ToString(countdown);
            // A character may have no barrier. Where there is one, it must show exactly while its
            // owner cannot die.
            if (engine::GameObject* barrier = c->protectionBarrier.Get()) {
                EXPECT_EQ(barrier->activeSelf(), !GetParam().canDie) << ToString(countdown);
            }
        }
        // Takes whichever of the first two slots is not the player, so the level needs at least
        // two characters.
        Character* bot =
            level.characters[0]->IsPlayer() ? level.characters[1].Get() : level.characters[0].Get();
        level.Player()->Kill(*bot);
        EXPECT_EQ(bot->IsAlive(), !GetParam().canDie) << ToString(countdown);
        // In the tutorial case the kill succeeds. The bot is brought back so the next countdown
        // again starts with it alive.
        if (!bot->IsAlive()) {
            bot->Revive();
        }
        Change(GameState::IN_GAME);
        for (const engine::Ref<Character>& c : level.characters) {
            EXPECT_TRUE(c->CanDie());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(LevelTypes, Countdowns,
                         ::testing::Values(CountdownCase{LevelType::Tutorial, true},
                                           CountdownCase{LevelType::NormalLevel, false}));

// GoldFor needs no level, so the table calls it directly. The result outranks the type: a lost
// boss fight pays 0, not 500, and an undecided match pays the same as a lost one.
TEST(EndgameGold, LostGivesNothingAWonBossFightFiveHundredAnyOtherWinOneHundred) {
    struct Case {
        LevelResult result;
        LevelType type;
        int32_t gold;
    };
    const Case cases[] = {
        {LevelResult::Lose, LevelType::BossFight, 0},
        {LevelResult::Lose, LevelType::NormalLevel, 0},
        {LevelResult::NotDecided, LevelType::NormalLevel, 0},
        {LevelResult::Win, LevelType::BossFight, 500},
        {LevelResult::Win, LevelType::NormalLevel, 100},
        {LevelResult::Win, LevelType::Bonus, 100},
        {LevelResult::Win, LevelType::Tutorial, 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EndgameAction::GoldFor(c.result, c.type), c.gold)
            << ToString(c.result) << " " << ToString(c.type);
    }
}

TEST_F(LevelFlowTest, AWonMatchOpensTheWinScreenWithItsGold) {
    configure = [](LevelManager& level) { Ring(level, 2); };
    Start();
    LevelManager& level = Level();
    level.StartLevel();
    Change(GameState::IN_GAME);
    // Everyone but the player dies, with no killer named, which leaves the player as the winner.
    for (const engine::Ref<Character>& c : level.characters) {
        if (!c->IsPlayer()) {
            c->Die(nullptr);
        }
    }
    // At 60 frames a second, 70 frames are about 1.17 s, just past the delay.
    RunFrames(70);  // the 1 s end delay
    ASSERT_EQ(State(), GameState::END_GAME);
    EXPECT_TRUE(ui_->uiWin->IsShow());
    EXPECT_EQ(ui_->uiWin->_gold, 100);
}

TEST_F(LevelFlowTest, TheFourthDeclinedRoleOfferBringsThePowerUpOfferAndRestartsTheCount) {
    configure = [](LevelManager& level) {
        Ring(level, 4);
        // A second role in the mix is what makes the player's role choosable; with a single one
        // the chooser is skipped.
        CharacterProperty gunner(Role::Gunner);
        gunner.amount = 4;
        level.characterProperty.push_back(gunner);
    };
    Start();
    ASSERT_TRUE(Level().IsPlayerRoleChoosable());
    PlayerDataManager& data = *Gm().GetPlayerDataManager();
    // The count is kept in the player data, so it is set to a known start instead of relying on
    // what is there.
    data.NumberIgnorChooseRole = 0;
    for (int decline = 1; decline <= 4; ++decline) {
        Change(GameState::CHOOSE_ROLE);
        EXPECT_TRUE(ui_->popupChooseRole->IsShow()) << "offer " << decline;
        EXPECT_FALSE(ui_->popupChoosePowerup->IsShow()) << "offer " << decline;
        ui_->popupChooseRole->btNoThanks->onClick.Raise();
        EXPECT_EQ(data.NumberIgnorChooseRole, decline);
    }
    // The fifth entry finds the count at 4, shows the other popup in place of the role offer and
    // sets the count back to 0.
    Change(GameState::CHOOSE_ROLE);
    EXPECT_TRUE(ui_->popupChoosePowerup->IsShow());
    EXPECT_FALSE(ui_->popupChooseRole->IsShow());
    EXPECT_EQ(data.NumberIgnorChooseRole, 0);
}

TEST_F(LevelFlowTest, TheLobbyOffersTheChestOnlyWithThreeKeys) {
    Start();
    PlayerDataManager& data = *Gm().GetPlayerDataManager();
    data.SetKey(2);
    Change(GameState::LOBBY);
    // Still -1 after entering the lobby with two keys, so no chest was offered.
    EXPECT_EQ(ui_->chestKeyReward, -1);
    data.SetKey(3);
    Change(GameState::LOBBY);
    EXPECT_EQ(ui_->chestKeyReward, 0) << "the saved reward index, 0 on a fresh profile";

    // A saved index past the track opens its last entry.
    DataRewardEndGame track;
    // Two entries leave 0 and 1 as valid indices, so a saved 5 has to come out as 1.
    track.Datas.resize(2);
    data.DataRewardEndGame = &track;
    data.SetCurrentIndexRewardEndGame(5);
    Change(GameState::LOBBY);
    EXPECT_EQ(ui_->chestKeyReward, 1);
    // The track is a local and the fixture outlives this body, so the pointer is cleared before
    // the track goes away.
    data.DataRewardEndGame = nullptr;
}

// Supplies the collectible kinds, idle pool stock and spawn spots that a spawn action needs.
class PowerUps : public LevelFlowTest {
protected:
    void SetUp() override {
        LevelFlowTest::SetUp();
        speed_.containedResourses = {{CollectibleType::Speed, 1.5f, 5.0f, 1}};
        shield_.containedResourses = {{CollectibleType::Shield, 1.0f, 5.0f, 1}};
        templateShield_.containedResourses = shield_.containedResourses;
    }
    // Idle collectibles of that kind in the pool, as its templates would make them.
    void Pool(CollectibleParameter& kind, int count) {
        for (int i = 0; i < count; ++i) {
            engine::GameObject* o = engine::World::Current().CreateObject("Pickup");
            Collectible* c = o->AddComponent<Collectible>();
            // The pool is asked for collectibles by parameter, so the kind is set before the
            // object is handed in.
            c->parameter = &kind;
            Gm().CollectiblePool().ReturnCollectible(*c);
        }
    }
    // The level's weapon picker areas: single spots along x, moved onto the mesh.
    WeaponPickerManager& Pickers() {
        engine::GameObject* o = engine::World::Current().CreateObject("WeaponPickers");
        auto* manager = o->AddComponent<WeaponPickerManager>();
        for (int i = 0; i < 6; ++i) {
            engine::GameObject* spot = engine::World::Current().CreateObject("Spot");
            // Gives x = -9, -6, -3, 0, 3 and 6, all at z = 4. OnASpot() reverses this formula, so
            // the two must change together.
            spot->transform().SetPosition({float(i) * 3.0f - 9.0f, 0.5f, 4.0f});
            manager->weaponPickerSpawners.emplace_back(
                spot->AddComponent<WeaponPickerDirectSpawner>());
        }
        // Called by hand once all six spots are in the list.
        manager->Awake();
        RunFrames(1);
        return *manager;
    }
    bool OnASpot(const Collectible& c) const {
        const glm::vec3 p = c.transform().position();
        // A spot at x = -3 gives (-3 + 9) / 3 = 2, a whole number; x = -2 gives 2.33 and fails.
        // Height is left out because the spots are moved onto the mesh.
        const float i = (p.x + 9.0f) / 3.0f;
        return std::abs(i - std::round(i)) < 1e-3f && std::abs(p.z - 4.0f) < 1e-3f;
    }
    CollectibleParameter speed_;
    CollectibleParameter shield_;
    CollectibleParameter templateShield_;  // same values as shield_, another asset
};

TEST_F(PowerUps, NoPowerUpWhileFourAreOnTheLevelAndOneAtTheNextDrawAfterOneGoes) {
    Start();
    // Four of the six go onto the level and two stay idle, so an empty pool cannot be why nothing
    // spawns.
    Pool(speed_, 6);
    LevelManager& level = Level();
    PowerUpSpawnAction action(Gm().GameStateController().inGameState, Gm(), {&speed_}, {},
                              Pickers());
    Gm().GameStateController().inGameState->AddAction(&action);
    for (int i = 0; i < 4; ++i) {
        Collectible* c = Gm().CollectiblePool().GetCollectible(speed_, true);
        ASSERT_NE(c, nullptr);
        c->Respawn();
        level.collectibles.emplace_back(c);
    }
    Change(GameState::IN_GAME);
    RunFrames(60 * 6);
    EXPECT_EQ(level.collectibles.size(), 4u);

    Collectible* gone = level.collectibles.back().Get();
    // Taken off the level's list before it goes back to the pool, so the level does not count an
    // idle collectible.
    level.collectibles.pop_back();
    Gm().CollectiblePool().ReturnCollectible(*gone);
    // The time the coming draw is due. That draw must set a new time at least 2 s later.
    const float drawnAt = action.nextSpawnTime;
    RunFrames(60 * 5);  // at most 4 s to the draw after the next
    ASSERT_EQ(level.collectibles.size(), 4u);
    EXPECT_TRUE(OnASpot(*level.collectibles.back())) << "placed on a weapon picker spot";
    EXPECT_GE(action.nextSpawnTime - drawnAt, 2.0f);

    // A taken power-up that does not come back leaves the level for the pool.
    Collectible* spawned = level.collectibles.back().Get();
    spawned->GetCollected(nullptr);
    RunFrames(1);
    EXPECT_EQ(level.collectibles.size(), 3u);
    EXPECT_FALSE(spawned->gameObject().activeSelf());
    // The action is a local, so the state must let go of it before the test returns.
    Gm().GameStateController().inGameState->RemoveAction(&action);
}

TEST_F(PowerUps, ShieldComesFromTheTemplatesWhenTheListHasNone) {
    Start();
    PowerUpSpawnAction own(Gm().GameStateController().inGameState, Gm(), {&speed_, &shield_}, {},
                           Pickers());
    EXPECT_EQ(own.ShieldParameter, &shield_);
    Pool(templateShield_, 1);
    // The list has no shield, so the templates are searched. The speed entry comes first there,
    // which shows that the choice goes by content and not by position.
    PowerUpSpawnAction fallback(Gm().GameStateController().inGameState, Gm(), {&speed_},
                                {&speed_, &templateShield_}, Pickers());
    EXPECT_EQ(fallback.ShieldParameter, &templateShield_);
    fallback.SpawnShield();
    ASSERT_EQ(Level().collectibles.size(), 1u);
    EXPECT_EQ(Level().collectibles[0]->parameter, &templateShield_);
    EXPECT_TRUE(OnASpot(*Level().collectibles[0]));
    // This action was never added to a state, so its exit is called by hand.
    fallback.OnExit();
}

}  // namespace
}  // namespace brakko::test
