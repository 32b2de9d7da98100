// DataLevel: the player's level-progression record, saved as one JSON object under "DataLevel".
// The JSON keys are the field names in declaration order, `levelType` as its number and
// `isKeyCollected` as true/false. A fresh record is the default-constructed one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/vocabulary/enums.h"

namespace brakko {

struct DataLevel {
    int32_t level = 1;  // number within the range of its type, from 1
    LevelType levelType = LevelType::Tutorial;
    int32_t levelCountToBonus = -1;  // negative: never prepared
    int32_t bonusStepInterstitialIndex = -1;
    int32_t bonusLevelIndex = 0;  // 0: no bonus level scheduled yet
    int32_t displayLevel = 1;     // shown to the player; grows with every won level
    bool isKeyCollected = false;
    int32_t levelBossFightIndex = -1;  // build index of the last boss fight offered; -1 none

    bool operator==(const DataLevel&) const = default;

    std::string ToJson() const;
    // The same text into `out` (replaced), taking nothing from the heap once `out` has grown:
    // the record is saved on a match's last frame.
    void WriteJson(std::string& out) const;
    // Nothing for text that is not a JSON object. Fields are read one by one: a field of the
    // wrong type (an integer field that is not a whole number in int32 range, a `levelType` no
    // member has, an `isKeyCollected` that is not a boolean) keeps its fresh value and is named
    // in `problems`. A missing field keeps its fresh value; unknown keys are ignored.
    static std::optional<DataLevel> FromJson(std::string_view text,
                                             std::vector<std::string>* problems = nullptr);

    // The crash reporter's form: "level: 1, levelType: Tutorial, ..., isKeyCollected: False"
    // (every field but `levelBossFightIndex`, the type by its member name).
    std::string ToString() const;
};

}  // namespace brakko
