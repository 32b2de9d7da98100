/*
 * Turns upgrade levels into bonuses, raises them, and moves them to and from saved JSON text. The
 * three switches over the type end in an assert for a value outside the enum; with asserts
 * compiled out, the two getters then return zero and the upgrade changes nothing. Loading fills a
 * scratch object key by key and copies it to the caller's only at the end, so a bad level costs
 * just that level.
 */
#include "game/vocabulary/stats.h"

#include <cassert>
#include <cctype>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/saturating.h"
#include "game/vocabulary/enum_table.h"

namespace brakko {
namespace {

using StatsType = Stats::Type;
const enum_table::Entry kTable_StatsType[] = {
    BRAKKO_ENUM_ENTRY(StatsType, Speed),
    BRAKKO_ENUM_ENTRY(StatsType, AtkSpeed),
    BRAKKO_ENUM_ENTRY(StatsType, Size),
};

bool IsBlank(std::string_view text) {
    for (char c : text) {
        // isspace is undefined for a negative char, such as a UTF-8 byte where char is signed,
        // hence the cast.
        if (!std::isspace(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// A missing key keeps `level` at 0; anything but a whole number in [0, INT32_MAX] fails.
bool ReadLevel(const nlohmann::json& object, const char* key, int32_t& level) {
    auto it = object.find(key);
    if (it == object.end()) {
        return true;
    }
    // The parser stores a non-negative integer as unsigned, so 3 passes here while -3 and 3.0 do
    // not.
    if (it->is_number_unsigned()) {
        uint64_t value = it->get<uint64_t>();
        // Compared in 64 bits before narrowing: 2147483647 passes, while 2147483648 would not fit
        // the level.
        if (value > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            return false;
        }
        level = static_cast<int32_t>(value);
        return true;
    }
    // Negative integers, reals, texts, booleans and null are not upgrade levels.
    return false;
}

}  // namespace

BRAKKO_ENUM_TEXT_DEFINE(StatsType)

int32_t Stats::GetStat(Type type) const {
    switch (type) {
        case Type::Speed:
            return speed;
        case Type::AtkSpeed:
            return atkSpeed;
        case Type::Size:
            return size;
    }
    assert(false && "Stats::Type out of range");
    return 0;
}

float Stats::GetValue(Type type) const {
    switch (type) {
        case Type::Speed:
            return SpeedIncreasePerLevel * static_cast<float>(speed);
        case Type::AtkSpeed:
            return AtkSpeedIncreasePerLevel * static_cast<float>(atkSpeed);
        case Type::Size:
            return SizeIncreasePerLevel * static_cast<float>(size);
    }
    assert(false && "Stats::Type out of range");
    return 0.0f;
}

void Stats::Upgrade(Type type) {
    switch (type) {
        case Type::Speed:
            // FromJson accepts INT32_MAX as a level, and a plain increment there would be signed
            // overflow.
            speed = engine::SaturatingAdd(speed, 1);
            return;
        case Type::AtkSpeed:
            atkSpeed = engine::SaturatingAdd(atkSpeed, 1);
            return;
        case Type::Size:
            size = engine::SaturatingAdd(size, 1);
            return;
    }
    assert(false && "Stats::Type out of range");
}

std::string Stats::ToJson() const {
    // The ordered variant writes keys as inserted; the plain one would sort atkSpeed first.
    nlohmann::ordered_json object;
    object["speed"] = speed;
    object["atkSpeed"] = atkSpeed;
    object["size"] = size;
    return object.dump();
}

bool Stats::FromJson(std::string_view text, Stats& out, std::vector<std::string>* problems) {
    // Must come before the parse, which would refuse an empty text as invalid JSON.
    if (IsBlank(text)) {
        out = Stats{};
        return true;
    }
    nlohmann::json object = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!object.is_object()) {
        return false;  // also the discarded value of a parse error
    }
    Stats read;
    const std::pair<const char*, int32_t*> fields[] = {
        {"speed", &read.speed}, {"atkSpeed", &read.atkSpeed}, {"size", &read.size}};
    for (const auto& [key, level] : fields) {
        // A refused level does not end the loop: {"speed":3,"size":-1} loads as 3, 0, 0 with one
        // problem, and the result is still true.
        if (!ReadLevel(object, key, *level)) {
            *level = 0;
            if (problems != nullptr) {
                problems->push_back(std::string("'") + key +
                                    "' is not a whole number in [0, 2147483647]");
            }
        }
    }
    out = read;
    return true;
}

}  // namespace brakko
