// Two matches played by the autopilot from a fresh profile, end to end through the runner:
// lobby, role reveal, countdown, a time level survived to its timer, the win screen's collect.
#include "autopilot/match_runner.h"
#include "engine/core/random.h"
#include "game/progression/player_data_manager.h"
#include "tests/game/match/level_flow_fixture.h"

#include <gtest/gtest.h>

namespace brakko::test {
namespace {

TEST_F(LevelFlowTest, AutopilotPlaysTwoMatchesAndTheRecordAdvances) {
    // Sets up a level that is won by lasting three seconds, so the outcome does not depend on the
    // autopilot's strikes.
    configure = [](LevelManager& level) {
        Ring(level, 3);
        level.isTimeLevel = true;
        level.levelTime = 3.0f;
    };
    ShowPad();
    // Seeded before Start so that random choices made from there on repeat between runs.
    engine::Random::Seed(5);
    GameManager& gm = Start();
    // Held by value, so it still shows the old record after the wins have advanced the manager's
    // own.
    const DataLevel before = gm.GetDataLevel();
    const int32_t goldBefore = data_->GetGold();
    MatchRunner runner(*input_, 2);
    bool done = false;
    for (int frame = 0; frame < 60 * 60 && !done; ++frame) {
        RunFrames(1);
        // The runner gets one call after each frame and reports true once it has finished its
        // matches; the frame limit keeps a stuck run from looping forever.
        done = runner.AfterFrame();
    }
    ASSERT_TRUE(done) << "two matches within a minute of game time";
    ASSERT_EQ(runner.Records().size(), 2u);
    for (const MatchRecord& r : runner.Records()) {
        EXPECT_EQ(r.result, LevelResult::Win) << MatchRunner::Line(1, r);
        EXPECT_FALSE(r.timedOut);
        // The tolerance of 0.1 seconds is about six frames at sixty per second.
        EXPECT_NEAR(r.seconds, 3.0f, 0.1f);
    }
    EXPECT_EQ(runner.Records()[0].levelType, LevelType::Tutorial);
    EXPECT_EQ(gm.GetDataLevel().displayLevel, before.displayLevel + 2);
    EXPECT_EQ(data_->GetDataLevel(), gm.GetDataLevel()) << "the advanced record is saved";
    EXPECT_GT(data_->GetGold(), goldBefore) << "the win screen's gold was collected";
    EXPECT_NE(runner.SummaryJson().find("\"wins\":2"), std::string::npos);
}

TEST_F(LevelFlowTest, AutopilotWinsANormalLevelByStriking) {
    configure = [](LevelManager& level) { Ring(level, 2); };
    ShowPad();
    engine::Random::Seed(7);
    Start();
    // Three matches are played because the first of a fresh profile is a tutorial; the check below
    // needs a win with a kill in a normal level.
    MatchRunner runner(*input_, 3, /*capSeconds=*/60.0f);
    bool done = false;
    // The limit is 200 seconds of frames: three matches at the 60 second cap take 180, which
    // leaves 20 for the lobby and the screens between.
    for (int frame = 0; frame < 60 * 200 && !done; ++frame) {
        RunFrames(1);
        done = runner.AfterFrame();
    }
    ASSERT_TRUE(done);
    bool wonNormal = false;
    for (const MatchRecord& r : runner.Records()) {
        wonNormal |=
            r.levelType == LevelType::NormalLevel && r.result == LevelResult::Win && r.kills > 0;
    }
    EXPECT_TRUE(wonNormal) << MatchRunner::Line(1, runner.Records().back());
}

TEST_F(LevelFlowTest, AnUndecidedMatchIsCountedAsATimedOutLossAndRetried) {
    configure = [](LevelManager& level) { Ring(level, 3); };  // unarmed: nobody dies
    GameManager& gm = Start();
    const DataLevel before = gm.GetDataLevel();
    // The two second cap ends the match, which would otherwise stay undecided.
    MatchRunner runner(*input_, 1, /*capSeconds=*/2.0f);
    bool done = false;
    for (int frame = 0; frame < 60 * 30 && !done; ++frame) {
        RunFrames(1);
        done = runner.AfterFrame();
    }
    ASSERT_TRUE(done);
    const MatchRecord& r = runner.Records().at(0);
    EXPECT_TRUE(r.timedOut);
    EXPECT_EQ(r.result, LevelResult::Lose);
    EXPECT_NE(MatchRunner::Line(1, r).find("timeout"), std::string::npos);
    // A timed-out loss leaves the level record where it was, so the same level comes up again.
    EXPECT_EQ(gm.GetDataLevel(), before);
}

}  // namespace
}  // namespace brakko::test
