/*
 * Filters web addresses before they reach the installed opener. OpenUrl checks the text first and
 * the backend second, so a bad address is reported as Refused even when no opener is installed.
 */
#include "engine/platform/url_opener.h"

#include "engine/core/log.h"

#include <cctype>

namespace engine {
namespace {

UrlOpener* g_opener = nullptr;

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    for (const char c : url) {
        // The cast keeps bytes from 0x80 up from turning negative where char is signed; they would
        // otherwise compare as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) {
            return false;
        }
    }
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    // A host: at least one character before the path, query or fragment starts.
    return rest < url.size() && url[rest] != '/' && url[rest] != '?' && url[rest] != '#';
}

UrlOpenStatus OpenUrl(std::string_view url) {
    const std::string text(url);
    if (!IsOpenableUrl(url)) {
        EngineLogWarning("OpenUrl: '" + text + "' is not an http or https address; refused");
        return UrlOpenStatus::Refused;
    }
    if (g_opener == nullptr) {
        EngineLogWarning("OpenUrl: no URL opener is installed; '" + text + "' was not opened");
        return UrlOpenStatus::Failed;
    }
    return g_opener->Open(text);
}

void SetUrlOpener(UrlOpener* opener) {
    g_opener = opener;
}

}  // namespace engine
