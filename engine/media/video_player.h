// VideoPlayer: plays a video file ("file:///…") or a stream address ("http(s)://…") into a
// texture. Prepare opens and decodes on a worker thread; the main loop (Update) shows the
// decoded frames at the video's own rate on unscaled time, so a slow source never blocks a
// frame. When the first frame is ready the player is prepared: `texture()` holds it and
// prepareCompleted is raised. It loops at the end; Stop ends playback and the worker and
// forgets the texture. A source that fails to open or decode is logged once per Prepare.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Texture;

class VideoPlayer : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    std::string url;
    bool playOnAwake = true;  // play as soon as prepared
    bool isLooping = true;
    float networkTimeoutSeconds = 10.0f;  // each read of a stream, > 0

    // Raised on the main loop once the first frame of the prepared source is in texture().
    Event<VideoPlayer&> prepareCompleted;

    // Stops what played and opens `url`.
    void Prepare();
    // Plays once prepared (prepares first when nothing is under way).
    void Play();
    void Stop();

    bool isPrepared() const { return prepared_; }
    bool isPlaying() const { return playing_; }
    // Set: opening or decoding failed (the log says why); cleared by Prepare.
    bool failed() const { return failed_; }
    // Null until prepared.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    uint32_t textureId() const;
    int64_t framesShown() const { return framesShown_; }
    double time() const { return clock_; }  // seconds of video played, growing across loops

    void Update() override;
    void OnDestroy() override;

private:
    struct Worker;

    std::unique_ptr<Worker> worker_;
    std::shared_ptr<Texture> texture_;
    bool prepared_ = false;
    bool playing_ = false;
    bool failed_ = false;
    double clock_ = 0.0;
    int64_t framesShown_ = 0;
};

}  // namespace engine
