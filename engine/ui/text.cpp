/*
 * Lays out a label's text and emits one quad per laid-out glyph, plus a shadow copy when wanted.
 * Populate and layout() both go through LayOut, which compares the current inputs with those in
 * key_ and returns early if nothing changed. Otherwise the parsed text feeds LayoutText, whose
 * quads stay in layout_ for later calls. Quads carry colour indices into parsed_, so the two must
 * stay in step.
 */
#include "engine/ui/text.h"

#include "engine/ui/mesh_writer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Covers the fields that LayOut and Populate read here; a new field that affects drawing belongs
// in this list, and in key_ if it affects layout.
void Text::HashDrawState(UiStateHash& hash) const {
    Graphic::HashDrawState(hash);
    hash.Add(std::string_view(text));
    hash.Add(std::string_view(font));
    hash.Add(fontStyle);
    hash.Add(fontSize);
    hash.Add(alignment);
    hash.Add(richText);
    hash.Add(horizontalOverflow);
    hash.Add(verticalOverflow);
    hash.Add(lineSpacing);
    hash.Add(shadow);
}

void Text::LayOut(UiFontAtlas& fonts, const UiRect& rect) {
    const float scale = fonts.textScale();
    const bool fontChanged = !laidOut_ || key_.font != font || key_.fontStyle != fontStyle;
    if (laidOut_ && key_.text == text && !fontChanged && key_.fontSize == fontSize &&
        key_.alignment == alignment && key_.richText == richText &&
        key_.horizontalOverflow == horizontalOverflow &&
        key_.verticalOverflow == verticalOverflow && key_.lineSpacing == lineSpacing &&
        key_.rect == rect && key_.scale == scale && key_.generation == fonts.generation()) {
        return;
    }
    if (fontChanged) {
        fontIndex_ = fonts.FindFont(font, fontStyle);
    }
    // Parsing depends only on the string and the markup flag, so a new rect, size or font reuses
    // parsed_.
    if (laidOut_ == false || key_.text != text || key_.richText != richText) {
        ParseRichText(text, richText, parsed_);
    }
    const float size = std::max(fontSize, 0.0f) * scale;
    const UiGlyphSet* glyphs = fonts.Glyphs(fontIndex_);
    if (glyphs != nullptr) {
        TextLayoutSettings s;
        s.alignment = alignment;
        s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
        s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
        s.lineSpacing = lineSpacing;
        // Converts glyph pixels to layout units: a size of 30 with glyphs made at 60 pixels gives
        // 0.5.
        s.unitsPerPixel = size / float(glyphs->pixelSize);
        LayoutText(parsed_, *glyphs, rect, s, layout_);
    } else {
        // Without glyphs the old quads must go, or the previous text would still be drawn. The key
        // is saved all the same, so the next attempt waits until one of its inputs changes.
        layout_.quads.clear();
        layout_.lines.clear();
        layout_.extent = glm::vec2(0.0f);
    }
    // Assigning into the kept strings reuses their buffers once they are long enough.
    key_.text.assign(text);
    key_.font.assign(font);
    key_.fontStyle = fontStyle;
    key_.fontSize = fontSize;
    key_.alignment = alignment;
    key_.richText = richText;
    key_.horizontalOverflow = horizontalOverflow;
    key_.verticalOverflow = verticalOverflow;
    key_.lineSpacing = lineSpacing;
    key_.rect = rect;
    key_.scale = scale;
    key_.generation = fonts.generation();
    laidOut_ = true;
}

const TextLayout& Text::layout() {
    UiSystem* system = UiSystem::Current();
    RectTransform* rt = GetComponent<RectTransform>();
    if (system != nullptr && rt != nullptr) {
        LayOut(system->fonts(), rt->rect());
    }
    // With no current UI system or no RectTransform this is the last computed layout, or an empty
    // one.
    return layout_;
}

void Text::Populate(UiMeshWriter& writer, const UiRect& rect) {
    LayOut(writer.fonts(), rect);
    if (layout_.quads.empty()) {
        return;
    }
    writer.SetTexture(UiTextureKind::FontAtlas, 0);
    const glm::vec4 own = drawColor();
    if (shadow && writer.style().textShadows && fontSize >= kShadowMinFontSize) {
        // A soft dark copy below and right: light text stays readable over snow and sky.
        const glm::vec2 offset = glm::vec2(1.0f, -1.0f) * (fontSize * 0.06f);
        // The shadows of the whole label come before its glyphs, so no shadow is drawn over a
        // neighbouring letter. At size 20 the offset is 1.2 units.
        for (const TextQuad& q : layout_.quads) {
            const float alpha = (q.color < 0 ? own : parsed_.colors[size_t(q.color)] * tint).w;
            writer.AddQuad(q.min + offset, q.max + offset, q.uvMin, q.uvMax,
                           glm::vec4(0.04f, 0.05f, 0.12f, 0.45f * alpha));
        }
    }
    for (const TextQuad& q : layout_.quads) {
        // A negative index means the label's own colour. Markup colours replace that colour but
        // are still multiplied by tint, so pressed and disabled states show on them too.
        const glm::vec4 c = q.color < 0 ? own : parsed_.colors[size_t(q.color)] * tint;
        writer.AddQuad(q.min, q.max, q.uvMin, q.uvMax, c);
    }
}

}  // namespace engine
