/*
 * Formats two-part times, draws a gold reward, compares calendar days and fills a placement
 * pattern. Both time formats share one formatter, and each string overload fills a stack buffer
 * through its char-buffer twin.
 */
#include "game/common/helper.h"

#include "engine/core/random.h"

#include <cstdio>

#include "game/common/local_date_time.h"

namespace brakko {
namespace {

// The longest pair, two 11-character negatives each with a padding zero, plus two letters and a
// space, takes 27 characters and the terminator.
constexpr size_t kTimeTextCapacity = 32;

size_t FormatPair(int32_t first, int32_t second, bool isSpaceSpecial, char firstLetter,
                  char secondLetter, char* out, size_t capacity) {
    // A negative value is also 9 or less, so it gets the zero too: -5 prints as 0-5.
    const char* firstPad = first <= 9 ? "0" : "";
    const char* secondPad = second <= 9 ? "0" : "";
    int written = isSpaceSpecial ? std::snprintf(out, capacity, "%s%d%c %s%d%c", firstPad, first,
                                                 firstLetter, secondPad, second, secondLetter)
                                 : std::snprintf(out, capacity, "%s%d:%s%d", firstPad, first,
                                                 secondPad, second);
    if (written < 0) {
        return 0;
    }
    size_t length = static_cast<size_t>(written);
    // snprintf reports the length the full text would need. With capacity 4, "05:07" needs 5, so 3
    // characters are kept and 3 is returned; capacity 0 holds nothing and gives 0.
    return length < capacity ? length : (capacity == 0 ? 0 : capacity - 1);
}

}  // namespace

size_t Helper::FormatTime(int32_t minute, int32_t second, bool isSpaceSpecial, char* out,
                          size_t capacity) {
    return FormatPair(minute, second, isSpaceSpecial, 'M', 'S', out, capacity);
}

std::string Helper::FormatTime(int32_t minute, int32_t second, bool isSpaceSpecial) {
    char buffer[kTimeTextCapacity];
    return std::string(buffer, FormatTime(minute, second, isSpaceSpecial, buffer, sizeof(buffer)));
}

size_t Helper::FormatTimeIgnorSecond(int32_t hour, int32_t minute, bool isSpaceSpecial, char* out,
                                     size_t capacity) {
    return FormatPair(hour, minute, isSpaceSpecial, 'H', 'M', out, capacity);
}

std::string Helper::FormatTimeIgnorSecond(int32_t hour, int32_t minute, bool isSpaceSpecial) {
    char buffer[kTimeTextCapacity];
    return std::string(buffer,
                       FormatTimeIgnorSecond(hour, minute, isSpaceSpecial, buffer, sizeof(buffer)));
}

int32_t Helper::GetRandomGoldReward() {
    return engine::Random::RangeInt(100, 250);
}

bool Helper::CheckNewDay(std::string_view text, bool /*isUnbiasedTime*/) {
    LocalDateTime saved;
    if (text.empty() || !ParseDateTime(text, saved)) {
        return true;
    }
    // From the saved date's midnight to now, at least one day: the time of day of now is below
    // one day, so this is "now's date is a later date".
    LocalDateTime now = LocalNow();
    // Day numbers carry across month ends: saved on 31 January at 23:59 and read on 1 February at
    // 00:01, the difference is 1, so it is a new day.
    return DaysFromCivil(now.year, now.month, now.day) -
               DaysFromCivil(saved.year, saved.month, saved.day) >=
           1;
}

std::string Helper::UpgradePlacement(std::string_view statTypeName) {
    std::string pattern = video_reward_upgrade;
    // The constant must keep its "{0}": if find returned npos, replace would throw
    // std::out_of_range.
    size_t at = pattern.find("{0}");
    pattern.replace(at, 3, statTypeName);
    return pattern;
}

}  // namespace brakko
