// UiFontAtlas: TrueType fonts by name and style, each baked once as signed-distance-field
// glyphs into one shared bitmap (A8, row 0 at v = 0; 128 is the glyph's outline, more is
// inside). One bake serves every text size and screen scale: the renderer thresholds the
// distance, so a glyph stays sharp from a small label to a 4K title. Glyph sets hold the
// printable Latin-1 characters (32-126, 160-255); others show as '?'. A font's set is baked the
// first time a text uses it; when the bitmap is full it grows taller (up to 8192 rows), which
// keeps every glyph's pixels but changes generation() (cached uvs are stale) and version().
// Fonts load on first use; a missing file is logged once and texts in it fall back to the
// default font. Baking allocates; drawing with baked sets does not.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class FontStyle { Normal, Bold };

inline constexpr std::string_view kDefaultUiFont = "DejaVuSans";

// One glyph at the bake size. Offsets are pixels from the pen on the baseline, y down, and
// include the distance field's padding.
struct UiGlyph {
    glm::vec2 offsetMin{0.0f};  // top-left of the glyph's quad
    glm::vec2 offsetMax{0.0f};  // bottom-right
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    float advance = 0.0f;  // pixels to the next pen position
};

struct UiGlyphSet {
    int font = -1;
    int pixelSize = 0;     // em size in pixels of the bake (kSdfEmPixels)
    float ascent = 0.0f;   // pixels above the baseline, > 0
    float descent = 0.0f;  // pixels below, < 0
    float lineGap = 0.0f;
    static constexpr int kCount = 95 + 96;
    UiGlyph glyphs[kCount];

    const UiGlyph& Get(uint32_t codepoint) const;
    float lineHeight() const { return ascent - descent + lineGap; }
};

class UiFontAtlas {
public:
    // The em size glyphs are baked at, and the distance (pixels of that size) the field spans
    // on each side of the outline.
    static constexpr int kSdfEmPixels = 64;
    static constexpr int kSdfPadding = 8;
    // Bounds of textScale().
    static constexpr float kMinTextScale = 0.5f;
    static constexpr float kMaxTextScale = 2.0f;

    UiFontAtlas();
    ~UiFontAtlas();
    UiFontAtlas(const UiFontAtlas&) = delete;
    UiFontAtlas& operator=(const UiFontAtlas&) = delete;

    // Makes a font file known under (name, style); replacing a loaded font is refused.
    // DejaVuSans (normal and bold) is known from its installed path.
    void RegisterFont(std::string_view name, FontStyle style, std::string path);
    // The font of (name, style), else that name's normal style, else the default font;
    // -1 when none can be loaded.
    int FindFont(std::string_view name, FontStyle style);
    // The distance-field glyphs of `font`, baked now if needed; null on failure (logged).
    const UiGlyphSet* Glyphs(int font);

    // Every text's size is multiplied by this at layout (the player's text-size setting);
    // clamped to [kMinTextScale, kMaxTextScale]. Texts lay out again when it changes.
    void SetTextScale(float scale);
    float textScale() const { return textScale_; }

    // The bitmap for the renderer: width() x height() bytes of distance.
    const uint8_t* pixels() const { return pixels_.data(); }
    int width() const { return width_; }
    int height() const { return height_; }
    // Changes whenever the pixels change: re-upload when it differs from the uploaded one.
    uint64_t version() const { return version_; }
    // Changes when the bitmap grew and every uv moved.
    uint64_t generation() const { return generation_; }

private:
    struct Impl;
    bool LoadFont(int index);
    bool Bake(UiGlyphSet& set);
    // A free spot of w x h pixels (x, y of its top-left), growing the bitmap if needed.
    bool Reserve(int w, int h, int& x, int& y);
    void Grow(int newHeight);

    std::unique_ptr<Impl> impl_;
    std::vector<std::unique_ptr<UiGlyphSet>> sets_;
    std::vector<uint8_t> pixels_;
    int width_ = 2048;
    int height_ = 0;
    // The shelf being filled: its top row, its height and the next free column.
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    int shelfX_ = 0;
    float textScale_ = 1.0f;
    uint64_t version_ = 1;
    uint64_t generation_ = 1;
};

}  // namespace engine
