// WebClient: GET requests and downloads for the game's web services. Each request has a time
// limit for the whole transfer and a size cap; it runs on a worker thread (libcurl: http and
// https only, no redirects) and its answer is handed back from Tick on the main loop, so a
// request never blocks a frame; so does keeping the answer as a file. A "file:///" address is
// read, and a file written, only inside the request's `allowedFolder` (the caller's own cache).
// Main thread only (the workers touch nothing else).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct WebRequest {
    std::string url;
    float timeoutSeconds = 10.0f;   // whole transfer, > 0
    size_t maxBytes = 1024 * 1024;  // larger answers are abandoned
    // Decode the body as a picture (PNG, JPEG, …) on the worker; an undecodable body fails.
    bool decodeImage = false;
    std::string allowedFolder;  // only here may a "file:///" address be read; empty: nowhere
    // When set, a successful answer is also kept as this file, on the worker: written as
    // "<saveAs>.part", checked by `verify` (when set), then renamed over the old file. It must
    // name a file directly in allowedFolder (made when missing); a file that fails `verify` is
    // deleted.
    std::string saveAs;
    std::function<bool(const std::string& path, std::string& error)> verify;
};

struct WebResponse {
    bool ok = false;
    std::string body;       // the bytes received
    std::string error;      // why it failed, for the log
    bool saved = false;     // saveAs now holds the body
    std::string saveError;  // saveAs was asked for and not written: why
    // decodeImage: RGBA8, top row first.
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Pictures larger than this on either side are refused before decoding.
inline constexpr int kMaxDecodedImageSide = 4096;

class WebClient {
public:
    using Callback = std::function<void(WebResponse&)>;
    virtual ~WebClient() = default;
    // `done` runs from a later Tick, on the main loop, exactly once (unless the client goes
    // first). Callers that may be destroyed before then check their own handle in it.
    virtual void Send(WebRequest request, Callback done) = 0;
    // Delivers finished requests. Call once a frame; allocates nothing while idle.
    virtual void Tick() = 0;
    // Requests sent and not yet delivered.
    virtual size_t pending() const = 0;
};

// The libcurl backend with `workers` threads (at least one).
class CurlWebClient final : public WebClient {
public:
    explicit CurlWebClient(int workers = 2);
    ~CurlWebClient() override;  // abandons transfers under way and waits for the workers
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    void Send(WebRequest request, Callback done) override;
    void Tick() override;
    size_t pending() const override { return pending_; }

private:
    struct Job {
        WebRequest request;
        Callback done;
        WebResponse response;
    };
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;      // waiting for a worker
    std::vector<Job> finished_;  // waiting for Tick
    std::vector<Job> delivering_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> anyFinished_{false};
    size_t pending_ = 0;
    std::vector<std::thread> threads_;
};

// Decodes a picture held in memory into RGBA8 (top row first). False, with `error` set, when
// it is not a picture stb_image reads or is larger than kMaxDecodedImageSide. Any thread.
bool DecodeImage(const std::string& bytes, int& width, int& height, std::vector<uint8_t>& rgba,
                 std::string& error);

}  // namespace engine
