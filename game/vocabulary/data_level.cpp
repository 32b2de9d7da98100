/*
 * Turns the level record into JSON text and back, and into a readable line for reports. Writing
 * appends the fields by hand in a fixed order, while reading parses the whole text first and then
 * takes each field on its own. Reading starts from a default record, so one bad field costs only
 * that field. A new field has to be added to WriteJson and FromJson separately.
 */
#include "game/vocabulary/data_level.h"

#include "engine/core/json_text.h"

#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

namespace brakko {
namespace {

// A missing key leaves `out` alone; anything but a whole number in int32 range fails.
bool ReadInt(const nlohmann::json& object, const char* key, int32_t& out) {
    auto it = object.find(key);
    // Success with `out` untouched, so an older save that lacks a field loads without a reported
    // problem.
    if (it == object.end()) {
        return true;
    }
    int64_t value = 0;
    // Tested first because the library also counts unsigned numbers as integers; a value above the
    // int64 range would otherwise be converted before its size was checked. 3000000000 fails here,
    // as the limit is 2147483647.
    if (it->is_number_unsigned()) {
        const uint64_t u = it->get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            return false;
        }
        value = static_cast<int64_t>(u);
    } else if (it->is_number_integer()) {
        value = it->get<int64_t>();
    } else {
        return false;
    }
    // The upper bound was already checked for unsigned values; this catches negative ones such as
    // -3000000000.
    if (value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    out = static_cast<int32_t>(value);
    return true;
}

}  // namespace

std::string DataLevel::ToJson() const {
    std::string text;
    WriteJson(text);
    return text;
}

void DataLevel::WriteJson(std::string& out) const {
    const auto member = [&out](const char* key, int64_t value) {
        // Empty text means no member has been written yet, so the first call opens the object and
        // later ones add a comma: `{"level":1` and then `,"levelType":`.
        out += out.empty() ? '{' : ',';
        engine::AppendJsonString(out, key);
        out += ':';
        engine::AppendJsonNumber(out, value);
    };
    // Must come before the first member: with old text left in `out`, the opening brace would be
    // missing.
    out.clear();
    member("level", level);
    member("levelType", static_cast<int32_t>(levelType));
    member("levelCountToBonus", levelCountToBonus);
    member("bonusStepInterstitialIndex", bonusStepInterstitialIndex);
    member("bonusLevelIndex", bonusLevelIndex);
    member("displayLevel", displayLevel);
    // The helper takes only numbers, so the boolean is written as a literal that carries its own
    // comma; it therefore cannot be the first field.
    out += isKeyCollected ? R"(,"isKeyCollected":true)" : R"(,"isKeyCollected":false)";
    member("levelBossFightIndex", levelBossFightIndex);
    out += '}';
}

std::optional<DataLevel> DataLevel::FromJson(std::string_view text,
                                             std::vector<std::string>* problems) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!j.is_object()) {
        return std::nullopt;  // also the parse failure (a discarded value)
    }
    DataLevel record;
    const auto bad = [&](const char* field, const char* why) {
        if (problems != nullptr) {
            problems->push_back(std::string("'") + field + "' " + why);
        }
    };
    const auto readInt = [&](const char* key, int32_t& out) {
        const int32_t fresh = out;
        if (!ReadInt(j, key, out)) {
            out = fresh;
            bad(key, "is not a whole number in 32-bit range");
        }
    };
    readInt("level", record.level);
    // Read as a plain number first and matched to a member afterwards. If the number is
    // unreadable, `type` still holds the default, so only the first problem is reported.
    int32_t type = static_cast<int32_t>(record.levelType);
    readInt("levelType", type);
    if (!TryFromValue(type, record.levelType)) {
        bad("levelType", "names no level type");
    }
    readInt("levelCountToBonus", record.levelCountToBonus);
    readInt("bonusStepInterstitialIndex", record.bonusStepInterstitialIndex);
    readInt("bonusLevelIndex", record.bonusLevelIndex);
    readInt("displayLevel", record.displayLevel);
    readInt("levelBossFightIndex", record.levelBossFightIndex);
    if (auto it = j.find("isKeyCollected"); it != j.end()) {
        // Numbers do not count as booleans here: a saved 1 is reported and the flag stays false.
        if (it->is_boolean()) {
            record.isKeyCollected = it->get<bool>();
        } else {
            bad("isKeyCollected", "is not true or false");
        }
    }
    return record;
}

std::string DataLevel::ToString() const {
    std::string text;
    text += "level: " + std::to_string(level) + ", ";
    // Qualified because the plain name would find this member function instead of the enum's
    // conversion.
    text += "levelType: " + std::string(brakko::ToString(levelType)) + ", ";
    text += "levelCountToBonus: " + std::to_string(levelCountToBonus) + ", ";
    text += "bonusStepInterstitialIndex: " + std::to_string(bonusStepInterstitialIndex) + ", ";
    text += "bonusLevelIndex: " + std::to_string(bonusLevelIndex) + ", ";
    text += "displayLevel: " + std::to_string(displayLevel) + ", ";
    text += std::string("isKeyCollected: ") + (isKeyCollected ? "True" : "False");
    return text;
}

}  // namespace brakko
