// UrlOpener: hands a web address to the platform (the browser, or the store app for a store
// link). Only http and https addresses with a host are passed on; anything else is refused and
// logged, so content can never make us launch a file or a program. Until a backend is installed
// nothing opens (headless runs and tests never launch a browser). Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class UrlOpenStatus {
    Opened,   // handed to the backend, which accepted it
    Refused,  // not an http/https address with a host (logged)
    Failed,   // the backend could not open it, or none is installed (logged)
};

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // `url` has already passed IsOpenableUrl.
    virtual UrlOpenStatus Open(const std::string& url) = 0;
};

// Desktop backend: SDL_OpenURL (SDL 2.0.14 and later); on an older SDL it logs and fails.
class SdlUrlOpener : public UrlOpener {
public:
    UrlOpenStatus Open(const std::string& url) override;
};

// Keeps every address instead of opening it: for tests and record-only runs.
class RecordingUrlOpener : public UrlOpener {
public:
    UrlOpenStatus Open(const std::string& url) override {
        opened.push_back(url);
        return UrlOpenStatus::Opened;
    }
    std::vector<std::string> opened;
};

// "http://" or "https://" (any case) followed by a host, and no white space or control
// character anywhere.
bool IsOpenableUrl(std::string_view url);

// Checks `url`, then hands it to the installed backend.
UrlOpenStatus OpenUrl(std::string_view url);

// Not owned; null (the start) makes OpenUrl fail, logged. Clear it before it is destroyed.
void SetUrlOpener(UrlOpener* opener);

}  // namespace engine
