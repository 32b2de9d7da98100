// The level record's JSON form (field order, type as number, key flag as a boolean) and the
// crash reporter's text form.
#include <gtest/gtest.h>

#include "game/vocabulary/data_level.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <string>
#include <vector>

namespace brakko {
namespace {

// Each field differs from its default, so one that is dropped in writing or reading makes the
// round trip fail instead of passing by luck.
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
    // FromJson returns an optional, so this equality also fails when parsing gives nothing.
    EXPECT_EQ(DataLevel::FromJson(sample.ToJson()), sample);
    EXPECT_EQ(DataLevel::FromJson(DataLevel{}.ToJson()), DataLevel{});
}

// Saved records written before the text was built by hand came from the JSON library's dump:
// the hand-built text must stay byte for byte the same, into a buffer reused across records.
TEST(DataLevel, WrittenTextIsTheLibrarysDumpIntoAReusedBuffer) {
    // The int32_t limits give the longest numbers a field can hold: the minimum takes eleven
    // characters with its sign.
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    DataLevel extremes;
    extremes.level = kMax;
    extremes.levelType = LevelType::Bonus;
    extremes.levelCountToBonus = kMin;
    extremes.bonusStepInterstitialIndex = 0;
    extremes.bonusLevelIndex = -7;
    extremes.displayLevel = kMax;
    extremes.levelBossFightIndex = kMin;
    // WriteJson has to replace what the buffer holds. If it appended, this text, or the previous
    // record's in later rounds, would show up in the comparison.
    std::string buffer = "left over from an earlier record, longer than any record's text";
    for (const DataLevel& r : {DataLevel{}, Sample(), extremes}) {
        // ordered_json keeps the order of insertion, where the plain json type sorts its keys. The
        // assignments below must therefore follow the record's field order.
        nlohmann::ordered_json j;
        j["level"] = r.level;
        j["levelType"] = static_cast<int32_t>(r.levelType);
        j["levelCountToBonus"] = r.levelCountToBonus;
        j["bonusStepInterstitialIndex"] = r.bonusStepInterstitialIndex;
        j["bonusLevelIndex"] = r.bonusLevelIndex;
        j["displayLevel"] = r.displayLevel;
        j["isKeyCollected"] = r.isKeyCollected;
        j["levelBossFightIndex"] = r.levelBossFightIndex;
        r.WriteJson(buffer);
        EXPECT_EQ(buffer, j.dump());
        EXPECT_EQ(r.ToJson(), j.dump());
    }
}

TEST(DataLevel, ParsingRefusesTextThatIsNotAnObject) {
    // The first three do not parse at all; "[]", "3" and "null" are valid JSON but not objects,
    // and are refused just the same.
    for (const char* bad : {"", "nope", "{", "[]", "3", "null"}) {
        EXPECT_EQ(DataLevel::FromJson(bad), std::nullopt) << bad;
    }
    DataLevel expected;
    expected.levelType = LevelType::Bonus;
    // Written as a subtraction because 2147483648 does not fit an int, so the minimum cannot be
    // spelled as a plain negated int literal.
    expected.levelCountToBonus = -2147483647 - 1;
    // Absent fields take their defaults, the unknown member "x" is ignored, and the lowest int32_t
    // is still accepted. An empty object is thus a valid, fresh record.
    EXPECT_EQ(DataLevel::FromJson(R"({"levelType":0,"levelCountToBonus":-2147483648,"x":[1]})"),
              expected);
    EXPECT_EQ(DataLevel::FromJson("{}"), DataLevel{});
}

// One bad field never costs the others: a player at display level 40 stays there.
TEST(DataLevel, ABadFieldKeepsItsFreshValueAndTheRestOfTheRecord) {
    // The cases cover wrong types, a fraction, null, a level type with no member, and numbers one
    // step outside int32_t at either end. A key flag of 0 is refused too: only a JSON boolean will
    // do.
    struct Case {
        const char* badField;  // JSON member replacing the good one
        const char* named;
    } cases[] = {
        {R"("level":"5")", "'level'"},
        {R"("level":1.5)", "'level'"},
        {R"("level":null)", "'level'"},
        {R"("levelType":4)", "'levelType'"},
        {R"("levelType":"Bonus")", "'levelType'"},
        {R"("isKeyCollected":0)", "'isKeyCollected'"},
        {R"("isKeyCollected":"true")", "'isKeyCollected'"},
        {R"("displayLevel":-2147483649)", "'displayLevel'"},
        {R"("levelBossFightIndex":2147483648)", "'levelBossFightIndex'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.badField);
        // The bad member comes last, so for most cases its name stands twice in the text. The
        // later one counts: with "level":5 followed by "level":"5", the level reads as the default
        // 1, not 5.
        const std::string text = std::string(R"({"level":5,"levelType":2,"levelCountToBonus":3,)") +
                                 R"("displayLevel":40,"isKeyCollected":true,)" + c.badField + "}";
        std::vector<std::string> problems;
        const std::optional<DataLevel> read = DataLevel::FromJson(text, &problems);
        ASSERT_TRUE(read);
        // Exactly one problem is reported per bad field. The assertion is fatal because
        // problems[0] is read next.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.named), std::string::npos) << problems[0];
        // Strips the quotes: "'level'" has 7 characters, so substr(1, 5) leaves "level".
        const std::string field = std::string(c.named).substr(1, std::string(c.named).size() - 2);
        // 1 is the field's default and 40 the value in the text, so this shows both that the bad
        // field falls back and that the others are kept.
        EXPECT_EQ(read->displayLevel, field == "displayLevel" ? 1 : 40);
        EXPECT_EQ(read->level, field == "level" ? 1 : 5);
        EXPECT_EQ(read->isKeyCollected, field != "isKeyCollected");
        EXPECT_EQ(read->levelCountToBonus, 3);
    }
}

// Unlike the JSON, this form gives the level type by name and the flag as True or False. The
// sample's boss index of 5 must not appear.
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
