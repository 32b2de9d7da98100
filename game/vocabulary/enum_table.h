// Enum text tables: each enumeration's members as (value, member name) pairs, shared by the
// to-text and from-text conversions. Private to the enumeration sources.
// Member names are compared exactly (case-sensitive); values in a table are unique.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace brakko::enum_table {

struct Entry {
    int32_t value;
    const char* name;
};

// The member name of a value, or "" when no member has it.
template <size_t N>
const char* NameOf(const Entry (&table)[N], int32_t value) {
    for (const Entry& entry : table) {
        if (entry.value == value) {
            return entry.name;
        }
    }
    return "";
}

// A member name or a member's decimal value (saved data stores the numbers); false for anything
// else, including numbers that no member has.
template <size_t N>
bool Parse(const Entry (&table)[N], std::string_view text, int32_t& value) {
    for (const Entry& entry : table) {
        if (text == entry.name) {
            value = entry.value;
            return true;
        }
    }
    int32_t number = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, number);
    if (text.empty() || ec != std::errc() || ptr != end) {
        return false;
    }
    for (const Entry& entry : table) {
        if (entry.value == number) {
            value = number;
            return true;
        }
    }
    return false;
}

template <size_t N>
bool IsMember(const Entry (&table)[N], int32_t value) {
    for (const Entry& entry : table) {
        if (entry.value == value) {
            return true;
        }
    }
    return false;
}

}  // namespace brakko::enum_table

// One table row; the name is spelled once, so text and value cannot drift apart.
#define BRAKKO_ENUM_ENTRY(Type, Member) \
    { static_cast<int32_t>(Type::Member), #Member }

// Defines ToString, TryParse and TryFromValue of one enumeration from its table kTable_<Type>.
#define BRAKKO_ENUM_TEXT_DEFINE(Type)                                          \
    const char* ToString(Type value) {                                         \
        return enum_table::NameOf(kTable_##Type, static_cast<int32_t>(value)); \
    }                                                                          \
    bool TryParse(std::string_view text, Type& out) {                          \
        int32_t value = 0;                                                     \
        if (!enum_table::Parse(kTable_##Type, text, value)) {                  \
            return false;                                                      \
        }                                                                      \
        out = static_cast<Type>(value);                                        \
        return true;                                                           \
    }                                                                          \
    bool TryFromValue(int32_t value, Type& out) {                              \
        if (!enum_table::IsMember(kTable_##Type, value)) {                     \
            return false;                                                      \
        }                                                                      \
        out = static_cast<Type>(value);                                        \
        return true;                                                           \
    }
