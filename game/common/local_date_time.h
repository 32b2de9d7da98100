// LocalDateTime: a calendar date and wall-clock time on this device, to the second, with its
// saved text form "YYYY-MM-DDTHH:MM:SS" (ISO 8601 local time, no zone). Text written on a device
// reads back as the same moment on that device. "Now" can be fixed for tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace brakko {

struct LocalDateTime {
    int32_t year = 1970;  // [1, 9999]
    int32_t month = 1;    // [1, 12]
    int32_t day = 1;      // [1, days in month]
    int32_t hour = 0;     // [0, 23]
    int32_t minute = 0;   // [0, 59]
    int32_t second = 0;   // [0, 59]

    bool operator==(const LocalDateTime&) const = default;
};

// Days since 1970-01-01 of the date part (negative before it).
int64_t DaysFromCivil(int32_t year, int32_t month, int32_t day);
bool IsValidDateTime(const LocalDateTime& value);

// Writes "YYYY-MM-DDTHH:MM:SS" (19 characters and a terminator) into `out`; requires a valid
// value and capacity >= 20. Returns the length written.
size_t FormatDateTime(const LocalDateTime& value, char* out, size_t capacity);
std::string FormatDateTime(const LocalDateTime& value);
// Reads exactly the form above; false (and `out` untouched) for any other text or a date that
// does not exist.
bool ParseDateTime(std::string_view text, LocalDateTime& out);

// The device's local date and time, or the fixed value while one is set.
LocalDateTime LocalNow();
// Fixes LocalNow to `now` (copied); null returns to the device clock.
void SetFixedLocalNow(const LocalDateTime* now);

}  // namespace brakko
