// JSON text appended to a caller's string: a quoted string (control characters escaped, bad
// UTF-8 replaced by U+FFFD, as nlohmann::json's dump with its replace handler writes it) and
// numbers. Nothing allocates while the string's capacity holds, so a line built into a reused
// buffer costs no allocation once the buffer has grown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

void AppendJsonString(std::string& out, std::string_view text);
void AppendJsonNumber(std::string& out, int64_t value);
// Shortest text that reads back as `value`, always with a '.' or an exponent so readers see a
// floating-point number; NaN and infinities have no JSON form and become null.
void AppendJsonNumber(std::string& out, double value);

}  // namespace engine
