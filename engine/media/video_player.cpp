/*
 * Plays video into a texture with one worker thread per prepared source. Worker::Run decodes into
 * a ring of four timed frames and waits while it is full; VideoPlayer::Update, on the main loop,
 * advances a clock, takes the frames that are due and wakes the worker. The ring, picture size and
 * error text are shared under one mutex, while the cancel flag is atomic so that a blocked read
 * can see it without the lock.
 */
#include "engine/media/video_player.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/url_redaction.h"
#include "engine/media/video_decoder.h"
#include "engine/render/texture.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Decodes ahead into a small ring of frames; the main loop takes them when they are due.
struct VideoPlayer::Worker {
    static constexpr int kSlots = 4;
    struct Slot {
        std::vector<uint8_t> rgba;
        double time = 0.0;
    };

    std::mutex mutex;
    std::condition_variable wake;
    std::atomic<bool> cancel{false};
    std::array<Slot, kSlots> slots;
    // `head` is the oldest ready frame and `count` how many are ready, so the next write goes to
    // (head + count) % kSlots: head 3 with count 2 writes slot 1.
    int head = 0;
    int count = 0;
    int width = 0;
    int height = 0;
    std::string error;  // set once, read by the main loop
    std::thread thread;

    Worker(std::string url, bool loop, float timeout) {
        // Started in the constructor body, when the members that Run uses already exist.
        thread =
            std::thread([this, url = std::move(url), loop, timeout] { Run(url, loop, timeout); });
    }
    ~Worker() {
        {
            // Setting the flag under the mutex keeps it from falling between the worker's check of
            // the condition and its sleep, where the wake-up would be lost and join would hang.
            std::lock_guard lock(mutex);
            cancel = true;
        }
        wake.notify_all();
        thread.join();
    }

    void Fail(std::string why) {
        std::lock_guard lock(mutex);
        error = std::move(why);
    }

    void Run(const std::string& url, bool loop, float timeout) {
        VideoDecoder decoder;
        std::string why;
        if (!decoder.Open(url, &cancel, timeout, why)) {
            Fail(why);
            return;
        }
        {
            // Published before any frame is counted, so the main loop has the size by the time it
            // sees a first frame.
            std::lock_guard lock(mutex);
            width = decoder.width();
            height = decoder.height();
        }
        std::vector<uint8_t> scratch;
        double offset = 0.0;
        double last = 0.0;
        bool anyFrame = false;
        bool framesThisPass = false;
        while (!cancel) {
            double seconds = 0.0;
            const DecodeStatus got = decoder.Next(scratch, seconds, why);
            if (cancel) {
                return;
            }
            if (got == DecodeStatus::Error) {
                Fail(why);
                return;
            }
            if (got == DecodeStatus::End) {
                if (!anyFrame) {
                    Fail("'" + RedactUrl(url) + "' holds no frame");
                    return;
                }
                if (!loop) {
                    return;
                }
                // Without this check, a source that rewinds but yields nothing would spin here
                // forever.
                if (!framesThisPass) {
                    Fail("'" + RedactUrl(url) + "' gave no frame after rewinding");
                    return;
                }
                // Keeps time growing across loops: if the last frame was at 9.96 s and a frame
                // lasts 0.04 s, the next pass starts at 10.0 s. `last` already includes earlier
                // passes.
                offset = last + decoder.frameSeconds();
                framesThisPass = false;
                if (!decoder.Rewind(why)) {
                    Fail(why);
                    return;
                }
                continue;
            }
            anyFrame = true;
            framesThisPass = true;
            last = offset + seconds;
            // Decoding runs without the lock; it is taken only to hand the frame over, so the main
            // loop does not wait for a slow source.
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return cancel || count < kSlots; });
            if (cancel) {
                return;
            }
            Slot& slot = slots[static_cast<size_t>((head + count) % kSlots)];
            slot.rgba.swap(scratch);  // both keep their buffers: no allocation once warm
            slot.time = last;
            ++count;
        }
    }
};

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

uint32_t VideoPlayer::textureId() const {
    return texture_ != nullptr ? texture_->id() : 0;
}

void VideoPlayer::Prepare() {
    Stop();
    failed_ = false;
    worker_ = std::make_unique<Worker>(url, isLooping, networkTimeoutSeconds);
}

void VideoPlayer::Play() {
    if (prepared_) {
        playing_ = true;
        return;
    }
    // A preparation already under way reads this when its first frame arrives, so playback starts
    // then.
    playOnAwake = true;
    if (worker_ == nullptr) {
        Prepare();
    }
}

void VideoPlayer::Stop() {
    // Joins the thread, which ends once its current read or wait notices the cancel flag.
    worker_.reset();
    texture_.reset();
    prepared_ = false;
    playing_ = false;
    clock_ = 0.0;
    framesShown_ = 0;
}

void VideoPlayer::OnDestroy() {
    Stop();
}

void VideoPlayer::Update() {
    if (worker_ == nullptr) {
        return;
    }
    Worker& w = *worker_;
    std::unique_lock lock(w.mutex);
    // An error is held back until the ring is empty, so frames decoded before it can still be
    // shown.
    if (!w.error.empty() && w.count == 0) {
        const std::string why = w.error;
        // The mutex belongs to the worker, so it must be released before reset destroys it; the
        // message was copied for the same reason.
        lock.unlock();
        EngineLogWarning("VideoPlayer: " + why);
        worker_.reset();
        playing_ = false;
        failed_ = true;
        return;
    }
    if (!prepared_) {
        if (w.count == 0) {
            return;
        }
        Worker::Slot& first = w.slots[static_cast<size_t>(w.head)];
        texture_ = Texture::FromRgba(w.width, w.height, first.rgba, "video");
        // The clock starts at the first frame's own time, so a stream whose first picture comes
        // late does not begin with a wait.
        clock_ = first.time;
        w.head = (w.head + 1) % Worker::kSlots;
        --w.count;
        lock.unlock();
        w.wake.notify_one();
        if (texture_ == nullptr) {
            worker_.reset();
            failed_ = true;
            return;
        }
        prepared_ = true;
        framesShown_ = 1;
        playing_ = playOnAwake;
        // Raised last, with the lock released and the state complete, so a handler may call Stop
        // or Prepare; nothing here touches the worker afterwards.
        prepareCompleted.Raise(*this);
        return;
    }
    if (!playing_) {
        return;
    }
    clock_ += Time::unscaledDeltaTime();
    // Takes every frame whose time has come and keeps the newest: at clock 1.10 with frames at
    // 1.00, 1.04, 1.08 and 1.12, it shows 1.08 and leaves 1.12 queued.
    int due = -1;
    while (w.count > 0 && w.slots[static_cast<size_t>(w.head)].time <= clock_) {
        due = w.head;  // a later due frame replaces an earlier one: it is skipped
        w.head = (w.head + 1) % Worker::kSlots;
        --w.count;
    }
    if (due >= 0) {
        // The slot already counts as free, so only the lock still held here stops the worker from
        // swapping its pixels away during the copy.
        texture_->SetPixels(w.slots[static_cast<size_t>(due)].rgba);
        ++framesShown_;
        lock.unlock();
        w.wake.notify_one();
    }
}

}  // namespace engine
