// Fitting a saved level record to the levels this build ships. The record is outside input: an
// edited file, an older build or an update with fewer levels can leave numbers that name no
// scene. Each field that names nothing loadable is moved to the nearest valid value, so no
// table is indexed and no scene load is asked for with an unchecked saved number.
#pragma once

#include "game/vocabulary/data_level.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brakko {

// The build list's level ranges (build indices), as the main scene's GameManager names them.
struct LevelRanges {
    int32_t bonusStart = 1;
    int32_t bossStart = 4;
    int32_t tutorialStart = 6;
    int32_t normalStart = 7;
    int32_t sceneCount = 0;  // scenes in the build list, the main scene included
    int32_t bonusSteps = 1;  // entries of the bonus step table

    int32_t Count(LevelType type) const;
};

// Moves every field of `record` that names nothing in `layout` to the nearest valid value and
// returns one line per field changed ("'level' 99 is past the 8 normal levels; using 8").
std::vector<std::string> FitLevelRecord(DataLevel& record, const LevelRanges& layout);

// The saved highest normal level reached, kept within [0, normal level count].
int32_t FitMaxLevelReached(int32_t stored, const LevelRanges& layout);

}  // namespace brakko
