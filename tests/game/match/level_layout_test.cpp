// The main scene's level layout: the build list's ranges of bonus, boss, tutorial and normal
// levels follow each other without gaps, none is empty, and the level loop starts inside the
// normal levels. Each problem names the GameManager field at fault.
#include "game/match/level_content_checks.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace brakko {
namespace {

std::vector<std::string> ShippedBuildList() {
    std::ifstream in(std::string(BRAKKO_CONTENT_DIR) + "/build.json");
    return nlohmann::json::parse(in)["scenes"].get<std::vector<std::string>>();
}

// As the main scene sets them for the shipped build list.
constexpr LevelLayout kShipped{1, 4, 6, 7, 5};

TEST(LevelLayout, TheShippedLayoutHoldsAndEachFaultNamesItsField) {
    const std::vector<std::string> build = ShippedBuildList();
    ASSERT_EQ(build.size(), 22u);
    struct Case {
        const char* name;
        LevelLayout layout;
        std::string expected;  // in the one problem; empty: none
    };
    const Case cases[] = {
        {"shipped", kShipped, ""},
        {"loop past the last level", {1, 4, 6, 7, 16}, "GameManager.loopLevelMin 16"},
        {"loop at zero", {1, 4, 6, 7, 0}, "GameManager.loopLevelMin 0"},
        {"no tutorial", {1, 4, 7, 7, 5}, "GameManager.tutorialStartIndex 7 leaves no tutorial"},
        {"bonus not after the main scene", {2, 4, 6, 7, 5}, "GameManager.bonusStartIndex 2"},
        {"normal levels past the end", {1, 4, 6, 22, 1}, "GameManager.levelStartIndex 22"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> problems;
        CheckLevelLayout(c.layout, build, "scenes/main.json", &problems);
        if (c.expected.empty()) {
            EXPECT_TRUE(problems.empty()) << problems.front();
            continue;
        }
        ASSERT_FALSE(problems.empty());
        EXPECT_NE(problems.front().find(c.expected), std::string::npos) << problems.front();
        EXPECT_EQ(problems.front().rfind("scenes/main.json: ", 0), 0u);
    }
}

TEST(LevelLayout, AShiftedRangeNamesTheSceneOfTheWrongKind) {
    std::vector<std::string> problems;
    CheckLevelLayout({1, 5, 6, 7, 5}, ShippedBuildList(), "scenes/main.json", &problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("scene 4 (scenes/levels/boss_1.json) is not a bonus scene"),
              std::string::npos)
        << problems[0];
}

}  // namespace
}  // namespace brakko
