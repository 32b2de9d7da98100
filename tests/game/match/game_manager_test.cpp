/*
 * Puts a GameManager through its level progression: how a saved level record is prepared, what a
 * win or a loss does to it, which level comes next, and how level scenes, pausing and the network
 * check follow. The rule tests call IncreaseLevel or the index methods directly and read the
 * record through GetDataLevel, which hands out the manager's own record and lets a test overwrite
 * it. The scene tests run three frames after StartGame before they look at the open level. Saved
 * data has to be in place before StartGame, because the manager prepares its record when it is
 * created.
 */
#include "engine/core/time.h"
#include "engine/input/joystick.h"
#include "engine/platform/network_reachability.h"
#include "engine/platform/remote_config_source.h"
#include "game/progression/player_data_manager.h"
#include "game/ui/ui_controller.h"
#include "tests/game/match/game_manager_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace brakko::test {
namespace {

// Fields without a parameter keep the defaults of DataLevel. The two counters that follow the
// level are easy to swap: countToBonus is the number of wins left, stepIndex is the position in
// the list of bonus steps.
DataLevel Record(LevelType type, int32_t level, int32_t countToBonus, int32_t stepIndex = 0,
                 int32_t bonusLevelIndex = 0, int32_t displayLevel = 2) {
    DataLevel r;
    r.levelType = type;
    r.level = level;
    r.levelCountToBonus = countToBonus;
    r.bonusStepInterstitialIndex = stepIndex;
    r.bonusLevelIndex = bonusLevelIndex;
    r.displayLevel = displayLevel;
    return r;
}

TEST_F(GameManagerTest, FreshProfileStartsOnTheTutorialAndReachesTheLobby) {
    GameManager& gm = StartGame({5});
    // A reference into the manager, not a copy, so comparing it with the saved record below shows
    // that preparation changed both alike.
    const DataLevel& r = gm.GetDataLevel();
    EXPECT_EQ(r.levelType, LevelType::Tutorial);
    EXPECT_EQ(r.level, 1);
    EXPECT_EQ(r.displayLevel, 1);
    // The first entry of the bonus steps, at index 0.
    EXPECT_EQ(r.levelCountToBonus, 5);
    EXPECT_EQ(r.bonusStepInterstitialIndex, 0);
    EXPECT_EQ(data_->GetDataLevel(), r) << "the prepared record is saved";

    RunFrames(1);  // first frame: the level load is asked for
    EXPECT_TRUE(gm.IsLevelLoading());
    RunFrames(2);
    EXPECT_FALSE(gm.IsLevelLoading());
    // Tutorial level 1 sits at tutorialStartIndex + 1 - 1 = 5.
    EXPECT_EQ(OpenLevelIndex(), 5);
    EXPECT_EQ(gm.GameStateController().CurrentGameState, GameState::LOBBY);
    EXPECT_NE(gm.CurrentLevelManager(), nullptr);
}

TEST_F(GameManagerTest, UnpreparedSavedRecordIsPreparedAsANormalLevelWithinRange) {
    // Both bonus counters are -1 here, which marks the record as unprepared. Preparation turns it
    // into a normal level, cuts level 20 down to 8, the last one that exists, and takes the first
    // bonus step, 2, as the count.
    DataLevel saved = Record(LevelType::Tutorial, 20, -1, -1, 0, 7);
    data_->SetDataLevel(saved);
    GameManager& gm = StartGame({2, 4, 6});
    EXPECT_EQ(gm.GetDataLevel().levelType, LevelType::NormalLevel);
    EXPECT_EQ(gm.GetDataLevel().level, kNormalLevels);
    EXPECT_EQ(gm.GetDataLevel().levelCountToBonus, 2);
}

// Wins from a fresh record with bonus steps [5]: the tutorial win counts towards the bonus.
TEST_F(GameManagerTest, BonusStepsCountTutorialAndNormalWins) {
    GameManager& gm = StartGame({5});
    struct Step {
        LevelType type;
        int32_t level;
        int32_t countToBonus;
        bool goBossFight;
    };
    // Each win takes one off the count, from 5 down to 0, and reaching 0 makes the next level a
    // bonus. The bonus win then returns to normal level 5, the one after the last normal win, and
    // reloads the count with 5, since a list of one step has no later entry.
    const Step afterEachWin[] = {
        {LevelType::NormalLevel, 1, 4, false},  // the only tutorial was won
        {LevelType::NormalLevel, 2, 3, false},
        {LevelType::NormalLevel, 3, 2, false},
        {LevelType::NormalLevel, 4, 1, false},
        {LevelType::Bonus, 1, 0, false},       // the fourth normal win
        {LevelType::NormalLevel, 5, 5, true},  // bonus won: steps start again at 5
        {LevelType::NormalLevel, 6, 4, true},
        {LevelType::NormalLevel, 7, 3, true},
    };
    // Shown in failure messages as the display level just won; the increment at the end of the
    // loop body turns it into the one expected next.
    int display = 1;
    for (const Step& expected : afterEachWin) {
        gm.IncreaseLevel();
        const DataLevel& r = gm.GetDataLevel();
        EXPECT_EQ(r.levelType, expected.type) << "display " << display;
        EXPECT_EQ(r.level, expected.level) << "display " << display;
        EXPECT_EQ(r.levelCountToBonus, expected.countToBonus) << "display " << display;
        EXPECT_EQ(gm.IsGoBossFight, expected.goBossFight) << "display " << display;
        EXPECT_EQ(r.displayLevel, ++display);
        EXPECT_EQ(data_->GetDataLevel(), r);
    }
    // Only normal levels count here: the display level has reached 9 by now, but the highest
    // normal level is 7.
    EXPECT_EQ(data_->GetMaxLevelReached(), 7);
}

TEST_F(GameManagerTest, BonusStepIndexClimbsToTheLastStepAndStaysThere) {
    GameManager& gm = StartGame({2, 4, 6});
    EXPECT_EQ(gm.GetDataLevel().levelCountToBonus, 2);
    std::vector<int32_t> countsAfterBonus;
    // Four bonus wins take 3 + 5 + 7 + 7 = 22 wins: the count of each round plus the bonus itself.
    // The limit of 40 ends the loop if bonus levels stop coming.
    for (int win = 0; win < 40 && countsAfterBonus.size() < 4; ++win) {
        // Read before the win, because IncreaseLevel overwrites the type in the same record.
        const bool wasBonus = gm.GetDataLevel().levelType == LevelType::Bonus;
        gm.IncreaseLevel();
        if (wasBonus) {
            countsAfterBonus.push_back(gm.GetDataLevel().levelCountToBonus);
        }
    }
    EXPECT_EQ(countsAfterBonus, (std::vector<int32_t>{4, 6, 6, 6}));
}

TEST_F(GameManagerTest, BonusLevelsCycleBackToTheFirstBonusScene) {
    GameManager& gm = StartGame({1});
    // One win is left before the bonus and the second of two bonus levels was the last one used,
    // so the next index has to wrap round.
    gm.GetDataLevel() = Record(LevelType::NormalLevel, 3, 1, 0, /*bonusLevelIndex=*/2);
    gm.IncreaseLevel();  // bonus 3 would be build index 3, the first boss scene
    EXPECT_EQ(gm.GetDataLevel().levelType, LevelType::Bonus);
    EXPECT_EQ(gm.GetDataLevel().level, 1);
    EXPECT_EQ(gm.GetDataLevel().bonusLevelIndex, 1);
}

// A boss-fight record carries the number of the normal level still to be played, so winning it
// moves on to level 4 itself and not to 5.
TEST_F(GameManagerTest, BossFightWinKeepsTheNormalLevelThatWasNext) {
    GameManager& gm = StartGame();
    gm.GetDataLevel() = Record(LevelType::BossFight, 4, 3);
    gm.IncreaseLevel();
    EXPECT_EQ(gm.GetDataLevel().levelType, LevelType::NormalLevel);
    EXPECT_EQ(gm.GetDataLevel().level, 4);
    // A boss-fight record has no build index of its own; the boss scene comes from
    // GetIndexLevelBossFight instead.
    EXPECT_EQ(gm.GetCurrentLevelBuildIndex(Record(LevelType::BossFight, 1, 1)), -1);
}

TEST_F(GameManagerTest, RandomLoopDealsEveryLoopLevelOnceWhenAllWereReached) {
    data_->SetMaxLevelReached(kNormalLevels);
    GameManager& gm = StartGame();
    gm.GetDataLevel().level = 1;  // not a loop candidate, so nothing is removed
    // A multiset keeps duplicates, so a level dealt twice would fail the comparison, where a set
    // would hide it.
    std::multiset<int32_t> results;
    for (int i = 0; i < 4; ++i) {
        results.insert(gm.GetNextNormalLevel());
    }
    EXPECT_EQ(results, (std::multiset<int32_t>{5, 6, 7, 8}));
    // Four calls use up the four candidates, loopLevelMin 5 to level 8, one at a time.
    EXPECT_TRUE(gm.LevelLoopCandidates().empty());
}

TEST_F(GameManagerTest, RandomLoopNeverLoadsTheLevelJustWon) {
    data_->SetMaxLevelReached(kNormalLevels);
    GameManager& gm = StartGame();
    std::set<int32_t> loaded;
    // Each start level is set as the one just won before the first draw, so the rule is also
    // tested on a fresh list of candidates.
    for (int32_t current : {5, 6, 8}) {  // the loop's first level, a middle one and the last
        gm.GetDataLevel().level = current;
        // With at most four levels in a deal, 200 wins cross many refills, where the last level of
        // one deal could otherwise open the next.
        for (int win = 0; win < 200; ++win) {
            const int32_t next = gm.GetNextNormalLevel();
            ASSERT_NE(next, current) << "win " << win << " repeats level " << current;
            loaded.insert(next);
            current = next;
            // GetNextNormalLevel takes the level just won from the record, so the record has to
            // follow the draw by hand; IncreaseLevel is not called here.
            gm.GetDataLevel().level = next;
        }
    }
    EXPECT_EQ(loaded, (std::set<int32_t>{5, 6, 7, 8})) << "every loop level still comes up";
}

// The boss scenes are build indices 3 and 4. A start of -1 gives the first, and after 4 the choice
// returns to 3, as 5 is already the tutorial.
TEST_F(GameManagerTest, BossFightIndicesCycleThroughTheirRange) {
    GameManager& gm = StartGame();
    EXPECT_EQ(gm.GetIndexLevelBossFight(-1), 3);
    EXPECT_EQ(gm.GetIndexLevelBossFight(3), 4);
    EXPECT_EQ(gm.GetIndexLevelBossFight(4), 3);
}

TEST_F(GameManagerTest, WinLoadsTheNextLevelAndUnloadsThePreviousOne) {
    GameManager& gm = StartGame();
    RunFrames(3);
    ASSERT_EQ(OpenLevelIndex(), 5);
    gm.GameStateController().ChangeState(GameState::IN_GAME);
    // No match is played here, so the result is set by hand before the level is ended.
    gm.CurrentLevelManager()->Result = LevelResult::Win;
    gm.EndCurrentLevel();
    RunFrames(30);
    EXPECT_EQ(gm.GameStateController().CurrentGameState, GameState::IN_GAME)
        << "a won normal level waits one second";
    // 70 frames in all are about 1.17 seconds, past the one-second wait; the 30 before were only
    // half a second.
    RunFrames(40);
    EXPECT_EQ(gm.GameStateController().CurrentGameState, GameState::END_GAME);
    // The record has moved on before LoadLevel is called, which then loads whatever it names.
    EXPECT_EQ(gm.GetDataLevel().levelType, LevelType::NormalLevel);

    gm.LoadLevel();
    // Cleared at once, so code that runs while the next scene loads finds no level manager.
    EXPECT_EQ(gm.CurrentLevelManager(), nullptr);
    RunFrames(3);
    // The main scene and one level: the tutorial scene is gone, not just covered.
    EXPECT_EQ(world_.sceneCount(), 2);
    EXPECT_EQ(OpenLevelIndex(), 6);
    EXPECT_EQ(gm.GameStateController().CurrentGameState, GameState::LOBBY);
}

TEST_F(GameManagerTest, LostMatchEndsAtOnceAndChangesNothingInTheRecord) {
    GameManager& gm = StartGame();
    RunFrames(3);
    // A copy on purpose: a reference would compare the record with itself and could not show a
    // change.
    const DataLevel before = gm.GetDataLevel();
    gm.CurrentLevelManager()->Result = LevelResult::Lose;
    LevelResult raised = LevelResult::NotDecided;
    auto token = gm.OnLevelEnd.Subscribe([&](LevelResult r) { raised = r; });
    gm.EndCurrentLevel();
    RunFrames(1);
    EXPECT_EQ(gm.GameStateController().CurrentGameState, GameState::END_GAME);
    EXPECT_EQ(raised, LevelResult::Lose);
    EXPECT_EQ(gm.GetDataLevel(), before);
    // The handler writes to a local variable, so it must be gone before the test body ends, while
    // the manager lives on in the fixture's world.
    gm.OnLevelEnd.Unsubscribe(token);
}

TEST_F(GameManagerTest, PauseFreezesTimeAndResumeRestoresTheStickOnlyDuringPlay) {
    GameManager& gm = StartGame();
    RunFrames(3);
    engine::Joystick* stick = input_->FindJoystick("Movement");
    gm.Pause();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(stick->enabled());
    // Resume restores the time scale in any case, but gives the stick back only in IN_GAME, so the
    // lobby keeps it disabled.
    gm.Resume();  // in the lobby
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(stick->enabled());
    gm.GameStateController().ChangeState(GameState::IN_GAME);
    gm.Pause();
    gm.Resume();
    EXPECT_TRUE(stick->enabled());
}

// Answers a single bool key and returns false for the rest, leaving the output untouched, so the
// internet check is the one setting that differs between the two runs.
class FixedRemoteConfig : public engine::RemoteConfigSource {
public:
    explicit FixedRemoteConfig(bool checkInternet) : checkInternet_(checkInternet) {}
    bool IsReady() const override { return true; }
    bool GetString(std::string_view, std::string_view&) const override { return false; }
    bool GetBool(std::string_view key, bool& out) const override {
        if (key != "config_check_internet") {
            return false;
        }
        out = checkInternet_;
        return true;
    }

private:
    bool checkInternet_;
};

TEST_F(GameManagerTest, NetworkCheckFreezesGameTimeOnlyWhenRemoteConfigAsks) {
    for (bool check : {false, true}) {
        FixedRemoteConfig config(check);
        engine::SetRemoteConfigSource(&config);
        engine::SetReachabilityOverride(engine::Reachability::NotReachable);
        engine::World world;
        engine::GameObject* popup = world.CreateObject("noInternet");
        popup->SetActive(false);
        // Built in the template scene and moved only once its fields are set, so the creation step
        // finds them wired. The game manager below is handled the same way.
        engine::GameObject* ui = world.CreateObject("ui", &world.templateScene());
        UiController* controller = ui->AddComponent<UiController>();
        controller->PopupNotiNoInternet = popup;
        world.MoveGameObjectToScene(ui, world.GetActiveScene());
        engine::GameObject* object = world.CreateObject("gm", &world.templateScene());
        GameManager* gm = object->AddComponent<GameManager>();
        gm->playerDataManager = object->AddComponent<PlayerDataManager>();
        gm->uiController = controller;
        world.MoveGameObjectToScene(object, world.GetActiveScene());

        // Eleven seconds of frames without a connection, after which the check must have acted if
        // it is switched on.
        for (int i = 0; i < 11 * 60; ++i) {
            world.Frame(1.0f / 60.0f);
        }
        EXPECT_EQ(engine::Time::timeScale(), check ? 0.0f : 1.0f) << check;
        EXPECT_EQ(popup->activeSelf(), check) << check;

        engine::SetReachabilityOverride(engine::Reachability::ReachableViaLocalAreaNetwork);
        for (int i = 0; i < 61; ++i) {
            world.Frame(1.0f / 60.0f);  // unscaled time keeps the check running while frozen
        }
        EXPECT_EQ(engine::Time::timeScale(), 1.0f) << check;
        EXPECT_FALSE(popup->activeSelf()) << check;
        // The source points to a local of this pass, and Instance to a manager in a world about to
        // be destroyed. These globals are reset so that neither the next pass nor another test
        // meets them.
        engine::SetRemoteConfigSource(nullptr);
        engine::SetReachabilityOverride(std::nullopt);
        GameManager::Instance = nullptr;
    }
}

}  // namespace
// Saved numbers that name no scene (an edited file, an update with fewer levels) are fitted to
// the nearest valid record: the level loads, the field is logged, nothing reads out of a table.
struct SavedNumbersCase {
    DataLevel saved;
    int32_t maxReached;
    const char* field;  // named in the log
    int openIndex;      // the scene that loads
};

class SavedNumbersTest : public GameManagerTest,
                         public ::testing::WithParamInterface<SavedNumbersCase> {};

TEST_P(SavedNumbersTest, FallBackToTheNearestValidRecord) {
    const SavedNumbersCase& c = GetParam();
    // Written to the store as raw JSON, so the odd numbers take the same path as a real saved
    // file. Both keys must be set before the manager is created.
    store_.SetString("DataLevel", c.saved.ToJson());
    store_.SetInt("DataMaxLevelReached", c.maxReached);
    GameManager& gm = StartGame({5, 3});
    RunFrames(3);
    EXPECT_EQ(OpenLevelIndex(), c.openIndex);
    EXPECT_EQ(gm.GameStateController().CurrentGameState, GameState::LOBBY);
    // Wins from here (a bonus among them) read no table out of range (the address sanitizer
    // checks) and name only levels that exist.
    for (int win = 0; win < 4; ++win) {
        // From a count of 3, the third win opens a bonus level and the fourth wins it, so the
        // bonus index and the next bonus step are both used.
        gm.IncreaseLevel();
        const DataLevel& r = gm.GetDataLevel();
        const int32_t index = gm.GetCurrentLevelBuildIndex(r);
        // 1 to 13 is every build index except the main scene; the last normal level is 6 + 8 - 1 =
        // 13.
        EXPECT_TRUE(index >= 1 && index <= 13) << r.ToJson();
        EXPECT_GE(r.displayLevel, 1);
    }
    EXPECT_GE(Logged("error", c.field), 1);
}

// Adding a start index to this number overflows a 32-bit int, so a level has to be fitted to its
// range before its build index is worked out.
constexpr int32_t kMaxInt = 2147483647;
// The last number is the scene the fitted record opens. Normal level 99 becomes 8 and opens 13, -4
// becomes 1 and opens 6, bonus 7 becomes 2 and opens 2, and a saved boss fight at level 2 becomes
// normal level 2, scene 7.
INSTANTIATE_TEST_SUITE_P(
    GameManagerTest, SavedNumbersTest,
    ::testing::Values(
        SavedNumbersCase{Record(LevelType::NormalLevel, 99, 3), 1, "'level'", 13},
        SavedNumbersCase{Record(LevelType::NormalLevel, 99999, 3), 1, "'level'", 13},
        SavedNumbersCase{Record(LevelType::NormalLevel, kMaxInt, 3), 1, "'level'", 13},
        SavedNumbersCase{Record(LevelType::NormalLevel, -4, 3), 1, "'level'", 6},
        SavedNumbersCase{Record(LevelType::Tutorial, 50, 3), 1, "'level'", 5},
        SavedNumbersCase{Record(LevelType::Bonus, 7, 3), 1, "'level'", 2},
        SavedNumbersCase{Record(LevelType::BossFight, 2, 3), 1, "'levelType'", 7},
        SavedNumbersCase{Record(LevelType::Bonus, 1, 0, /*stepIndex=*/-10), 1,
                         "'bonusStepInterstitialIndex'", 1},
        SavedNumbersCase{Record(LevelType::NormalLevel, 2, 1, 0, /*bonusLevelIndex=*/kMaxInt), 1,
                         "'bonusLevelIndex'", 7},
        SavedNumbersCase{Record(LevelType::NormalLevel, 2, 1, 0, /*bonusLevelIndex=*/-100), 1,
                         "'bonusLevelIndex'", 7},
        SavedNumbersCase{Record(LevelType::NormalLevel, 2, 3, 0, 0, /*displayLevel=*/-5), 1,
                         "'displayLevel'", 7},
        SavedNumbersCase{Record(LevelType::NormalLevel, 2, 3), -100, "'DataMaxLevelReached'", 7}),
    [](const ::testing::TestParamInfo<SavedNumbersCase>& info) {
        // Test names may hold only letters, digits and underscores, so the quotes are removed. The
        // index keeps cases that share a field apart.
        std::string name = info.param.field;
        name.erase(std::remove(name.begin(), name.end(), '\''), name.end());
        return name + "_" + std::to_string(info.index);
    });

// The display level saturates instead of overflowing.
TEST_F(GameManagerTest, DisplayLevelStopsAtTheLargestNumber) {
    data_->SetDataLevel(Record(LevelType::NormalLevel, 2, 3, 0, 0, 2147483647));
    GameManager& gm = StartGame();
    gm.IncreaseLevel();
    EXPECT_EQ(gm.GetDataLevel().displayLevel, 2147483647);
}

}  // namespace brakko::test
