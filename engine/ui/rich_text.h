// Rich text: a label's UTF-8 string split into characters with a colour each. The only markup is
// <color=NAME>...</color>, NAME being a colour name (red, yellow, white, ...) or #RRGGBB or
// #RRGGBBAA, optionally quoted; colours nest. Anything else that looks like a tag is ordinary
// text, and so is a </color> with no colour open; a colour left open runs to the end.
// Bytes that are not valid UTF-8 read as '?'.
#pragma once

#include <glm/vec4.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

struct RichChar {
    uint32_t codepoint = 0;
    int16_t color = -1;  // index into RichText::colors; -1 is the label's own colour
};

struct RichText {
    std::vector<RichChar> chars;
    std::vector<glm::vec4> colors;
};

// Fills `out` (cleared first; its buffers are reused). With `markup` false tags are text.
void ParseRichText(std::string_view text, bool markup, RichText& out);

// A colour name or #RRGGBB / #RRGGBBAA (case ignored) to rgba in [0, 1]; false if neither.
bool ParseUiColor(std::string_view value, glm::vec4& out);

}  // namespace engine
