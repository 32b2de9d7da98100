// VideoDecoder: the first video stream of a local file or a stream address, decoded frame by
// frame into RGBA8 (top row first) at a size of at most kMaxVideoSide a side. Only the file
// protocol (for "file:///" addresses) or http, https and their transports (for stream
// addresses) are opened, and only MP4/QuickTime and Matroska/WebM containers are read, so a
// file cannot make the demuxer reach another file or protocol. Blocking: use it on a worker.
// `cancel` (may be null) makes a blocking read give up within a moment. FFmpeg is loaded, as
// a module of our own, the first time a video is opened or probed (on a worker, as these are).
#pragma once

#include "engine/media/video_backend.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

inline constexpr int kMaxVideoSide = 1024;

class VideoDecoderBackend;

class VideoDecoder {
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // "file:///absolute/path" or "http(s)://…". `timeoutSeconds` bounds each network read.
    // False, saying why, also when the decoding module cannot be loaded.
    bool Open(const std::string& url, const std::atomic<bool>* cancel, float timeoutSeconds,
              std::string& error);
    void Close();

    int width() const;
    int height() const;
    double frameSeconds() const;  // one frame at the stream's rate

    // The next frame into `rgba` (resized to width*height*4) with its time in seconds from
    // the stream's start.
    DecodeStatus Next(std::vector<uint8_t>& rgba, double& seconds, std::string& error);
    // Back to the first frame (reopening a stream that cannot seek).
    bool Rewind(std::string& error);

private:
    std::unique_ptr<VideoDecoderBackend> backend_;  // null when the module did not load
};

// Whether a local file opens as a video and its first frame decodes.
bool ProbeVideoFile(const std::string& path, std::string& error);

}  // namespace engine
