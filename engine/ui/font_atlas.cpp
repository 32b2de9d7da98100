#include "engine/ui/font_atlas.h"

#include "engine/core/log.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {
constexpr int kMaxAtlasSize = 4096;
constexpr int kFirstRange = 32;  // ' ' to '~'
constexpr int kFirstCount = 95;
constexpr int kSecondRange = 160;  // no-break space to 'ÿ'
constexpr int kSecondCount = 96;
}  // namespace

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
    stbtt_pack_context pack{};
    bool packing = false;
};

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

UiFontAtlas::~UiFontAtlas() {
    if (impl_->packing) {
        stbtt_PackEnd(&impl_->pack);
    }
}

void UiFontAtlas::RegisterFont(std::string_view name, FontStyle style, std::string path) {
    for (Impl::Font& f : impl_->fonts) {
        if (f.name == name && f.style == style) {
            if (f.loaded) {
                EngineLogWarning("Font '" + f.name + "' is in use; " + path + " not taken");
                return;
            }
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
    if (f.loaded || f.failed) {
        return f.loaded;
    }
    std::ifstream in(f.path, std::ios::binary);
    f.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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

const UiGlyphSet* UiFontAtlas::Glyphs(int font, int pixelSize) {
    if (font < 0 || font >= int(impl_->fonts.size()) || !LoadFont(font)) {
        return nullptr;
    }
    pixelSize = std::clamp(pixelSize, 1, 256);
    for (const auto& set : sets_) {
        if (set->font == font && set->pixelSize == pixelSize) {
            return set.get();
        }
    }
    auto set = std::make_unique<UiGlyphSet>();
    set->font = font;
    set->pixelSize = pixelSize;
    if (!impl_->packing) {
        pixels_.assign(size_t(size_) * size_t(size_), 0);
        stbtt_PackBegin(&impl_->pack, pixels_.data(), size_, size_, 0, 1, nullptr);
        impl_->packing = true;
    }
    if (!Bake(*set)) {
        // Bake again from scratch in a bigger bitmap, the new set included.
        sets_.push_back(std::move(set));
        bool baked = false;
        for (int size = size_ * 2; size <= kMaxAtlasSize && !baked; size *= 2) {
            baked = RebakeAll(size);
        }
        if (!baked) {
            EngineLogError("Font atlas: no room for " + std::to_string(pixelSize) +
                           " px glyphs in " + std::to_string(kMaxAtlasSize) +
                           " px; texts of that size are not drawn");
            sets_.pop_back();
            RebakeAll(size_);
            return nullptr;
        }
        return sets_.back().get();
    }
    ++version_;
    sets_.push_back(std::move(set));
    return sets_.back().get();
}

bool UiFontAtlas::Bake(UiGlyphSet& set) {
    Impl::Font& f = impl_->fonts[size_t(set.font)];
    stbtt_packedchar chars[UiGlyphSet::kCount];
    stbtt_pack_range ranges[2] = {};
    ranges[0].font_size = STBTT_POINT_SIZE(float(set.pixelSize));
    ranges[0].first_unicode_codepoint_in_range = kFirstRange;
    ranges[0].num_chars = kFirstCount;
    ranges[0].chardata_for_range = chars;
    ranges[1].font_size = ranges[0].font_size;
    ranges[1].first_unicode_codepoint_in_range = kSecondRange;
    ranges[1].num_chars = kSecondCount;
    ranges[1].chardata_for_range = chars + kFirstCount;
    if (stbtt_PackFontRanges(&impl_->pack, f.data.data(), 0, ranges, 2) == 0) {
        return false;
    }
    const float scale = stbtt_ScaleForMappingEmToPixels(&f.info, float(set.pixelSize));
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&f.info, &ascent, &descent, &lineGap);
    set.ascent = float(ascent) * scale;
    set.descent = float(descent) * scale;
    set.lineGap = float(lineGap) * scale;
    const float inv = 1.0f / float(size_);
    for (int i = 0; i < UiGlyphSet::kCount; ++i) {
        const stbtt_packedchar& c = chars[i];
        UiGlyph& g = set.glyphs[i];
        g.offsetMin = {c.xoff, c.yoff};
        g.offsetMax = {c.xoff2, c.yoff2};
        g.uvMin = glm::vec2(c.x0, c.y0) * inv;
        g.uvMax = glm::vec2(c.x1, c.y1) * inv;
        g.advance = c.xadvance;
    }
    return true;
}

bool UiFontAtlas::RebakeAll(int newSize) {
    if (impl_->packing) {
        stbtt_PackEnd(&impl_->pack);
    }
    size_ = newSize;
    pixels_.assign(size_t(size_) * size_t(size_), 0);
    stbtt_PackBegin(&impl_->pack, pixels_.data(), size_, size_, 0, 1, nullptr);
    impl_->packing = true;
    ++version_;
    ++generation_;
    for (const auto& set : sets_) {
        if (!Bake(*set)) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
