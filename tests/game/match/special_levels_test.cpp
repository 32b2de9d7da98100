// The special level managers on real characters, a real navigation mesh over a 40 x 40 m floor
// and the real collectible templates: the gold rain's ring of coins, the bonus variants' roles
// and characters, the tutorial's safe start.
#include "engine/core/random.h"
#include "game/appearance/skin_changer.h"
#include "game/characters/character_variants.h"
#include "game/collectibles/collectible.h"
#include "game/collectibles/collectible_parameter.h"
#include "game/collectibles/collector.h"
#include "game/common/prefab_storage.h"
#include "game/match/level_bonus_variants.h"
#include "game/match/level_counter_strike_manager.h"
#include "game/match/level_tutorial_manager.h"
#include "game/progression/data_texture_skin.h"
#include "game/vocabulary/appearance_enums.h"
#include "tests/game/match/level_flow_fixture.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace brakko::test {
namespace {

// Runs the shared level fixture with Kind as the level manager, plus the skins, hats and coin
// kinds that the special levels read. Tests set configure first, then start the game, adjust
// Special() and call StartLevel().
template <class Kind>
class SpecialLevelTest : public LevelFlowTest {
protected:
    void SetUp() override {
        LevelFlowTest::SetUp();
        // Replaces the fixture's level factory, so it must be set before Start(). It captures this
        // and reads gold_ and rainbow_ only when a level is made, by which time the loads further
        // down have filled them.
        makeLevel = [this](engine::GameObject& o) -> LevelManager* {
            Kind* level = o.AddComponent<Kind>();
            // Only the gold rain manager and classes derived from it are given the coin kinds. The
            // check is made at compile time so that this body also compiles for managers without
            // these fields, such as the tutorial's.
            if constexpr (std::is_base_of_v<LevelCounterStrikeManager, Kind>) {
                level->goldParameter = gold_;
                level->rainbowParameter = rainbow_;
            }
            return level;
        };
        // What dressing reads: the skin catalogue and the hats.
        data_->DataTextureSkin =
            assets_->Load<DataTextureSkin>("data/appearance/texture_skin.json");
        engine::GameObject* holder = world_.CreateObject("PrefabStorage");
        PrefabStorage* store = holder->AddComponent<PrefabStorage>();
        // Pushed in enum order, so a hat's index in the store equals its TypeHat value.
        for (int i = 0; i < kTypeHatCount; ++i) {
            store->Hats.push_back(assets_->LoadTemplate(std::string("templates/hats/") +
                                                        ToString(TypeHat(i)) + ".json"));
        }
        gold_ = assets_->Load<CollectibleParameter>("data/collectibles/gold.json");
        rainbow_ = assets_->Load<CollectibleParameter>("data/collectibles/rainbow.json");
    }

    // The coin templates go into the game manager that Start() returns, so they can only be added
    // after it. Tests that drop coins call this before any character dies.
    GameManager& StartWithCoins() {
        GameManager& gm = Start();
        for (const char* path :
             {"templates/collectibles/gold.json", "templates/collectibles/rainbow.json"}) {
            gm.collectiblePrefabs.push_back(assets_->LoadTemplate(path));
        }
        return gm;
    }
    // The cast holds because makeLevel created the level as a Kind.
    Kind& Special() { return static_cast<Kind&>(Level()); }

    // Gives nullptr when no slot holds a bot; empty slots are skipped.
    Character* FirstBot() {
        for (const engine::Ref<Character>& c : Level().characters) {
            if (c && !c->IsPlayer()) {
                return c.Get();
            }
        }
        return nullptr;
    }

    // The living collectibles of the level of that kind.
    std::vector<Collectible*> Dropped(const CollectibleParameter* kind) {
        std::vector<Collectible*> out;
        for (const engine::Ref<Collectible>& ref : Level().collectibles) {
            // Kinds are compared by address, so a coin counts only if it carries the very asset
            // loaded in SetUp().
            if (Collectible* c = ref.Get(); c != nullptr && c->IsAlive() && c->parameter == kind) {
                out.push_back(c);
            }
        }
        return out;
    }

    CollectibleParameter* gold_ = nullptr;
    CollectibleParameter* rainbow_ = nullptr;
};

using GoldRainTest = SpecialLevelTest<LevelCounterStrikeManager>;

TEST_F(GoldRainTest, ADeathWithSevenPointNineGoldRingsTenCoinsFiveMetresOut) {
    configure = [](LevelManager& level) { Ring(level, 3); };
    StartWithCoins();
    Special().minGoldDrop = 3;
    // With no rainbow coins, counting the gold ones counts the whole ring.
    Special().chanceRainbowSpawn = 0.0f;
    Special().StartLevel();
    Character* bot = FirstBot();
    ASSERT_NE(bot, nullptr);
    // The fraction is dropped: 3 as the minimum plus 7 whole gold makes 10 coins, where rounding
    // up would make 11.
    bot->GetCollector().AddResource(CollectibleResource(CollectibleType::Gold, 7.9f, -1.0f, 0));
    const glm::vec3 at = bot->transform().position();
    bot->Die(nullptr);
    RunFrames(70);  // the coins' 1 s jump

    const std::vector<Collectible*> coins = Dropped(gold_);
    ASSERT_EQ(coins.size(), 10u);
    std::vector<float> angles;
    for (Collectible* c : coins) {
        const glm::vec3 d = c->transform().position() - at;
        // Distance is measured on the ground plane, so the height at which a coin rests does not
        // matter.
        EXPECT_NEAR(glm::length(glm::vec2(d.x, d.z)), 5.0f, 0.3f);
        angles.push_back(glm::degrees(std::atan2(d.z, d.x)));
    }
    // atan2 gives angles from -180 to 180 degrees, which need not follow the order of dropping.
    // Once sorted, neighbours among ten coins lie 360 / 10 = 36 degrees apart.
    std::sort(angles.begin(), angles.end());
    for (size_t i = 1; i < angles.size(); ++i) {
        EXPECT_NEAR(angles[i] - angles[i - 1], 36.0f, 1.0f);
    }
}

TEST_F(GoldRainTest, RingPointsWithNoMeshWithinFifteenMetresAreSkippedAndTheRestKeepTheirPlace) {
    configure = [](LevelManager& level) { Ring(level, 3); };
    StartWithCoins();
    // The bot is given no gold here, so the minimum alone asks for ten ring points.
    Special().minGoldDrop = 10;
    Special().StartLevel();
    Character* bot = FirstBot();
    ASSERT_NE(bot, nullptr);
    // 14 m beyond the floor's edge at x = 20: only ring points facing the floor find the mesh,
    // an arc of a little over half the ring.
    bot->transform().SetPosition(glm::vec3(kFloorHalf + 14.0f, 0.0f, 0.0f));
    bot->Die(nullptr);
    RunFrames(70);
    const size_t dropped = Dropped(gold_).size();
    // The bot stands at x = 34 and the ring's radius is 5. A point is within 15 m of the edge at x
    // = 20 when 34 + 5 cos(a) is at most 35, so cos(a) is at most 0.2. That leaves an arc of about
    // 203 degrees, which holds five or six points spaced 36 degrees apart, depending on where the
    // ring starts.
    EXPECT_GE(dropped, 5u);
    EXPECT_LE(dropped, 6u);
    for (Collectible* c : Dropped(gold_)) {
        EXPECT_LE(c->transform().position().x, kFloorHalf);
    }
}

// A rainbow chance and the number of coins of each kind it must give. The two counts add up to the
// minimum drop of 6 set in the test.
struct RainbowCase {
    float chance;
    size_t gold;
    size_t rainbow;
};
class RainbowChance : public GoldRainTest, public ::testing::WithParamInterface<RainbowCase> {};

TEST_P(RainbowChance, DecidesEveryCoin) {
    configure = [](LevelManager& level) { Ring(level, 3); };
    StartWithCoins();
    Special().minGoldDrop = 6;
    Special().chanceRainbowSpawn = GetParam().chance;
    Special().StartLevel();
    FirstBot()->Die(nullptr);
    // A few frames are enough, because only the kinds are counted and no coin has to finish its
    // jump.
    RunFrames(5);
    EXPECT_EQ(Dropped(gold_).size(), GetParam().gold);
    EXPECT_EQ(Dropped(rainbow_).size(), GetParam().rainbow);
}

INSTANTIATE_TEST_SUITE_P(Chances, RainbowChance,
                         ::testing::Values(RainbowCase{0.0f, 6, 0}, RainbowCase{1.0f, 0, 6}),
                         [](const auto& info) {
                             // Test names must be unique within a suite. These two labels cover
                             // only the chances 0 and 1, so another case would need a name of its
                             // own.
                             return info.param.chance < 1.0f ? "Never" : "Always";
                         });

TEST_F(GoldRainTest, TheRingStopsWithTheLevelAndThePlayerStrikesOnTheMove) {
    configure = [](LevelManager& level) { Ring(level, 3); };
    StartWithCoins();
    Special().StartLevel();
    EXPECT_TRUE(Level().Player()->CanMoveWhileAttack());
    Character* bot = FirstBot();
    Special().TearDown();
    const size_t before = Level().collectibles.size();
    // Raises the death event directly, with the bot still alive, to see whether the level still
    // listens. The event is shared by all characters, so a listener left behind would go on
    // dropping coins after the level has ended.
    Character::OnDie.Raise(*bot);
    EXPECT_EQ(Level().collectibles.size(), before);
}

// Several seeds are needed because one lucky draw proves little. If each seed missed the special
// bots one time in four, all six would miss only once in 4096 runs.
class GoldRainSeeds : public GoldRainTest, public ::testing::WithParamInterface<uint64_t> {};

// The plain level turns bots into monsters three times in four; the gold rain never does.
TEST_P(GoldRainSeeds, RolesComeWithoutTheSpecialBots) {
    configure = [](LevelManager& level) { Ring(level, 6); };
    // Seeded before the game starts, so the draws made while the level is built are fixed too.
    engine::Random::Seed(GetParam());
    StartWithCoins();
    Special().StartLevel();
    for (const engine::Ref<Character>& c : Level().characters) {
        ASSERT_TRUE(c);
        EXPECT_EQ(c->GetRole(), Role::Sword);
        EXPECT_EQ(dynamic_cast<CharacterHuggy*>(c.Get()), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GoldRainSeeds, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

// The skin and hat id expected on the player.
struct Dressed {
    Skin skin;
    int32_t hat;
};
// What each character of the level wears after the level starts: the player's and everyone
// else's (the others all alike).
void ExpectDressing(LevelManager& level, Dressed player, std::optional<Skin> others) {
    for (const engine::Ref<Character>& c : level.characters) {
        SkinChanger* skin = c->skinCharater.Get();
        ASSERT_NE(skin, nullptr);
        if (c->IsPlayer()) {
            EXPECT_EQ(skin->Skin(), player.skin);
            // The hat is checked for the player only. The others are compared by skin alone, and
            // not at all when no skin is given for them.
            EXPECT_EQ(skin->IdHat(), player.hat);
        } else if (others) {
            EXPECT_EQ(skin->Skin(), *others);
        }
    }
}

TEST_F(GoldRainTest, ThePlayerIsTheDollAndEveryoneElseAPlayer) {
    configure = [](LevelManager& level) { Ring(level, 4); };
    StartWithCoins();
    Special().StartLevel();
    ExpectDressing(Level(), {Skin::SKIN_SQUID_DOLL, 8}, Skin::SKIN_SQUID_PLAYER);
}

using SquidGameTest = SpecialLevelTest<LevelBonusSquidGame>;

TEST_F(SquidGameTest, ThePlayerIsAPlayerAndTheOthersWearTheCircle) {
    configure = [](LevelManager& level) { Ring(level, 4); };
    StartWithCoins();
    Special().StartLevel();
    // The player wears here what everyone else wears in the plain gold rain.
    ExpectDressing(Level(), {Skin::SKIN_SQUID_PLAYER, 8}, Skin::SKIN_SQUID_CIRCLE);
}

using BonusSexyTest = SpecialLevelTest<LevelBonusSexy>;

TEST_F(BonusSexyTest, OtherSlotsAreTheLevelsOwnBonusCharactersAndOnlyThePlayerIsPooled) {
    configure = [](LevelManager& level) {
        Ring(level, 4);
        // On a plain level a forced monster role swaps the player's body for that monster's
        // variant. Here the role must be set while the standard body stays.
        level.isForcePlayerRole = true;
        level.playerRole = Role::Mommy;
    };
    StartWithCoins();
    Special().StartLevel();
    LevelManager& level = Level();
    ASSERT_EQ(level.characters.size(), 4u);
    for (size_t i = 0; i < level.characters.size(); ++i) {
        Character* c = level.characters[i].Get();
        ASSERT_NE(c, nullptr);
        // Names follow the slot index, for the player as well as for the bonus characters.
        EXPECT_EQ(c->gameObject().name(), "Character " + std::to_string(i));
        if (c->IsPlayer()) {
            EXPECT_EQ(c->GetRole(), Role::Mommy) << "the forced role, on the player's own body";
            EXPECT_EQ(dynamic_cast<CharacterHuggy*>(c), nullptr);
        } else {
            EXPECT_NE(dynamic_cast<CharacterSexy*>(c), nullptr);
            // Bonus characters are children of the level's object, unlike the player, whose body
            // goes back to the pool.
            EXPECT_EQ(c->transform().parent(), &level.transform());
        }
    }
    EXPECT_EQ(level.Player()->skinCharater->Skin(), Skin::SKIN_MINION);
    // Kept from before the despawn, so the body can still be checked once the level has let it go.
    Character* player = level.Player();
    level.DespawnCharacters();
    EXPECT_FALSE(player->gameObject().activeSelf()) << "back in the pool";
}

class TutorialSeeds : public SpecialLevelTest<LevelTutorialManager>,
                      public ::testing::WithParamInterface<uint64_t> {};

// Whatever slot the player drew.
TEST_P(TutorialSeeds, ThePlayerStartsAtTheFirstPointAndBotsAppearWithRolesUnableToKill) {
    configure = [](LevelManager& level) { Ring(level, 3); };
    // Must come before Start(), since the player's slot is already drawn by the time it returns.
    engine::Random::Seed(GetParam());
    Start();
    LevelManager& level = Level();
    const glm::vec3 first = level.characterPositions[0].position;
    const glm::vec3 at = level.Player()->transform().position();
    // Compares ground position only, with 0.2 m of slack, as the standing height may differ from
    // the point's.
    EXPECT_NEAR(glm::length(glm::vec2(at.x - first.x, at.z - first.z)), 0.0f, 0.2f);
    for (const engine::Ref<Character>& c : level.characters) {
        if (!c->IsPlayer()) {
            EXPECT_FALSE(c->gameObject().activeSelf()) << "hidden until roles are dealt";
        }
    }
    // Dealing the roles is also what shows the bots. They appear without the right to kill, while
    // the player has it.
    level.StartLevel();
    for (const engine::Ref<Character>& c : level.characters) {
        if (!c->IsPlayer()) {
            EXPECT_TRUE(c->gameObject().activeSelf());
            EXPECT_FALSE(c->CanKill());
        }
    }
    EXPECT_TRUE(level.Player()->CanKill());
}

INSTANTIATE_TEST_SUITE_P(Seeds, TutorialSeeds, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

}  // namespace
}  // namespace brakko::test
