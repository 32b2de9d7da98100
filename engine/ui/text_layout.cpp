/*
 * Turns rich characters into positioned glyph quads in two passes. BreakLines first splits the
 * text into character ranges; LayoutText then drops the lines that do not fit, measures the rest,
 * aligns them and walks each with a pen that emits quads. Lines hold indices into the input's
 * character array, so a layout is only meaningful beside the text it was made from. Truncation
 * comes before measuring, so the extent and the vertical alignment count shown lines only.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

namespace engine {

namespace {

// Spaces at the end are trimmed before the advances are summed, so they do not push a centred or
// right-aligned line off its place.
float LineWidth(const RichText& text, const UiGlyphSet& glyphs, int first, int end, float k) {
    while (end > first && text.chars[size_t(end - 1)].codepoint == ' ') {
        --end;
    }
    float width = 0.0f;
    for (int i = first; i < end; ++i) {
        width += glyphs.Get(text.chars[size_t(i)].codepoint).advance * k;
    }
    return width;
}

// Greedy breaking in one pass: `width` is the running width of [lineStart, i), and lastSpace is
// the latest space on the current line, or -1.
void BreakLines(const RichText& text, const UiGlyphSet& glyphs, float maxWidth,
                const TextLayoutSettings& s, std::vector<TextLine>& lines) {
    const float k = s.unitsPerPixel;
    const int count = int(text.chars.size());
    int lineStart = 0;
    int lastSpace = -1;
    float width = 0.0f;
    const auto push = [&](int first, int end) { lines.push_back(TextLine{first, end, 0.0f}); };
    for (int i = 0; i < count; ++i) {
        const uint32_t c = text.chars[size_t(i)].codepoint;
        if (c == '\n') {
            push(lineStart, i);
            lineStart = i + 1;
            lastSpace = -1;
            width = 0.0f;
            continue;
        }
        const float advance = glyphs.Get(c).advance * k;
        // A space never starts a new line, it may hang past the edge; i > lineStart keeps at least
        // one character per line, even in a rect narrower than a glyph. With advances of 10 and
        // maxWidth 50, "aaa bbb" breaks at the second b (50 + 10 > 50): [0, 3) is pushed and the
        // next line starts at 4.
        if (s.wrap && c != ' ' && i > lineStart && width + advance > maxWidth) {
            if (lastSpace >= lineStart) {
                push(lineStart, lastSpace);
                lineStart = lastSpace + 1;
            } else {
                push(lineStart, i);
                lineStart = i;
            }
            lastSpace = -1;
            // Characters already passed since the break move to the new line, so their width is
            // counted again.
            width = LineWidth(text, glyphs, lineStart, i, k);
        }
        if (c == ' ') {
            lastSpace = i;
        }
        width += advance;
    }
    // Text ending in '\n' gets an empty last line here, which still counts towards the height.
    push(lineStart, count);
}

}  // namespace

void LayoutText(const RichText& text, const UiGlyphSet& glyphs, const UiRect& rect,
                const TextLayoutSettings& s, TextLayout& out) {
    out.quads.clear();
    out.lines.clear();
    out.extent = glm::vec2(0.0f);
    if (text.chars.empty()) {
        return;
    }
    const float k = s.unitsPerPixel;
    BreakLines(text, glyphs, rect.size.x, s, out.lines);

    const float ascent = glyphs.ascent * k;
    const float descent = glyphs.descent * k;
    const float lineHeight = glyphs.lineHeight() * k * s.lineSpacing;
    const float firstLine = ascent - descent;
    if (s.truncate) {
        int shown = 0;
        // The first line needs only ascent minus descent, each further one a full line height:
        // with 30, 36 and a rect 100 tall, the ends are 30, 66 and 102, so two lines show. The
        // small tolerance keeps a line that fits exactly despite rounding.
        while (shown < int(out.lines.size()) &&
               float(shown) * lineHeight + firstLine <= rect.size.y + 1e-3f) {
            ++shown;
        }
        out.lines.resize(size_t(shown));
    }
    if (out.lines.empty()) {
        return;
    }
    const float height = float(out.lines.size() - 1) * lineHeight + firstLine;
    for (TextLine& line : out.lines) {
        line.width = LineWidth(text, glyphs, line.first, line.end, k);
        out.extent.x = std::max(out.extent.x, line.width);
    }
    out.extent.y = height;

    // Relies on TextAnchor listing its values row by row in threes: MiddleRight is 5, giving
    // column 2 and row 1.
    const int column = int(s.alignment) % 3;
    const int row = int(s.alignment) / 3;
    float top = rect.max().y;
    if (row == 1) {
        top = rect.center().y + height * 0.5f;
    } else if (row == 2) {
        top = rect.min.y + height;
    }
    for (size_t l = 0; l < out.lines.size(); ++l) {
        const TextLine& line = out.lines[l];
        float pen = rect.min.x;
        if (column == 1) {
            pen = rect.center().x - line.width * 0.5f;
        } else if (column == 2) {
            pen = rect.max().x - line.width;
        }
        const float baseline = top - ascent - float(l) * lineHeight;
        for (int i = line.first; i < line.end; ++i) {
            const RichChar& rc = text.chars[size_t(i)];
            const UiGlyph& g = glyphs.Get(rc.codepoint);
            // Glyphs with an empty box emit no quad but still advance the pen.
            if (g.offsetMax.x > g.offsetMin.x && g.offsetMax.y > g.offsetMin.y) {
                TextQuad q;
                // Glyph offsets grow downwards from the baseline and canvas y grows upwards, so
                // offsetMax.y gives the quad's lower edge.
                q.min = {pen + g.offsetMin.x * k, baseline - g.offsetMax.y * k};
                q.max = {pen + g.offsetMax.x * k, baseline - g.offsetMin.y * k};
                q.uvMin = g.uvMin;
                q.uvMax = g.uvMax;
                q.color = rc.color;
                out.quads.push_back(q);
            }
            pen += g.advance * k;
        }
    }
}

}  // namespace engine
