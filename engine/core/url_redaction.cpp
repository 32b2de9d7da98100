/*
 * Shortens a URL for logging by cutting credentials out of the authority, then everything from the
 * first '?' or '#'.
 */
#include "engine/core/url_redaction.h"

namespace engine {

std::string RedactUrl(std::string_view url) {
    std::string_view rest = url;
    std::string out;
    const size_t scheme = rest.find("://");
    if (scheme != std::string_view::npos) {
        out.assign(rest.substr(0, scheme + 3));
        rest.remove_prefix(scheme + 3);
        // The authority ends at the first '/', '?' or '#'; credentials end at its last '@'.
        const size_t authorityEnd = rest.find_first_of("/?#");
        const std::string_view authority = rest.substr(0, authorityEnd);
        const size_t at = authority.rfind('@');
        if (at != std::string_view::npos) {
            rest.remove_prefix(at + 1);
        }
    }
    const size_t cut = rest.find_first_of("?#");
    out.append(rest.substr(0, cut));
    if (cut != std::string_view::npos) {
        out += "?…";
    }
    return out;
}

}  // namespace engine
