// UiFontAtlas: TrueType fonts by name and style, with their glyphs baked per pixel size into
// one shared coverage bitmap (A8, one byte per pixel, row 0 at v = 0). Glyph sets hold the
// printable Latin-1 characters (32-126, 160-255); others show as '?'. A set is baked the first
// time a text asks for its size; when the bitmap is full it doubles (up to 4096 pixels square)
// and every set is baked again, which changes generation() (cached uvs are stale) and version().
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

// One glyph at one pixel size. Offsets are pixels from the pen on the baseline, y down.
struct UiGlyph {
    glm::vec2 offsetMin{0.0f};  // top-left of the glyph's quad
    glm::vec2 offsetMax{0.0f};  // bottom-right
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    float advance = 0.0f;  // pixels to the next pen position
};

struct UiGlyphSet {
    int font = -1;
    int pixelSize = 0;     // em size in pixels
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
    // The glyphs of `font` at `pixelSize` (1 to 256), baked now if needed; null on failure.
    const UiGlyphSet* Glyphs(int font, int pixelSize);

    // The bitmap for the renderer: width() x height() bytes of coverage.
    const uint8_t* pixels() const { return pixels_.data(); }
    int width() const { return size_; }
    int height() const { return size_; }
    // Changes whenever the pixels change: re-upload when it differs from the uploaded one.
    uint64_t version() const { return version_; }
    // Changes when every set was baked again in a bigger bitmap.
    uint64_t generation() const { return generation_; }

private:
    struct Impl;
    bool LoadFont(int index);
    bool Bake(UiGlyphSet& set);
    bool RebakeAll(int newSize);

    std::unique_ptr<Impl> impl_;
    std::vector<std::unique_ptr<UiGlyphSet>> sets_;
    std::vector<uint8_t> pixels_;
    int size_ = 1024;
    uint64_t version_ = 1;
    uint64_t generation_ = 1;
};

}  // namespace engine
