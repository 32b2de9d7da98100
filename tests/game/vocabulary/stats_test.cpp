/*
 * Checks the three upgrade levels of Stats, the bonus value worked out from each, and their JSON
 * form. A level goes up through Upgrade and comes back through GetStat and GetValue, while ToJson
 * and FromJson carry the same levels as text. Reading has three outcomes: blank text or absent
 * keys give zero, a bad level gives zero and a reported problem, and text that is not a JSON
 * object is refused without touching the target.
 */
#include "game/vocabulary/stats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace brakko {
namespace {

TEST(Stats, UpgradesRaiseOneLevelAndTheBonusFollows) {
    Stats stats;
    stats.Upgrade(Stats::Type::Speed);
    stats.Upgrade(Stats::Type::Speed);
    stats.Upgrade(Stats::Type::AtkSpeed);
    for (int i = 0; i < 4; ++i) {
        stats.Upgrade(Stats::Type::Size);
    }
    EXPECT_EQ(stats.GetStat(Stats::Type::Speed), 2);
    EXPECT_EQ(stats.GetStat(Stats::Type::AtkSpeed), 1);
    EXPECT_EQ(stats.GetStat(Stats::Type::Size), 4);
    // The bonus is proportional to the level: 2 speed levels at 0.05 give 0.1, one attack speed
    // level gives 0.0025, and 4 size levels at 0.005 give 0.02.
    EXPECT_FLOAT_EQ(stats.GetValue(Stats::Type::Speed), 0.1f);
    EXPECT_FLOAT_EQ(stats.GetValue(Stats::Type::AtkSpeed), 0.0025f);
    EXPECT_FLOAT_EQ(stats.GetValue(Stats::Type::Size), 0.02f);
}

TEST(Stats, JsonRoundTripUsesTheSavedKeys) {
    Stats stats;
    stats.speed = 3;
    stats.atkSpeed = 0;
    stats.size = 2147483647;
    const std::string text = stats.ToJson();
    // Comparing parsed values leaves key order and spacing free, while the key names stay fixed.
    EXPECT_EQ(nlohmann::json::parse(text),
              nlohmann::json({{"speed", 3}, {"atkSpeed", 0}, {"size", 2147483647}}));

    Stats read;
    ASSERT_TRUE(Stats::FromJson(text, read));
    EXPECT_EQ(read.speed, 3);
    EXPECT_EQ(read.atkSpeed, 0);
    EXPECT_EQ(read.size, 2147483647);
}

TEST(Stats, BlankTextAndMissingKeysReadAsZero) {
    const char* texts[] = {"", "  \n\t", "{}", R"({"speed":4,"extra":"kept out"})"};
    const int expectedSpeed[] = {0, 0, 0, 4};
    for (size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE(texts[i]);
        Stats read;
        // A nonzero start shows that a missing key overwrites the old level.
        read.size = 9;
        ASSERT_TRUE(Stats::FromJson(texts[i], read));
        EXPECT_EQ(read.speed, expectedSpeed[i]);
        EXPECT_EQ(read.atkSpeed, 0);
        EXPECT_EQ(read.size, 0);
    }
}

TEST(Stats, TextThatIsNotAnObjectIsRefusedAndLeavesTheTargetAlone) {
    for (const char* text : {"not json", R"({"speed":1,)", "[1,2,3]", "7", "null"}) {
        SCOPED_TRACE(text);
        Stats target;
        target.speed = 5;
        EXPECT_FALSE(Stats::FromJson(text, target));
        EXPECT_EQ(target.speed, 5);
    }
}

TEST(Stats, ABadLevelReadsZeroAndTheOthersKeepTheirs) {
    // Each entry is spliced in as raw JSON, so the first is a quoted string, not a number.
    // 2147483648 is one more than a 32-bit int holds.
    const char* badSizes[] = {R"("3")", "1.5",        "true",          "null",
                              "-1",     "2147483648", R"({"level":1})"};
    for (const char* bad : badSizes) {
        SCOPED_TRACE(bad);
        Stats read;
        std::vector<std::string> problems;
        ASSERT_TRUE(Stats::FromJson(std::string(R"({"speed":4,"atkSpeed":2,"size":)") + bad + "}",
                                    read, &problems));
        EXPECT_EQ(read.speed, 4);
        EXPECT_EQ(read.atkSpeed, 2);
        EXPECT_EQ(read.size, 0);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("'size'"), std::string::npos);
    }
}

}  // namespace
}  // namespace brakko
