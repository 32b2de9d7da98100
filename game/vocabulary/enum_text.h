// Text form of the shared enumerations: every enumeration converts to its member name and back.
// ToString never allocates and returns "" for a value no member has. TryParse takes a member
// name (exact case) or a member's decimal value, since saved data holds the numbers; it leaves
// `out` untouched and returns false otherwise. TryFromValue checks a stored number.
#pragma once

#include <cstdint>
#include <string_view>

#define BRAKKO_ENUM_TEXT_DECLARE(Type)               \
    const char* ToString(Type value);                \
    bool TryParse(std::string_view text, Type& out); \
    bool TryFromValue(int32_t value, Type& out);
