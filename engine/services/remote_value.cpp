/*
 * Converts a stored value to the type a caller wants, or gives an empty optional when it does not
 * fit. Each converter tries the alternatives it accepts in turn. Number parsing uses from_chars,
 * which ignores the locale and reports where it stopped, so trailing characters can be detected.
 * The switches and the name table rely on the order of the variant's alternatives: bool, int64_t,
 * double, string.
 */
#include "engine/services/remote_value.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {
namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter: tolower is undefined for negative char values other than EOF.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

const char* RemoteValueTypeName(const RemoteValue& value) {
    static const char* const names[] = {"bool", "int", "float", "text"};
    return names[value.index()];
}

std::optional<bool> RemoteAsBool(const RemoteValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) {
        return *b;
    }
    if (const int64_t* i = std::get_if<int64_t>(&value)) {
        if (*i == 0 || *i == 1) {
            return *i == 1;
        }
        return std::nullopt;
    }
    // A real number matches none of these branches, so even 1.0 does not read as a boolean.
    if (const std::string* s = std::get_if<std::string>(&value)) {
        for (const char* t : {"true", "1", "yes", "on"}) {
            if (EqualsNoCase(*s, t)) {
                return true;
            }
        }
        for (const char* f : {"false", "0", "no", "off"}) {
            if (EqualsNoCase(*s, f)) {
                return false;
            }
        }
    }
    return std::nullopt;
}

std::optional<int32_t> RemoteAsInt(const RemoteValue& value) {
    int64_t whole = 0;
    if (const int64_t* i = std::get_if<int64_t>(&value)) {
        whole = *i;
    } else if (const double* d = std::get_if<double>(&value)) {
        // The 4e9 bound keeps the cast to int64_t defined; the exact int32 limit is checked at the
        // end. So 3e9 passes here and is refused there, while 2.5 fails at once.
        if (!std::isfinite(*d) || std::trunc(*d) != *d || std::fabs(*d) > 4e9) {
            return std::nullopt;
        }
        whole = static_cast<int64_t>(*d);
    } else if (const std::string* s = std::get_if<std::string>(&value)) {
        const char* end = s->data() + s->size();
        const auto [ptr, ec] = std::from_chars(s->data(), end, whole);
        // "12abc" stops before `end` and fails, as do " 12" and "+12", since from_chars skips
        // neither spaces nor a plus sign.
        if (s->empty() || ec != std::errc() || ptr != end) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    if (whole < std::numeric_limits<int32_t>::min() ||
        whole > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(whole);
}

std::optional<double> RemoteAsFloat(const RemoteValue& value) {
    if (const int64_t* i = std::get_if<int64_t>(&value)) {
        return static_cast<double>(*i);
    }
    if (const double* d = std::get_if<double>(&value)) {
        return std::isfinite(*d) ? std::optional<double>(*d) : std::nullopt;
    }
    if (const std::string* s = std::get_if<std::string>(&value)) {
        double d = 0.0;
        const char* end = s->data() + s->size();
        const auto [ptr, ec] = std::from_chars(s->data(), end, d);
        // from_chars accepts "inf" and "nan", hence the separate finite check.
        if (s->empty() || ec != std::errc() || ptr != end || !std::isfinite(d)) {
            return std::nullopt;
        }
        return d;
    }
    return std::nullopt;
}

std::string RemoteAsString(const RemoteValue& value) {
    switch (value.index()) {
        case 0:
            return std::get<bool>(value) ? "true" : "false";
        case 1:
            return std::to_string(std::get<int64_t>(value));
        case 2: {
            // The shortest form that reads back as the same double needs at most 24 characters, so
            // 32 are enough. 12.0 becomes "12".
            char text[32];
            const auto [ptr, ec] = std::to_chars(text, text + sizeof text, std::get<double>(value));
            return ec == std::errc() ? std::string(text, ptr) : std::string();
        }
        default:
            return std::get<std::string>(value);
    }
}

bool RemoteConvertsLike(const RemoteValue& value, const RemoteValue& like) {
    switch (like.index()) {
        case 0:
            return RemoteAsBool(value).has_value();
        // Judged by the int32 range: 5000000000 does not convert like an int default, even though
        // the variant can hold it.
        case 1:
            return RemoteAsInt(value).has_value();
        case 2:
            return RemoteAsFloat(value).has_value();
        // Every alternative has a text form.
        default:
            return true;
    }
}

}  // namespace engine
