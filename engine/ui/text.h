// Text: a label drawn with a TrueType font. fontSize is the em size in canvas units, times the
// atlas's textScale (the player's text size); glyphs come from the distance-field atlas, so
// labels stay crisp at any size and screen. Rich-text colour tags (rich_text.h) colour spans; a
// span's colour replaces `color`. The layout is redone only when the string, a setting, the
// rect, the text scale or the atlas changed; otherwise a frame only copies the cached quads.
#pragma once

#include "engine/ui/font_atlas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"

#include <string>
#include <string_view>

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
public:
    std::string text;
    std::string font{kDefaultUiFont};
    FontStyle fontStyle = FontStyle::Normal;
    float fontSize = 32.0f;  // canvas units, > 0
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    // A soft dark copy under text of kShadowMinFontSize and up (labels and titles), where the
    // UI style has text shadows.
    bool shadow = true;
    static constexpr float kShadowMinFontSize = 28.0f;

    void SetText(std::string_view value) { text.assign(value); }

    // The last layout, brought up to date (the rect and canvas as of now).
    const TextLayout& layout();
    const RichText& parsed() const { return parsed_; }

    void Populate(UiMeshWriter& writer, const UiRect& rect) override;
    void HashDrawState(UiStateHash& hash) const override;

private:
    struct Key {
        std::string text;
        std::string font;
        FontStyle fontStyle;
        float fontSize;
        TextAnchor alignment;
        bool richText;
        HorizontalWrapMode horizontalOverflow;
        VerticalWrapMode verticalOverflow;
        float lineSpacing;
        UiRect rect;
        float scale;
        uint64_t generation;
    };
    // Lays the text out again if anything it depends on changed.
    void LayOut(UiFontAtlas& fonts, const UiRect& rect);

    Key key_{};
    bool laidOut_ = false;
    int fontIndex_ = -1;
    RichText parsed_;
    TextLayout layout_;
};

}  // namespace engine
