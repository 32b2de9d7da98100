// Log-safe URLs: a URL may carry a user name, a password or tokens in its query. What the log
// shows keeps the scheme, host, port and path, and drops the rest.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// "https://user:pw@host:8080/p?token=1#x" -> "https://host:8080/p?…"; text that is not a URL
// with "://" keeps only what comes before any '?' or '#'.
std::string RedactUrl(std::string_view url);

}  // namespace engine
