/*
 * Converts calendar fields to and from their 19-character text, counts days, and supplies the
 * current local time. One validity check serves both directions: ParseDateTime rejects what fails
 * IsValidDateTime, and FormatDateTime asserts it before writing. LocalNow looks at the fixed value
 * first and asks the system clock only when none is set.
 */
#include "game/common/local_date_time.h"

#include <cassert>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <optional>

namespace brakko {
namespace {

std::optional<LocalDateTime>& FixedNow() {
    static std::optional<LocalDateTime> fixed;
    return fixed;
}

bool IsLeapYear(int32_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Requires month in [1, 12], since it indexes the table unchecked.
int32_t DaysInMonth(int32_t year, int32_t month) {
    static constexpr int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool ReadField(std::string_view text, size_t offset, size_t length, int32_t& value) {
    // from_chars would accept a minus sign, so "-123" could pass as a year; checking the digits
    // first rules that out.
    for (size_t i = offset; i < offset + length; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    const char* first = text.data() + offset;
    auto [ptr, ec] = std::from_chars(first, first + length, value);
    return ec == std::errc() && ptr == first + length;
}

}  // namespace

int64_t DaysFromCivil(int32_t year, int32_t month, int32_t day) {
    // Howard Hinnant's days_from_civil.
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    // Integer division truncates toward zero, so negative years are shifted to round down: y = -1
    // gives era -1 and yoe 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Months count from March = 0, which puts the leap day at the very end of the counted year.
    const int64_t mp = (month + 9) % 12;
    // Days before the month: April (mp 1) gives 155 / 5 = 31, May (mp 2) gives 308 / 5 = 61.
    const int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01: era 4, yoe 369, doy 306, doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

bool IsValidDateTime(const LocalDateTime& v) {
    // The month range must be tested before DaysInMonth runs; && stops at the first failure.
    return v.year >= 1 && v.year <= 9999 && v.month >= 1 && v.month <= 12 && v.day >= 1 &&
           v.day <= DaysInMonth(v.year, v.month) && v.hour >= 0 && v.hour <= 23 && v.minute >= 0 &&
           v.minute <= 59 && v.second >= 0 && v.second <= 59;
}

size_t FormatDateTime(const LocalDateTime& v, char* out, size_t capacity) {
    assert(IsValidDateTime(v) && capacity >= 20);
    int written = std::snprintf(out, capacity, "%04d-%02d-%02dT%02d:%02d:%02d", v.year, v.month,
                                v.day, v.hour, v.minute, v.second);
    return written < 0 ? 0 : static_cast<size_t>(written);
}

std::string FormatDateTime(const LocalDateTime& value) {
    char buffer[20];
    size_t length = FormatDateTime(value, buffer, sizeof(buffer));
    return std::string(buffer, length);
}

bool ParseDateTime(std::string_view text, LocalDateTime& out) {
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':') {
        return false;
    }
    // Filled separately so a failure halfway leaves `out` untouched.
    LocalDateTime v;
    if (!ReadField(text, 0, 4, v.year) || !ReadField(text, 5, 2, v.month) ||
        !ReadField(text, 8, 2, v.day) || !ReadField(text, 11, 2, v.hour) ||
        !ReadField(text, 14, 2, v.minute) || !ReadField(text, 17, 2, v.second) ||
        !IsValidDateTime(v)) {
        return false;
    }
    out = v;
    return true;
}

LocalDateTime LocalNow() {
    if (FixedNow().has_value()) {
        return *FixedNow();
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    LocalDateTime v;
    // tm_year counts from 1900 and tm_mon from 0.
    v.year = local.tm_year + 1900;
    v.month = local.tm_mon + 1;
    v.day = local.tm_mday;
    v.hour = local.tm_hour;
    v.minute = local.tm_min;
    // A leap second reads as the last ordinary one.
    v.second = local.tm_sec > 59 ? 59 : local.tm_sec;
    return v;
}

void SetFixedLocalNow(const LocalDateTime* now) {
    if (now == nullptr) {
        FixedNow().reset();
    } else {
        FixedNow() = *now;
    }
}

}  // namespace brakko
