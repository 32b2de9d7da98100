/*
 * Plays levels on the level flow fixture to check where characters spawn, how special bots replace
 * standard ones, how a match is decided, and what goes back to the pool. A test sets `configure`
 * before Start(), because the scene builder applies it while the level loads. Spawn tests seed the
 * random generator, call LoadLevel and run three frames per seed, which gives repeatable layouts.
 * Match tests let characters die and read Result, where the first decision stands until Revive
 * opens the match again.
 */
#include "engine/core/random.h"
#include "game/characters/character_variants.h"
#include "game/progression/player_data_manager.h"
#include "tests/game/match/level_flow_fixture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <set>

namespace brakko::test {
namespace {

// Degrees from the x axis towards z, moved from atan2's range of -180 to 180 into 0 to 360: the
// point (0, 0, -1) gives -90 and so 270.
float HeadingOf(const glm::vec3& p) {
    float a = glm::degrees(std::atan2(p.z, p.x));
    return a < 0.0f ? a + 360.0f : a;
}

// Drops the height, so lengths and directions are measured on the floor alone.
glm::vec3 Flat(const glm::vec3& p) {
    return glm::vec3(p.x, 0.0f, p.z);
}

TEST_F(LevelFlowTest, RandomSpawnsInThePlayersDirectionKeepTwelveMetresFromItsDistance) {
    configure = [](LevelManager& level) {
        Ring(level, 12);
        level.isSpawnRandomly = true;
        level.minDistance = 4.0f;
        level.mapSize = 36.0f;  // inside the 40 m floor, so the mesh keeps every point
    };
    Start();
    int inWindow = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        // Seeded before the load, since the spawn points are drawn while the level is set up.
        engine::Random::Seed(seed);
        Gm().LoadLevel();
        RunFrames(3);
        LevelManager& level = Level();
        ASSERT_EQ(level.characters.size(), 12u);
        const glm::vec3 p = Flat(level.characters[0]->transform().position());
        ASSERT_EQ(level.characters[0].Get(), level.Player());
        const float a0 = HeadingOf(p);
        const float r0 = glm::length(p);
        for (size_t k = 1; k < level.characters.size(); ++k) {
            const glm::vec3 b = Flat(level.characters[k]->transform().position());
            const float r = glm::length(b);
            // Spawns lie between half of minDistance and half of mapSize from the centre, 2 m to
            // 18 m, with 5 cm of tolerance.
            EXPECT_GE(r, 2.0f - 0.05f);
            EXPECT_LE(r, 18.0f + 0.05f);
            const float a = HeadingOf(b);
            if (a > a0 - 12.0f && a < a0 + 12.0f) {
                ++inWindow;
                // Within 12 degrees of the player's heading, a bot's distance from the centre must
                // differ from the player's by 12 m. With the player at 5 m, that leaves only 17 m
                // to 18 m.
                EXPECT_GE(std::abs(r - r0), 12.0f - 0.05f)
                    << "seed " << seed << ": bot " << k << " at " << r << " m, player " << r0;
            }
        }
    }
    // Without a bot in the window the distance check would never run and the test would pass
    // without proving anything.
    EXPECT_GT(inWindow, 0) << "no bot was drawn in the player's direction; widen the sample";
}

TEST_F(LevelFlowTest, ThePlayerSpawnsFacingTheMapsCentreAndBotsKeepTheirHeading) {
    configure = [](LevelManager& level) { Ring(level, 8); };
    Start();
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        engine::Random::Seed(seed);
        Gm().LoadLevel();
        RunFrames(3);
        LevelManager& level = Level();
        for (const auto& ref : level.characters) {
            const Character& c = *ref.Get();
            const glm::vec3 forward = glm::normalize(Flat(c.transform().forward()));
            // The player is turned towards the centre from wherever it spawned; a dot product
            // above 0.99 allows about 8 degrees of error. Bots share one fixed yaw instead.
            if (&c == level.Player()) {
                const glm::vec3 inward =
                    glm::normalize(Flat(level.MapCenter()) - Flat(c.transform().position()));
                EXPECT_GT(glm::dot(forward, inward), 0.99f) << "seed " << seed;
            } else {
                EXPECT_NEAR(c.transform().eulerAngles().y, LevelManager::kFacingYaw, 0.5f);
            }
        }
    }
}

struct MommyCase {
    int32_t displayLevel;
    // Compared as a whole set: each listed count must turn up in the 16 draws, and no other may.
    std::set<size_t> counts;  // every count seen over the draws
};

class MommyCount : public LevelFlowTest, public ::testing::WithParamInterface<MommyCase> {};

TEST_P(MommyCount, SpecialBotsGiveOneOrTwoMommiesFromDisplayLevelSeven) {
    DataLevel record;
    record.levelType = LevelType::NormalLevel;
    record.level = 1;
    record.levelCountToBonus = 5;
    record.displayLevel = GetParam().displayLevel;
    // Saved before Start(), so the game manager works from this display level. No match is won in
    // the loop, so each LoadLevel loads the same level again.
    data_->SetDataLevel(record);
    configure = [](LevelManager& level) { Ring(level, 6); };
    Start();
    std::set<size_t> seen;
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        engine::Random::Seed(seed);
        Gm().LoadLevel();
        RunFrames(3);
        LevelManager& level = Level();
        // On its own: the Bunny drawn after it may replace a Mommy again.
        level.SpawnBotMommy();
        size_t mommies = 0;
        for (const engine::Ref<Character>& c : level.characters) {
            ASSERT_NE(c.Get(), nullptr);
            if (dynamic_cast<CharacterMommy*>(c.Get()) != nullptr) {
                ++mommies;
                // A Mommy takes the place of a bot and never of the player.
                EXPECT_FALSE(c->IsPlayer());
                EXPECT_EQ(c->GetRole(), Role::Mommy);
            }
        }
        seen.insert(mommies);
    }
    EXPECT_EQ(seen, GetParam().counts);
}

INSTANTIATE_TEST_SUITE_P(DisplayLevels, MommyCount,
                         ::testing::Values(MommyCase{6, {1}}, MommyCase{7, {1, 2}}));

TEST_F(LevelFlowTest, TheLastBotsDeathWinsAtOnceAndALaterLossChangesNothing) {
    configure = [](LevelManager& level) { Ring(level, 3); };
    Start();
    LevelManager& level = Level();
    level.StartLevel();
    std::vector<Character*> bots;
    for (const engine::Ref<Character>& c : level.characters) {
        if (!c->IsPlayer()) {
            bots.push_back(c.Get());
        }
    }
    ASSERT_EQ(bots.size(), 2u);
    bots[0]->Die(nullptr);
    // One bot is still standing, so the first death decides nothing.
    EXPECT_EQ(level.Result, LevelResult::NotDecided);
    bots[1]->Die(nullptr);
    EXPECT_EQ(level.Result, LevelResult::Win) << "decided within the death event";
    level.Player()->Die(nullptr);  // during the end delay
    level.EndGame(LevelResult::Lose);
    EXPECT_EQ(level.Result, LevelResult::Win);
    // The win is decided already, but the phase changes only after the end delay of one second; 70
    // frames are about 1.17 seconds.
    RunFrames(70);
    EXPECT_EQ(State(), GameState::END_GAME);
}

TEST_F(LevelFlowTest, ADeadPlayerLosesEvenWhenTheSameCheckLeavesOneAlive) {
    configure = [](LevelManager& level) { Ring(level, 2); };
    Start();
    LevelManager& level = Level();
    level.StartLevel();
    // The player's place in the list is not assumed here.
    Character* bot =
        level.characters[0]->IsPlayer() ? level.characters[1].Get() : level.characters[0].Get();
    level.Player()->SetIsAlive(false);  // down, its own death event not yet handled
    bot->Die(nullptr);
    // The bot's death lowers the count from 2 to 1, as the player's own death has not been
    // counted. One character left would normally mean a win, so the player's state has to be
    // checked first.
    EXPECT_EQ(level.CharacterAliveCount, 1);
    EXPECT_EQ(level.Result, LevelResult::Lose);
    // A decided result also holds against a direct call, here from a loss to a win.
    level.EndGame(LevelResult::Win);
    EXPECT_EQ(level.Result, LevelResult::Lose);

    // After a revive the match is open again, and the next death of the player loses again.
    level.Revive();
    EXPECT_EQ(level.Result, LevelResult::NotDecided);
    EXPECT_TRUE(level.Player()->IsAlive());
    level.Player()->Die(nullptr);
    EXPECT_EQ(level.Result, LevelResult::Lose);
}

struct TimeCase {
    // Turned into a frame number at 60 frames a second: 0.5 becomes frame 30.
    float playerDiesAt;  // seconds into the match; < 0: never
    LevelResult expected;
};

class TimeLevel : public LevelFlowTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TimeLevel, EndsInAWinWhenTheTimerRunsOutUnlessThePlayerDiedFirst) {
    configure = [](LevelManager& level) {
        Ring(level, 3);
        level.isTimeLevel = true;
        level.levelTime = 2.0f;
    };
    Start();
    LevelManager& level = Level();
    Gm().StartCurrentLevel();
    Change(GameState::IN_GAME);
    // Three seconds of frames against a two-second timer, so the timer also runs out after an
    // early death and must not turn that loss into a win.
    for (int frame = 0; frame < 60 * 3; ++frame) {
        if (GetParam().playerDiesAt >= 0.0f && frame == int(GetParam().playerDiesAt * 60.0f)) {
            level.Player()->Die(nullptr);
        }
        // One second in, halfway through the timer: a death at frame 30 has already decided the
        // match, otherwise it is still open.
        if (frame == 60) {
            EXPECT_EQ(level.Result, GetParam().playerDiesAt >= 0.0f ? LevelResult::Lose
                                                                    : LevelResult::NotDecided);
        }
        RunFrames(1);
    }
    EXPECT_EQ(level.Result, GetParam().expected);
    EXPECT_EQ(State(), GameState::END_GAME) << "no end delay on time levels";
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeLevel,
                         ::testing::Values(TimeCase{-1.0f, LevelResult::Win},
                                           TimeCase{0.5f, LevelResult::Lose}));

TEST_F(LevelFlowTest, TearDownReturnsEveryPooledCharacterIncludingTheMonsters) {
    configure = [](LevelManager& level) { Ring(level, 6); };
    Start();
    // Seeded after the load and before StartLevel, so the same bots are replaced by monsters on
    // each run.
    engine::Random::Seed(3);
    LevelManager& level = Level();
    level.StartLevel();
    size_t bots = 0;
    size_t monsters = 0;  // each replaced a standard bot, which went back at once
    for (const engine::Ref<Character>& c : level.characters) {
        if (!c->IsPlayer()) {
            ++bots;
            monsters += dynamic_cast<CharacterHuggy*>(c.Get()) != nullptr;
        }
    }
    // The sum below covers returned monsters only if at least one was spawned.
    ASSERT_GT(monsters, 0u);
    level.TearDown();
    size_t idle = 0;
    for (auto t : {CharactersContainer::kStandard, CharactersContainer::kHuggy,
                   CharactersContainer::kMommy, CharactersContainer::kBunny}) {
        idle += Pool().AvailableCount(t);
    }
    // A monster stands for two pooled characters: itself and the standard bot it replaced. With
    // five bots, one of them a Huggy, six must be idle; the player is not part of the sum.
    EXPECT_EQ(idle, bots + monsters);
    EXPECT_TRUE(level.characters.empty());
}

}  // namespace
}  // namespace brakko::test
