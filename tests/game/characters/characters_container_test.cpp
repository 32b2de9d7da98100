// CharactersContainer: shared player instances, new bots on demand, last-in first-out reuse,
// returns that move to the main scene and never stack a player, and the variants' own stacks.
#include "engine/anim/animator.h"
#include "game/characters/character_variants.h"
#include "tests/game/characters/character_fixture.h"

namespace brakko::test {
namespace {

// Draws characters from the pool, hands them back and checks which instance comes out next, where
// a returned one ends up and how many wait in each stack. The fixture builds a level on top of the
// shared character setup and takes the scene of the data object as the main scene. The last test
// leaves the stacks alone and follows a Huggy's animator controller through role and perspective
// changes.
class Pooling : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        BuildLevel();
    }
    engine::Scene* MainScene() const { return data_->gameObject().scene(); }
};

TEST_F(Pooling, PlayerIsSharedBotsAreNewWhenTheStackIsEmpty) {
    Character* player = Pool().GetCharacter(true);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsPlayer());
    EXPECT_FALSE(player->gameObject().activeSelf()) << "created inactive";
    // The first player was not handed back, so the same pointer here means sharing rather than
    // reuse.
    EXPECT_EQ(Pool().GetCharacter(true), player);
    Character* a = Pool().GetCharacter(false);
    Character* b = Pool().GetCharacter(false);
    EXPECT_NE(a, b);
    EXPECT_NE(a, player);
    EXPECT_FALSE(a->IsPlayer());
}

TEST_F(Pooling, ReturnsMoveToTheMainSceneAndNeverStackThePlayer) {
    engine::Scene* level = world_.CreateScene("level");
    engine::GameObject* holder = world_.CreateObject("holder", level);
    Character& player = SpawnPlayer({0, 0, 0});
    Character& bot = SpawnBot({2, 0, 0});
    // Both start under an object of another scene, so the later scene and parent checks can only
    // pass if the return itself moves them.
    for (Character* c : {&player, &bot}) {
        c->transform().SetParent(&holder->transform());
        EXPECT_TRUE(c->IsOutsider()) << "under a level object";
    }

    Pool().ReturnCharacter(&player);
    EXPECT_FALSE(player.gameObject().activeSelf());
    EXPECT_EQ(player.gameObject().scene(), MainScene());
    EXPECT_EQ(player.transform().parent(), nullptr);
    EXPECT_EQ(Pool().AvailableCount(CharactersContainer::kStandard), 0u);

    Pool().ReturnCharacter(&bot);
    // The second return must not push the bot again, or two later requests would share one body.
    Pool().ReturnCharacter(&bot);
    Pool().ReturnCharacter(nullptr);
    EXPECT_EQ(Pool().AvailableCount(CharactersContainer::kStandard), 1u) << "returned twice";
    EXPECT_EQ(bot.gameObject().scene(), MainScene());
    EXPECT_EQ(Pool().GetCharacter(false), &bot) << "reused";
    // The request above emptied the stack, so this one has to create a bot.
    Character* fresh = Pool().GetCharacter(false);
    EXPECT_NE(fresh, &player) << "the player is never handed out as a bot";
    EXPECT_NE(fresh, &bot);
}

TEST_F(Pooling, EachVariantHasItsOwnStack) {
    Character* mommy = Pool().GetCharacterMommy(false);
    Character* bunny = Pool().GetCharacterBunny(false);
    Character* huggy = Pool().GetCharacterPoppy(false);
    ASSERT_NE(dynamic_cast<CharacterMommy*>(mommy), nullptr);
    ASSERT_NE(dynamic_cast<CharacterBunny*>(bunny), nullptr);
    ASSERT_NE(dynamic_cast<CharacterHuggy*>(huggy), nullptr);
    // The Mommy stack is empty here, and asking for a player must not yield the bot that is still
    // out.
    EXPECT_NE(Pool().GetCharacterMommy(true), mommy);
    Pool().ReturnCharacterMommy(mommy);
    Pool().ReturnCharacterBunny(bunny);
    Pool().ReturnCharacterPoppy(huggy);
    EXPECT_EQ(Pool().AvailableCount(CharactersContainer::kMommy), 1u);
    EXPECT_EQ(Pool().AvailableCount(CharactersContainer::kBunny), 1u);
    EXPECT_EQ(Pool().AvailableCount(CharactersContainer::kHuggy), 1u);
    EXPECT_EQ(Pool().GetCharacterMommy(false), mommy);
}

TEST_F(Pooling, AHuggyBotLeftWithThePlayersControllerGetsItsOwnBack) {
    auto* huggy = static_cast<CharacterHuggy*>(&Spawn(Pool().GetCharacterPoppy(false), {0, 0, 0}));
    huggy->SetIsPlayer(true);
    huggy->SetPerspective(Perspective::FirstPerson);
    // SetIsPlayer alone does not swap the controller; the next SetPerspective does, in both
    // directions.
    EXPECT_EQ(huggy->AliveAnimator()->controller(), huggy->fppAnimator);
    huggy->SetIsPlayer(false);
    EXPECT_EQ(huggy->AliveAnimator()->controller(), huggy->fppAnimator) << "until it changes";
    huggy->SetPerspective(Perspective::ThirdPerson);
    EXPECT_EQ(huggy->AliveAnimator()->controller(), huggy->tppAnimator);
    // Without two distinct controllers the checks above would prove nothing.
    EXPECT_NE(huggy->fppAnimator, huggy->tppAnimator);
}

}  // namespace
}  // namespace brakko::test
