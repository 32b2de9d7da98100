// The level record's JSON form (field order, type as number, key flag as a boolean) and the
// crash reporter's text form.
#include <gtest/gtest.h>

#include "game/vocabulary/data_level.h"

namespace brakko {
namespace {

DataLevel Sample() {
    DataLevel r;
    r.level = 12;
    r.levelType = LevelType::BossFight;
    r.levelCountToBonus = 3;
    r.bonusStepInterstitialIndex = 2;
    r.bonusLevelIndex = 4;
    r.displayLevel = 37;
    r.isKeyCollected = true;
    r.levelBossFightIndex = 5;
    return r;
}

TEST(DataLevel, JsonKeepsFieldOrderAndRoundTrips) {
    EXPECT_EQ(DataLevel{}.ToJson(),
              R"({"level":1,"levelType":1,"levelCountToBonus":-1,"bonusStepInterstitialIndex":-1,)"
              R"("bonusLevelIndex":0,"displayLevel":1,"isKeyCollected":false,)"
              R"("levelBossFightIndex":-1})");
    const DataLevel sample = Sample();
    EXPECT_EQ(DataLevel::FromJson(sample.ToJson()), sample);
    EXPECT_EQ(DataLevel::FromJson(DataLevel{}.ToJson()), DataLevel{});
}

TEST(DataLevel, ParsingRefusesWrongTypesAndKeepsDefaultsForMissingFields) {
    for (const char* bad :
         {"", "nope", "{", "[]", "3", "null", R"({"level":"1"})", R"({"level":1.5})",
          R"({"level":null})", R"({"levelType":4})", R"({"levelType":"Bonus"})",
          R"({"isKeyCollected":"true"})", R"({"isKeyCollected":0})",
          R"({"displayLevel":-2147483649})", R"({"levelBossFightIndex":2147483648})"}) {
        EXPECT_EQ(DataLevel::FromJson(bad), std::nullopt) << bad;
    }
    DataLevel expected;
    expected.levelType = LevelType::Bonus;
    expected.levelCountToBonus = -2147483647 - 1;
    EXPECT_EQ(DataLevel::FromJson(R"({"levelType":0,"levelCountToBonus":-2147483648,"x":[1]})"),
              expected);
    EXPECT_EQ(DataLevel::FromJson("{}"), DataLevel{});
}

TEST(DataLevel, TextFormNamesEachFieldButTheBossIndex) {
    EXPECT_EQ(Sample().ToString(),
              "level: 12, levelType: BossFight, levelCountToBonus: 3, "
              "bonusStepInterstitialIndex: 2, bonusLevelIndex: 4, displayLevel: 37, "
              "isKeyCollected: True");
    EXPECT_EQ(DataLevel{}.ToString(),
              "level: 1, levelType: Tutorial, levelCountToBonus: -1, "
              "bonusStepInterstitialIndex: -1, bonusLevelIndex: 0, displayLevel: 1, "
              "isKeyCollected: False");
}

}  // namespace
}  // namespace brakko
