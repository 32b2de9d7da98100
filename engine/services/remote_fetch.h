// Private to engine/services: getting the remote configuration document's bytes from its URL.
// http(s) goes through libcurl (no redirects, no other protocols); "file:" URLs are read here so
// that they never leave the content or data folder. Runs on a worker thread: no logging.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

namespace engine {

struct FetchSource {
    std::string url;
    std::string contentRoot;
    std::string dataFolder;
    float timeoutSeconds = 10.0f;
    size_t maxBytes = 0;
};

struct FetchOutcome {
    bool ok = false;
    std::string body;
    std::string error;  // why it failed, for the log
};

// "file:relative" is taken from the content root and may not climb out with ".."; an absolute
// "file:///path" must resolve (links followed) inside the content or data folder.
// Returns false with `error` set when the URL is refused.
bool ResolveFileUrl(const FetchSource& source, std::string& path, std::string& error);

// Blocking; `cancel` stops a transfer in progress within about a second.
FetchOutcome FetchDocument(const FetchSource& source, const std::atomic<bool>& cancel);

}  // namespace engine
