// Labels place their lines by alignment, wrap at spaces (or inside a word too long for a line),
// break at newlines and drop lines that do not fit when truncating.
#include "tests/engine/ui/ui_fixture.h"

#include "engine/ui/text.h"

namespace engine {
namespace {

class TextLayoutTest : public UiTest {
protected:
    TextLayoutTest() { text = Make<Text>("label", MakeCanvas(), {0, 0}, {400, 200}); }
    // The bounds of the glyphs' ink, in the rect's own space (rect -200..200 x -100..100): the
    // quads less the distance field's padding around each glyph.
    UiRect Bounds() {
        const TextLayout& l = text->layout();
        const float pad =
            float(UiFontAtlas::kSdfPadding) * text->fontSize / float(UiFontAtlas::kSdfEmPixels);
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const TextQuad& q : l.quads) {
            lo = glm::min(lo, q.min + pad);
            hi = glm::max(hi, q.max - pad);
        }
        return UiRect{lo, hi - lo};
    }
    Text* text = nullptr;
};

TEST_F(TextLayoutTest, AlignsTheBlockNineWays) {
    text->text = "Hello";
    text->fontSize = 40;
    for (int a = 0; a < 9; ++a) {
        text->alignment = TextAnchor(a);
        const UiRect b = Bounds();
        const TextLayout& l = text->layout();
        const int column = a % 3;
        const int row = a / 3;
        const float width = l.lines[0].width;
        const float left = column == 0 ? -200 : column == 1 ? -width / 2 : 200 - width;
        EXPECT_NEAR(b.min.x, left, 4.0f) << "alignment " << a;  // within the side bearing
        EXPECT_LE(b.max().x, left + width + 1.0f) << "alignment " << a;
        const float top = row == 0 ? 100 : row == 1 ? l.extent.y / 2 : -100 + l.extent.y;
        EXPECT_LE(b.max().y, top + 0.01f) << "alignment " << a;
        EXPECT_GE(b.min.y, top - l.extent.y - 0.01f) << "alignment " << a;
        EXPECT_GT(b.max().y, top - l.extent.y * 0.5f) << "alignment " << a;
    }
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksLongWords) {
    text->fontSize = 40;
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    text->text = "alpha beta";
    const float twoWords = text->layout().extent.x;
    text->horizontalOverflow = HorizontalWrapMode::Wrap;
    text->GetComponent<RectTransform>()->sizeDelta.x = twoWords + 1;
    text->text = "alpha beta gamma delta";
    const TextLayout& l = text->layout();
    ASSERT_GE(l.lines.size(), 2u);
    for (const TextLine& line : l.lines) {
        EXPECT_LE(line.width, twoWords + 1);
        const RichChar& first = text->parsed().chars[size_t(line.first)];
        EXPECT_NE(first.codepoint, uint32_t(' ')) << "no line starts with the wrapped space";
    }
    EXPECT_EQ(l.lines[1].first, 11) << "'gamma' starts the second line";

    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(text->layout().lines.size(), 1u);
    EXPECT_GT(text->layout().extent.x, twoWords + 1);

    text->horizontalOverflow = HorizontalWrapMode::Wrap;
    text->GetComponent<RectTransform>()->sizeDelta.x = 400;
    text->text = std::string(40, 'W');
    EXPECT_GE(text->layout().lines.size(), 2u) << "one long word still wraps";
    for (const TextLine& line : text->layout().lines) {
        EXPECT_LE(line.width, 400.0f);
    }
}

TEST_F(TextLayoutTest, NewlinesBreakAndTruncationDropsLinesBelow) {
    text->fontSize = 40;
    text->text = "one\ntwo\nthree\nfour\nfive\nsix";
    const size_t shown = text->layout().lines.size();
    EXPECT_LT(shown, 6u);
    EXPECT_GE(shown, 3u);
    EXPECT_LE(text->layout().extent.y, 200.0f);
    text->verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(text->layout().lines.size(), 6u);
    EXPECT_GT(text->layout().extent.y, 200.0f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

using FontAtlasTest = UiTest;

// The distance field is baked once per font: a tiny label and a 4K-sized title read the same
// glyph pixels, no size is refused, and the text scale grows every text at layout.
TEST_F(FontAtlasTest, OneBakeServesEverySizeAndTheTextScaleAppliesAtLayout) {
    Text* text = Make<Text>("label", MakeCanvas(), {0, 0}, {4000, 4000});
    text->text = "l";
    text->fontSize = 12;
    text->alignment = TextAnchor::MiddleCenter;
    ui->BuildDrawList();
    UiFontAtlas& atlas = ui->fonts();
    const uint64_t version = atlas.version();
    ASSERT_EQ(ui->drawList().vertices.size(), 4u);
    const UiVertex small = ui->drawList().vertices[0];
    const float smallHeight = text->layout().extent.y;

    text->fontSize = 1200;  // far past any bitmap font's size
    ui->BuildDrawList();
    const UiDrawList& list = ui->drawList();
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_EQ(list.vertices[0].uv, small.uv) << "the same glyph pixels at every size";
    EXPECT_EQ(atlas.version(), version) << "no bake for a new size";
    EXPECT_NEAR(text->layout().extent.y / smallHeight, 100.0f, 0.5f);
    const glm::vec2 uv = (list.vertices[0].uv + list.vertices[2].uv) * 0.5f;
    const glm::ivec2 texel(uv * glm::vec2(atlas.width(), atlas.height()));
    EXPECT_GT(atlas.pixels()[texel.y * atlas.width() + texel.x], 128) << "inside the 'l' stem";
    EXPECT_LT(atlas.pixels()[0], 128) << "outside every glyph";

    const float height = text->layout().extent.y;
    ui->SetTextScale(1.5f);
    EXPECT_NEAR(text->layout().extent.y, height * 1.5f, 0.01f);
    ui->SetTextScale(10.0f);
    EXPECT_EQ(ui->textScale(), UiFontAtlas::kMaxTextScale);
    ui->SetTextScale(0.0f);
    EXPECT_EQ(ui->textScale(), UiFontAtlas::kMinTextScale);
}

}  // namespace
}  // namespace engine
