/*
 * Runs web requests on worker threads and hands the answers back on the main loop. Send queues a
 * job, a worker in Work fetches it and, if asked, decodes and saves the body, and Tick takes the
 * finished jobs and calls their callbacks. One mutex guards queue_ and finished_; pending_ and
 * delivering_ belong to the main thread and need no lock. A job is held by one thread at a time,
 * so its contents are used unlocked.
 */
#include "engine/services/web_client.h"

#include "engine/services/remote_fetch.h"

#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {

bool DecodeImage(const std::string& bytes, int& width, int& height, std::vector<uint8_t>& rgba,
                 std::string& error) {
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(std::min<size_t>(bytes.size(), 0x7fffffff));
    int w = 0;
    int h = 0;
    int channels = 0;
    if (bytes.empty() || stbi_info_from_memory(data, size, &w, &h, &channels) == 0) {
        error = "not a picture";
        return false;
    }
    // The size is known from stbi_info before the pixels are allocated; at the limit they take
    // 4096 x 4096 x 4 bytes, 64 MiB.
    if (w <= 0 || h <= 0 || w > kMaxDecodedImageSide || h > kMaxDecodedImageSide) {
        error = "picture of " + std::to_string(w) + "x" + std::to_string(h) + " is larger than " +
                std::to_string(kMaxDecodedImageSide) + " a side";
        return false;
    }
    stbi_uc* pixels = stbi_load_from_memory(data, size, &w, &h, &channels, 4);
    if (pixels == nullptr) {
        error = std::string("picture does not decode: ") + stbi_failure_reason();
        return false;
    }
    width = w;
    height = h;
    rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return true;
}

namespace {

namespace fs = std::filesystem;

// Writes the body as request.saveAs through a ".part" file; see WebRequest.
void Save(const WebRequest& request, WebResponse& response) {
    const fs::path target = fs::path(request.saveAs).lexically_normal();
    const fs::path folder = fs::path(request.allowedFolder).lexically_normal();
    // The paths are compared as normalised text: with the folder "cache", "cache/a/../b.png"
    // passes and "cache/a/b.png" does not. The empty test must precede front(), which needs a
    // character.
    if (request.allowedFolder.empty() || target.parent_path() != folder ||
        target.filename().empty() || target.filename().string().front() == '.') {
        response.saveError =
            "'" + request.saveAs + "' is not a file of '" + request.allowedFolder + "'";
        return;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path part = target.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(response.body.data(), static_cast<std::streamsize>(response.body.size()));
        // Closing flushes the buffer, so a write that fails only then is still caught by the check
        // below.
        out.close();
        if (!out) {
            response.saveError = "cannot write '" + part.string() + "'";
            fs::remove(part, ec);
            return;
        }
    }
    std::string why;
    if (request.verify && !request.verify(part.string(), why)) {
        response.saveError = why;
        fs::remove(part, ec);
        return;
    }
    // Until this rename the old file is untouched, so the failures above leave it in place.
    fs::rename(part, target, ec);
    if (ec) {
        response.saveError = "cannot replace '" + target.string() + "': " + ec.message();
        fs::remove(part, ec);
        return;
    }
    response.saved = true;
}

}  // namespace

CurlWebClient::CurlWebClient(int workers) {
    for (int i = 0; i < std::max(1, workers); ++i) {
        threads_.emplace_back([this] { Work(); });
    }
}

CurlWebClient::~CurlWebClient() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that a worker between testing the condition and going to sleep
        // cannot miss the wake-up.
        stop_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) {
        t.join();
    }
}

void CurlWebClient::Send(WebRequest request, Callback done) {
    ++pending_;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(Job{std::move(request), std::move(done), {}});
    }
    wake_.notify_one();
}

void CurlWebClient::Tick() {
    if (!anyFinished_.load(std::memory_order_acquire)) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // Swapping lets the callbacks run without the lock, so one may call Send, which takes the
        // same mutex. The flag is cleared in the same hold, so a job finished later sets it again.
        delivering_.swap(finished_);
        anyFinished_ = false;
    }
    for (Job& job : delivering_) {
        --pending_;
        if (job.done) {
            job.done(job.response);
        }
    }
    delivering_.clear();
}

void CurlWebClient::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            // Jobs still queued at this point are dropped and their callbacks never run.
            if (stop_) {
                return;
            }
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        const WebRequest& r = job.request;
        FetchSource source{r.url, std::string(), r.allowedFolder, r.timeoutSeconds, r.maxBytes};
        const bool isFile = r.url.rfind("file:", 0) == 0;
        FetchOutcome got;
        if (isFile && r.url.rfind("file:///", 0) != 0) {
            got.error = "'" + r.url + "' is not an absolute file address";
        } else {
            got = FetchDocument(source, stop_);
        }
        WebResponse& out = job.response;
        out.ok = got.ok;
        out.error = std::move(got.error);
        out.body = std::move(got.body);
        if (out.ok && r.decodeImage) {
            out.ok = DecodeImage(out.body, out.width, out.height, out.rgba, out.error);
        }
        // A failed save sets saveError but leaves ok true, as the body itself arrived.
        if (out.ok && !r.saveAs.empty()) {
            Save(r, out);
        }
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(job));
        anyFinished_.store(true, std::memory_order_release);
    }
}

}  // namespace engine
