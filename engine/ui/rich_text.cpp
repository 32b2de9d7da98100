/*
 * Turns a UTF-8 label into a flat list of codepoints, each with an index into a colour table, in
 * one left-to-right pass. At each '<' ParseRichText tries to read a colour tag, resolves its value
 * with ParseUiColor and keeps the open colours on a small stack. Whatever is not consumed as a tag
 * goes through DecodeUtf8, one character at a time. Both share the byte index i, which moves
 * forward on each pass even for malformed input, so the parse ends.
 */
#include "engine/ui/rich_text.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    uint32_t rgb;
};

constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter: std::tolower is undefined for negative values other than EOF, which
        // bytes from 0x80 up become where char is signed.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const int lower = std::tolower(static_cast<unsigned char>(c));
    // -1 marks a non-hex character, which ParseUiColor tests for before using the digit; 'F' gives
    // 102 - 97 + 10 = 15.
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// Decodes one UTF-8 character at text[i]; advances i. Malformed input gives '?'.
uint32_t DecodeUtf8(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    uint32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xe0) == 0xc0) {
        extra = 1;
        cp = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
        extra = 2;
        cp = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++i;
        return '?';
    }
    // The last continuation byte would be at i + extra, so that index must exist. A cut-off
    // sequence gives up only its lead byte; the bytes left are decoded on their own.
    if (i + size_t(extra) >= text.size()) {
        ++i;
        return '?';
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + size_t(k));
        if ((b & 0xc0) != 0x80) {
            // Skipping just the lead keeps a valid character that interrupts a sequence: 0xC3
            // followed by 'A' reads as '?' and then 'A'.
            ++i;
            return '?';
        }
        // Each continuation byte adds six bits: 0xC3 0xA9 starts with 0x03 and becomes (0x03 << 6)
        // | 0x29 = 0xE9.
        cp = (cp << 6) | (b & 0x3f);
    }
    i += size_t(extra) + 1;
    return cp;
}

}  // namespace

// `out` is written only on success, so a caller's colour survives a false return.
bool ParseUiColor(std::string_view value, glm::vec4& out) {
    if (!value.empty() && value[0] == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) {
            return false;
        }
        // Six digits fill three channels and leave alpha at 1; eight replace it too, so a final
        // "80" gives 128 / 255, about 0.5.
        float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        for (size_t c = 0; c < hex.size() / 2; ++c) {
            const int hi = HexDigit(hex[c * 2]);
            const int lo = HexDigit(hex[c * 2 + 1]);
            if (hi < 0 || lo < 0) {
                return false;
            }
            channels[c] = float(hi * 16 + lo) / 255.0f;
        }
        out = glm::vec4(channels[0], channels[1], channels[2], channels[3]);
        return true;
    }
    for (const NamedColor& named : kNamedColors) {
        if (EqualsIgnoreCase(value, named.name)) {
            out = glm::vec4(float((named.rgb >> 16) & 0xff) / 255.0f,
                            float((named.rgb >> 8) & 0xff) / 255.0f,
                            float(named.rgb & 0xff) / 255.0f, 1.0f);
            return true;
        }
    }
    return false;
}

void ParseRichText(std::string_view text, bool markup, RichText& out) {
    out.chars.clear();
    out.colors.clear();
    constexpr size_t kMaxDepth = 16;
    // Holds indices into out.colors. A closed colour leaves the stack but stays in the table,
    // because characters already emitted still refer to it.
    std::array<int16_t, kMaxDepth> stack{};
    size_t depth = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (markup && text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                if (tag == "/color" && depth > 0) {
                    --depth;
                    i = close + 1;
                    continue;
                }
                constexpr std::string_view kOpen = "color=";
                // The depth test keeps the push inside the array: with 16 colours open, a further
                // opening tag is ordinary text.
                if (tag.substr(0, kOpen.size()) == kOpen && depth < kMaxDepth) {
                    std::string_view value = tag.substr(kOpen.size());
                    // The length test stops a lone quote from counting as both the opening and the
                    // closing one.
                    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                        value = value.substr(1, value.size() - 2);
                    }
                    glm::vec4 color;
                    if (ParseUiColor(value, color)) {
                        out.colors.push_back(color);
                        stack[depth++] = int16_t(out.colors.size() - 1);
                        i = close + 1;
                        continue;
                    }
                }
            }
        }
        // A '<' that did not form a usable tag arrives here and is emitted alone; scanning resumes
        // at the next byte, so a real tag later in the text is still found.
        RichChar rc;
        rc.codepoint = DecodeUtf8(text, i);
        rc.color = depth > 0 ? stack[depth - 1] : int16_t(-1);
        out.chars.push_back(rc);
    }
}

}  // namespace engine
