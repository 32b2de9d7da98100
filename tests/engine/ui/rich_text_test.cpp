// Colour tags colour their spans; everything that is not a well-formed colour tag stays text.
// A Text widget draws each glyph in its span's colour.
#include "tests/engine/ui/ui_fixture.h"

#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"

#include <string>

namespace engine {
namespace {

const glm::vec4 kYellow{1, 1, 0, 1};
const glm::vec4 kRed{1, 0, 0, 1};

// The characters as text, and each one's colour as a letter: '.' own colour, else the first
// letter of the colour name given in `names` for that colour index.
struct Spans {
    std::string text;
    std::string colors;
};

Spans Parse(std::string_view markup, bool rich = true) {
    RichText out;
    ParseRichText(markup, rich, out);
    Spans s;
    for (const RichChar& c : out.chars) {
        s.text += c.codepoint < 128 ? char(c.codepoint) : '#';
        if (c.color < 0) {
            s.colors += '.';
        } else {
            const glm::vec4 col = out.colors[size_t(c.color)];
            s.colors += col == kYellow                 ? 'y'
                        : col == kRed                  ? 'r'
                        : col == glm::vec4(0, 0, 1, 1) ? 'b'
                                                       : '?';
        }
    }
    return s;
}

struct SpanCase {
    const char* markup;
    const char* text;
    const char* colors;
};

class RichTextSpans : public ::testing::TestWithParam<SpanCase> {};

TEST_P(RichTextSpans, ColourTheRightCharacters) {
    const Spans s = Parse(GetParam().markup);
    EXPECT_EQ(s.text, GetParam().text);
    EXPECT_EQ(s.colors, GetParam().colors);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextSpans,
    ::testing::Values(
        SpanCase{"<color=yellow>10</color> kills", "10 kills", "yy......"},
        SpanCase{"<color=yellow>7</color>", "7", "y"},
        SpanCase{"a<color=#FF0000>b<color=\"blue\">c</color>d</color>e", "abcde", ".rbr."},
        SpanCase{"<color=#ff0000ff>x</color>", "x", "r"},
        // Not colour tags: kept as they are.
        SpanCase{"<b>hi</b>", "<b>hi</b>", "........."},
        SpanCase{"<color=nope>x</color>", "<color=nope>x</color>", "....................."},
        SpanCase{"a < b > c", "a < b > c", "........."},
        SpanCase{"x</color>", "x</color>", "........."},
        SpanCase{"<color=red", "<color=red", ".........."},
        // A colour left open runs to the end.
        SpanCase{"<color=red>open", "open", "rrrr"}));

TEST(RichTextParse, MarkupOffKeepsTagsAndUtf8Decodes) {
    EXPECT_EQ(Parse("<color=red>x</color>", false).text, "<color=red>x</color>");
    RichText out;
    ParseRichText("\xc3\xa9\xff!", true, out);  // é, a stray byte, !
    ASSERT_EQ(out.chars.size(), 3u);
    EXPECT_EQ(out.chars[0].codepoint, 0xe9u);
    EXPECT_EQ(out.chars[1].codepoint, uint32_t('?'));
    glm::vec4 c;
    EXPECT_TRUE(ParseUiColor("#00FF0080", c));
    EXPECT_NEAR(c.w, 128.0f / 255.0f, 1e-6f);
    EXPECT_FALSE(ParseUiColor("#12345", c));
}

using RichTextWidget = UiTest;

TEST_F(RichTextWidget, DrawsEachGlyphInItsSpanColour) {
    Text* text = Make<Text>("label", MakeCanvas(), {0, 0}, {600, 100});
    text->text = "<color=yellow>10</color> kills";
    text->color = glm::vec4(1, 1, 1, 1);
    ui->BuildDrawList();
    const UiDrawList& list = ui->drawList();
    ASSERT_EQ(list.commands.size(), 1u);
    ASSERT_EQ(list.vertices.size(), 7u * 4u) << "seven visible glyphs, the space has none";
    EXPECT_EQ(list.vertices[0].sample, UiSample::Text);
    for (size_t q = 0; q < 7; ++q) {
        const uint32_t expected = q < 2 ? PackUiColor(kYellow) : PackUiColor(glm::vec4(1));
        EXPECT_EQ(list.vertices[q * 4].color, expected) << "glyph " << q;
    }
    // The glyphs were really baked: the middle of the '1' is covered in the atlas.
    const UiAtlasImage& atlas = list.fontAtlas;
    ASSERT_NE(atlas.pixels, nullptr);
    const glm::vec2 uv = (list.vertices[0].uv + list.vertices[2].uv) * 0.5f;
    const glm::ivec2 texel(uv * glm::vec2(atlas.width, atlas.height));
    EXPECT_GT(atlas.pixels[texel.y * atlas.width + texel.x], 128);
}

}  // namespace
}  // namespace engine
