// Text layout: rich characters placed as glyph quads inside a rect, in canvas units with y up.
// Lines break at '\n' and, when wrapping, at the last space that fits (a word wider than the
// line breaks between characters); spaces at a wrap are dropped. With truncation, lines that do
// not fit wholly inside the rect's height are dropped. Alignment places the block of lines.
#pragma once

#include "engine/ui/font_atlas.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_rect.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextLayoutSettings {
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;            // break lines wider than the rect
    bool truncate = true;        // drop lines below the rect
    float lineSpacing = 1.0f;    // multiple of the font's line height
    float unitsPerPixel = 1.0f;  // canvas units per pixel of the glyph set
};

struct TextQuad {
    glm::vec2 min{0.0f};  // canvas units, lower-left
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};  // top-left uv
    glm::vec2 uvMax{0.0f};
    int16_t color = -1;  // as RichChar::color
};

struct TextLine {
    int first = 0;  // character range [first, end)
    int end = 0;
    float width = 0.0f;  // canvas units, trailing spaces excluded
};

struct TextLayout {
    std::vector<TextQuad> quads;
    std::vector<TextLine> lines;  // the lines shown
    glm::vec2 extent{0.0f};       // width of the widest line, height of the shown lines
};

// Fills `out` (buffers reused).
void LayoutText(const RichText& text, const UiGlyphSet& glyphs, const UiRect& rect,
                const TextLayoutSettings& settings, TextLayout& out);

}  // namespace engine
