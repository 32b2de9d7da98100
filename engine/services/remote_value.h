// RemoteValue: one remote configuration value as the document gave it (a JSON boolean, whole
// number, real number or text). Reads convert it to the type asked for when the conversion is
// exact ("12" reads as the int 12, 12 as the text "12"); otherwise the read fails.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using RemoteValue = std::variant<bool, int64_t, double, std::string>;

// "bool", "int", "float", "text": for log lines.
const char* RemoteValueTypeName(const RemoteValue& value);

// Texts read as bool when they are "true"/"false", "1"/"0", "yes"/"no" or "on"/"off" (any case);
// whole numbers when 0 or 1.
std::optional<bool> RemoteAsBool(const RemoteValue& value);
// Whole numbers within int32; reals with no fraction; texts of decimal digits (invariant form).
std::optional<int32_t> RemoteAsInt(const RemoteValue& value);
// Any finite number; texts in invariant decimal form ("1.5", "2e-3").
std::optional<double> RemoteAsFloat(const RemoteValue& value);
// Texts as they are; booleans as "true"/"false"; numbers in their shortest form.
std::string RemoteAsString(const RemoteValue& value);

// Whether `value` reads as the type of `like` (the key's default).
bool RemoteConvertsLike(const RemoteValue& value, const RemoteValue& like);

}  // namespace engine
