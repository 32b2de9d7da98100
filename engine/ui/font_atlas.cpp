/*
 * Loads TrueType files on demand, turns their glyphs into distance fields with stb_truetype and
 * packs them into one shared pixel buffer. Callers resolve a name and style to an index with
 * FindFont and pass it to Glyphs, which bakes the font's whole set on the first request. Bake asks
 * Reserve for a spot per glyph; Reserve fills the buffer shelf by shelf and calls Grow when it is
 * too short. An index is a position in a list that only gains entries, so it stays valid.
 */
#include "engine/ui/font_atlas.h"

#include "engine/core/log.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {
// Reserve doubles the height between these bounds: 1024, 2048, 4096, 8192.
constexpr int kFirstAtlasHeight = 1024;
constexpr int kMaxAtlasHeight = 8192;
// The two ranges lie back to back in UiGlyphSet::glyphs, so the two counts must add up to
// UiGlyphSet::kCount (191).
constexpr int kFirstRange = 32;  // ' ' to '~'
constexpr int kFirstCount = 95;
constexpr int kSecondRange = 160;  // no-break space to 'ÿ'
constexpr int kSecondCount = 96;
}  // namespace

// stb_truetype's info keeps a pointer into `data`, so the bytes must stay unchanged while the font
// is loaded. Moving a Font when the list grows is fine, because a moved vector keeps its buffer.
struct UiFontAtlas::Impl {
    struct Font {
        std::string name;
        FontStyle style;
        std::string path;
        std::vector<unsigned char> data;
        stbtt_fontinfo info{};
        bool loaded = false;
        bool failed = false;
    };
    std::vector<Font> fonts;
};

// Maps a codepoint to its slot: 'A' (65) is slot 33, and 233 in the second range is slot 95 + 73 =
// 168. Codepoints outside both ranges get the slot of '?', 31.
const UiGlyph& UiGlyphSet::Get(uint32_t c) const {
    if (c >= kFirstRange && c < uint32_t(kFirstRange + kFirstCount)) {
        return glyphs[c - kFirstRange];
    }
    if (c >= kSecondRange && c < uint32_t(kSecondRange + kSecondCount)) {
        return glyphs[kFirstCount + (c - kSecondRange)];
    }
    return glyphs['?' - kFirstRange];
}

UiFontAtlas::UiFontAtlas() : impl_(std::make_unique<Impl>()) {
    RegisterFont(kDefaultUiFont, FontStyle::Normal,
                 "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    RegisterFont(kDefaultUiFont, FontStyle::Bold,
                 "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
}

// Defined here because destroying the unique_ptr needs the complete Impl type.
UiFontAtlas::~UiFontAtlas() = default;

void UiFontAtlas::RegisterFont(std::string_view name, FontStyle style, std::string path) {
    for (Impl::Font& f : impl_->fonts) {
        if (f.name == name && f.style == style) {
            if (f.loaded) {
                EngineLogWarning("Font '" + f.name + "' is in use; " + path + " not taken");
                return;
            }
            // A font not loaded yet can still change its file; clearing `failed` lets LoadFont try
            // the new path.
            f.path = std::move(path);
            f.failed = false;
            return;
        }
    }
    Impl::Font f;
    f.name = std::string(name);
    f.style = style;
    f.path = std::move(path);
    impl_->fonts.push_back(std::move(f));
}

bool UiFontAtlas::LoadFont(int index) {
    Impl::Font& f = impl_->fonts[size_t(index)];
    // A file is tried once. After a failure later calls return false without reading or logging
    // again, until RegisterFont gives a new path.
    if (f.loaded || f.failed) {
        return f.loaded;
    }
    std::ifstream in(f.path, std::ios::binary);
    f.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A missing or empty file leaves no bytes to inspect, so it takes the same failure path as
    // data that is not a font.
    const int offset = f.data.empty() ? -1 : stbtt_GetFontOffsetForIndex(f.data.data(), 0);
    if (offset < 0 || stbtt_InitFont(&f.info, f.data.data(), offset) == 0) {
        EngineLogError("Font '" + f.name + "': cannot read " + f.path +
                       "; texts in it use the default font");
        f.data.clear();
        f.failed = true;
        return false;
    }
    f.loaded = true;
    return true;
}

int UiFontAtlas::FindFont(std::string_view name, FontStyle style) {
    const auto find = [this](std::string_view n, FontStyle s) {
        for (size_t i = 0; i < impl_->fonts.size(); ++i) {
            const Impl::Font& f = impl_->fonts[i];
            // LoadFont comes last in the test, so only a font that matches is read from disk; one
            // that fails to load counts as not found and the next fallback is tried.
            if (f.name == n && f.style == s && LoadFont(int(i))) {
                return int(i);
            }
        }
        return -1;
    };
    int found = find(name, style);
    if (found < 0 && style != FontStyle::Normal) {
        found = find(name, FontStyle::Normal);
    }
    if (found < 0) {
        found = find(kDefaultUiFont, style);
    }
    if (found < 0) {
        found = find(kDefaultUiFont, FontStyle::Normal);
    }
    return found;
}

const UiGlyphSet* UiFontAtlas::Glyphs(int font) {
    if (font < 0 || font >= int(impl_->fonts.size()) || !LoadFont(font)) {
        return nullptr;
    }
    for (const auto& set : sets_) {
        if (set->font == font) {
            return set.get();
        }
    }
    // The set is heap-allocated and owned by sets_, so the returned pointer stays valid when more
    // sets are added.
    auto set = std::make_unique<UiGlyphSet>();
    set->font = font;
    set->pixelSize = kSdfEmPixels;
    if (!Bake(*set)) {
        EngineLogError("Font atlas: no room for the glyphs of '" +
                       impl_->fonts[size_t(font)].name + "' in " + std::to_string(width_) +
                       " x " + std::to_string(kMaxAtlasHeight) +
                       " px; texts in that font are not drawn");
        return nullptr;
    }
    ++version_;
    sets_.push_back(std::move(set));
    return sets_.back().get();
}

void UiFontAtlas::SetTextScale(float scale) {
    // NaN and infinities give 1, not a bound; a finite 3.0 is clamped to 2.0.
    textScale_ = std::isfinite(scale) ? std::clamp(scale, kMinTextScale, kMaxTextScale) : 1.0f;
}

bool UiFontAtlas::Bake(UiGlyphSet& set) {
    Impl::Font& f = impl_->fonts[size_t(set.font)];
    const float scale = stbtt_ScaleForMappingEmToPixels(&f.info, float(kSdfEmPixels));
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&f.info, &ascent, &descent, &lineGap);
    set.ascent = float(ascent) * scale;
    set.descent = float(descent) * scale;
    set.lineGap = float(lineGap) * scale;
    // 128 at the outline, falling by 128 over kSdfPadding pixels outside it.
    constexpr float kDistanceScale = 128.0f / float(kSdfPadding);
    for (int i = 0; i < UiGlyphSet::kCount; ++i) {
        // Inverse of UiGlyphSet::Get: slot 94 is 126, slot 95 is 160 and slot 190 is 255.
        const int codepoint =
            i < kFirstCount ? kFirstRange + i : kSecondRange + (i - kFirstCount);
        UiGlyph& g = set.glyphs[i];
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&f.info, codepoint, &advance, &bearing);
        g.advance = float(advance) * scale;
        int w = 0;
        int h = 0;
        int xoff = 0;
        int yoff = 0;
        // With 8 pixels of padding the field falls by 16 per pixel: 4 pixels outside the outline
        // reads 64, and 8 pixels outside reads 0.
        unsigned char* sdf = stbtt_GetCodepointSDF(&f.info, scale, codepoint, kSdfPadding, 128,
                                                   kDistanceScale, &w, &h, &xoff, &yoff);
        if (sdf == nullptr || w <= 0 || h <= 0) {
            stbtt_FreeSDF(sdf, nullptr);
            continue;  // a blank (space): advance only
        }
        int x = 0;
        int y = 0;
        if (!Reserve(w, h, x, y)) {
            stbtt_FreeSDF(sdf, nullptr);
            return false;
        }
        // The field is tightly packed while the atlas has a stride of width_, hence the copy by
        // rows. The address is taken after Reserve, which may reallocate pixels_.
        for (int row = 0; row < h; ++row) {
            std::memcpy(&pixels_[size_t(y + row) * size_t(width_) + size_t(x)],
                        sdf + size_t(row) * size_t(w), size_t(w));
        }
        stbtt_FreeSDF(sdf, nullptr);
        g.offsetMin = {float(xoff), float(yoff)};
        g.offsetMax = {float(xoff + w), float(yoff + h)};
        g.uvMin = {float(x) / float(width_), float(y) / float(height_)};
        g.uvMax = {float(x + w) / float(width_), float(y + h) / float(height_)};
    }
    return true;
}

bool UiFontAtlas::Reserve(int w, int h, int& x, int& y) {
    constexpr int kGap = 1;  // keeps linear filtering from reading a neighbour
    if (w + kGap > width_) {
        return false;
    }
    // A glyph that does not fit in the rest of the row opens a new shelf below the tallest glyph
    // so far. At column 2010 of 2048, a width of 40 plus the gap ends at 2051 and wraps.
    if (shelfX_ + w + kGap > width_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    // The current shelf is the lowest one, so a taller glyph may still deepen it without touching
    // others.
    const int needed = shelfY_ + std::max(shelfHeight_, h + kGap);
    if (needed > height_) {
        int grown = std::max(height_, kFirstAtlasHeight);
        while (grown < needed) {
            grown *= 2;
        }
        if (grown > kMaxAtlasHeight) {
            return false;
        }
        Grow(grown);
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kGap;
    shelfHeight_ = std::max(shelfHeight_, h + kGap);
    return true;
}

void UiFontAtlas::Grow(int newHeight) {
    if (height_ > 0) {
        // Rows keep their place, so only the v coordinates shrink.
        const float k = float(height_) / float(newHeight);
        // Growing from 1024 to 2048 gives k = 0.5, so row 256 moves from v 0.25 to 0.125. The u
        // coordinates hold because the width is fixed.
        for (const auto& set : sets_) {
            for (UiGlyph& g : set->glyphs) {
                g.uvMin.y *= k;
                g.uvMax.y *= k;
            }
        }
        ++generation_;
    }
    // Pixels are stored row by row at a fixed width, so resizing leaves old rows in place; new
    // rows are 0, which reads as far outside an outline.
    pixels_.resize(size_t(width_) * size_t(newHeight), 0);
    height_ = newHeight;
}

}  // namespace engine
