#include "engine/core/json_text.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

// How many bytes at the start of `s` (which starts at a byte of 0x80 or more) form one UTF-8
// sequence, and whether it is complete and valid. A bad sequence is as long as its longest
// valid beginning (at least one byte), which becomes one replacement character.
struct Utf8Sequence {
    size_t length;
    bool valid;
};
Utf8Sequence ReadUtf8Sequence(std::string_view s) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    unsigned char low = 0x80;  // the range the second byte must fall in
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
    } else {
        return {1, false};
    }
    size_t read = 1;
    for (; read < length && read < s.size(); ++read) {
        const unsigned char b = byte(read);
        if (read == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) {
            break;
        }
    }
    return {read, read == length};
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    while (!text.empty()) {
        const unsigned char c = static_cast<unsigned char>(text[0]);
        if (c >= 0x80) {
            const Utf8Sequence sequence = ReadUtf8Sequence(text);
            if (sequence.valid) {
                out.append(text.data(), sequence.length);
            } else {
                out += "\xEF\xBF\xBD";
            }
            text.remove_prefix(sequence.length);
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
                    out.append(escaped, sizeof escaped);
                } else {
                    out += static_cast<char>(c);
                }
        }
        text.remove_prefix(1);
    }
    out += '"';
}

void AppendJsonNumber(std::string& out, int64_t value) {
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, end);
}

void AppendJsonNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char text[40];
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    const std::string_view written(text, size_t(end - text));
    out += written;
    if (written.find_first_of(".e") == std::string_view::npos) {
        out += ".0";
    }
}

}  // namespace engine
