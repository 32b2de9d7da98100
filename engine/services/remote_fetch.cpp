/*
 * Turns a URL into bytes in memory, choosing between a local file read and a blocking libcurl GET
 * by the URL's scheme. File URLs pass through path resolution first, so the reader sees a
 * canonical path that lies in one of two root folders. HTTP transfers share a small state struct
 * with two libcurl callbacks, which enforce the size limit and watch the cancel flag. Both routes
 * report failure through the outcome's error text with an empty body.
 */
#include "engine/services/remote_fetch.h"

#include <curl/curl.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// Both paths canonical; `path` is `root` or below it.
bool IsInside(const fs::path& path, const fs::path& root) {
    // Compares whole path components, not characters, so "/data/game2" is not inside "/data/game".
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty()) {
            continue;  // a trailing separator
        }
        if (p == path.end() || *p != *r) {
            return false;
        }
    }
    return true;
}

// False for an empty root or one that does not exist; the caller then leaves that folder out of
// its checks.
bool CanonicalRoot(const std::string& root, fs::path& out) {
    if (root.empty()) {
        return false;
    }
    std::error_code ec;
    out = fs::canonical(root, ec);
    return !ec;
}

FetchOutcome ReadFile(const FetchSource& source) {
    FetchOutcome outcome;
    std::string path;
    if (!ResolveFileUrl(source, path, outcome.error)) {
        return outcome;
    }
    std::error_code ec;
    // Fails for a missing file too, which path resolution lets through.
    const auto size = fs::file_size(path, ec);
    if (ec) {
        outcome.error = "cannot read '" + path + "': " + ec.message();
        return outcome;
    }
    // A file of exactly `maxBytes` passes, matching the limit in OnData.
    if (size > source.maxBytes) {
        outcome.error =
            "'" + path + "' is larger than " + std::to_string(source.maxBytes) + " bytes";
        return outcome;
    }
    std::ifstream in(path, std::ios::binary);
    outcome.body.resize(static_cast<size_t>(size));
    if (!in.read(outcome.body.data(), static_cast<std::streamsize>(size))) {
        outcome.body.clear();
        outcome.error = "cannot read '" + path + "'";
        return outcome;
    }
    outcome.ok = true;
    return outcome;
}

struct Transfer {
    std::string* body;
    size_t maxBytes;
    bool tooLarge = false;
    const std::atomic<bool>* cancel;
};

// libcurl may call this many times per answer. Returning fewer bytes than were offered makes it
// stop with a write error, and `tooLarge` records the real cause for GetHttp.
size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->body->size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->body->append(data, n);
    return n;
}

// A nonzero result makes libcurl abort the transfer.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->cancel->load() ? 1 : 0;
}

FetchOutcome GetHttp(const FetchSource& source, const std::atomic<bool>& cancel) {
    // Fetches may start on several threads, so libcurl's process-wide setup runs exactly once.
    static std::once_flag globalInit;
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    FetchOutcome outcome;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        outcome.error = "libcurl could not start a transfer";
        return outcome;
    }
    // libcurl keeps raw pointers to this struct and to `errorText`, so both must live until the
    // handle is cleaned up.
    Transfer transfer{&outcome.body, source.maxBytes, false, &cancel};
    char errorText[CURL_ERROR_SIZE] = {};
    // 10 seconds gives 10000 ms. A result of 0 would mean no overall time limit to libcurl.
    const long timeoutMs = static_cast<long>(source.timeoutSeconds * 1000.0f);
    curl_easy_setopt(curl, CURLOPT_URL, source.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // a worker thread may not take SIGALRM
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // libcurl calls the progress function only with this switched off; without it `cancel` would
    // have no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    // Checked before `code`, since an oversized answer also ends in a libcurl error whose text
    // would hide the reason.
    if (transfer.tooLarge) {
        outcome.error = "the answer is larger than " + std::to_string(source.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        outcome.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
    } else if (status != 200) {
        outcome.error = "the server answered HTTP " + std::to_string(status);
    } else {
        outcome.ok = true;
        return outcome;
    }
    // Drops a partial answer or the server's error page, so a failed outcome carries no body.
    outcome.body.clear();
    return outcome;
}

}  // namespace

bool ResolveFileUrl(const FetchSource& source, std::string& path, std::string& error) {
    // The URL must already start with "file:", as FetchDocument checks; substr throws on a URL
    // shorter than five characters.
    const std::string rest = source.url.substr(5);  // after "file:"
    fs::path contentRoot;
    fs::path dataRoot;
    const bool haveContent = CanonicalRoot(source.contentRoot, contentRoot);
    const bool haveData = CanonicalRoot(source.dataFolder, dataRoot);
    fs::path candidate;
    if (StartsWith(rest, "///") || (StartsWith(rest, "/") && !StartsWith(rest, "//"))) {
        const size_t first = rest.find_first_not_of('/');
        if (first == std::string::npos) {
            error = "'" + source.url + "' names no file";
            return false;
        }
        candidate = fs::path("/" + rest.substr(first));
    } else if (StartsWith(rest, "//")) {
        error = "file URLs with a host are refused: '" + source.url + "'";
        return false;
    } else {
        const fs::path relative(rest);
        for (const auto& part : relative) {
            if (part == "..") {
                error = "'" + source.url + "' climbs out of the content folder";
                return false;
            }
        }
        if (rest.empty() || !haveContent) {
            error = "'" + source.url + "' names no file in the content folder";
            return false;
        }
        candidate = contentRoot / relative;
    }
    std::error_code ec;
    // Follows links before the folder check, so a link inside the content folder that points
    // elsewhere is refused. The file itself need not exist yet.
    const fs::path resolved = fs::weakly_canonical(candidate, ec);
    if (ec || !((haveContent && IsInside(resolved, contentRoot)) ||
                (haveData && IsInside(resolved, dataRoot)))) {
        error = "'" + source.url + "' is outside the content and data folders";
        return false;
    }
    path = resolved.string();
    return true;
}

FetchOutcome FetchDocument(const FetchSource& source, const std::atomic<bool>& cancel) {
    // The scheme match is case-sensitive, and `cancel` has no effect on file reads.
    if (StartsWith(source.url, "file:")) {
        return ReadFile(source);
    }
    if (StartsWith(source.url, "http://") || StartsWith(source.url, "https://")) {
        return GetHttp(source, cancel);
    }
    FetchOutcome outcome;
    outcome.error = source.url.empty() ? "no remote configuration URL is set"
                                       : "'" + source.url + "' is neither a file nor an http URL";
    return outcome;
}

}  // namespace engine
