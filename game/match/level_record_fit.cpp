/*
 * Checks a saved record field by field against the scene ranges, overwriting what does not fit and
 * noting each change as text. The level type is settled first because it selects the count that
 * bounds the level number.
 */
#include "game/match/level_record_fit.h"

#include "game/vocabulary/enum_text.h"

#include <algorithm>

namespace brakko {

// The ranges lie back to back, so each ends where the next starts: the defaults give 4 - 1 = 3
// bonus levels and 6 - 4 = 2 boss fights. A start beyond its end counts as 0 instead of going
// negative.
int32_t LevelRanges::Count(LevelType type) const {
    switch (type) {
        case LevelType::Bonus:
            return std::max(0, bossStart - bonusStart);
        case LevelType::BossFight:
            return std::max(0, tutorialStart - bossStart);
        case LevelType::Tutorial:
            return std::max(0, normalStart - tutorialStart);
        case LevelType::NormalLevel:
            return std::max(0, sceneCount - normalStart);
    }
    // A number that matches no enumerator also counts as 0, so FitLevelRecord treats it as a type
    // with no levels.
    return 0;
}

std::vector<std::string> FitLevelRecord(DataLevel& r, const LevelRanges& layout) {
    std::vector<std::string> changes;
    const auto change = [&](const char* field, int64_t was, const std::string& why, int64_t now) {
        changes.push_back(std::string("'") + field + "' " + std::to_string(was) + " " + why +
                          "; using " + std::to_string(now));
    };
    // A boss fight is entered from its bonus level, never started from a record: the normal
    // level that follows it is the one to resume.
    if (r.levelType == LevelType::BossFight ||
        (layout.Count(r.levelType) == 0 && layout.Count(LevelType::NormalLevel) > 0)) {
        change("levelType", static_cast<int32_t>(r.levelType),
               "is not a level type a record starts on",
               static_cast<int32_t>(LevelType::NormalLevel));
        r.levelType = LevelType::NormalLevel;
    }
    const int32_t count = layout.Count(r.levelType);
    // Levels count from 1, so 0 becomes 1. With a count of 0 the number stays untouched, as
    // std::clamp needs its lower bound not to exceed the upper.
    if (count > 0 && (r.level < 1 || r.level > count)) {
        const int32_t fitted = std::clamp(r.level, 1, count);
        change("level", r.level,
               "is outside the " + std::to_string(count) + " " + ToString(r.levelType) + " levels",
               fitted);
        r.level = fitted;
    }
    // Prepared records step through the bonus table; -1 is the step before the first.
    const int32_t lastStep = std::max(0, layout.bonusSteps - 1);
    // A negative levelCountToBonus skips this check. With 4 steps, 9 becomes 3, while -5 becomes 0
    // and not -1.
    if (r.levelCountToBonus >= 0 &&
        (r.bonusStepInterstitialIndex < -1 || r.bonusStepInterstitialIndex > lastStep)) {
        const int32_t fitted = std::clamp(r.bonusStepInterstitialIndex, 0, lastStep);
        change("bonusStepInterstitialIndex", r.bonusStepInterstitialIndex,
               "is outside the bonus step table", fitted);
        r.bonusStepInterstitialIndex = fitted;
    }
    const int32_t bonusCount = layout.Count(LevelType::Bonus);
    // One past the last is accepted: with 3 bonus levels 0 to 3 pass, and 4 goes back to 0.
    if (r.bonusLevelIndex < 0 || r.bonusLevelIndex > bonusCount) {
        change("bonusLevelIndex", r.bonusLevelIndex,
               "is outside the " + std::to_string(bonusCount) + " bonus levels", 0);
        r.bonusLevelIndex = 0;
    }
    if (r.displayLevel < 1) {
        change("displayLevel", r.displayLevel, "is below 1", 1);
        r.displayLevel = 1;
    }
    // Unlike `level`, this field is a build index, so it is compared with the scene range itself,
    // 4 and 5 by default.
    const int32_t bossEnd = layout.bossStart + layout.Count(LevelType::BossFight);
    if (r.levelBossFightIndex != -1 &&
        (r.levelBossFightIndex < layout.bossStart || r.levelBossFightIndex >= bossEnd)) {
        change("levelBossFightIndex", r.levelBossFightIndex, "names no boss fight scene", -1);
        r.levelBossFightIndex = -1;
    }
    return changes;
}

int32_t FitMaxLevelReached(int32_t stored, const LevelRanges& layout) {
    return std::clamp(stored, 0, layout.Count(LevelType::NormalLevel));
}

}  // namespace brakko
