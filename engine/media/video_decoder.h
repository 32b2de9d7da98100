// VideoDecoder: the first video stream of a local file or a stream address, decoded frame by
// frame into RGBA8 (top row first) at a size of at most kMaxVideoSide a side. Only the file
// protocol (for "file:///" addresses) or http, https and their transports (for stream
// addresses) are opened, and only MP4/QuickTime and Matroska/WebM containers are read, so a
// file cannot make the demuxer reach another file or protocol. Blocking: use it on a worker.
// `cancel` (may be null) makes a blocking read give up within a moment.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace engine {

inline constexpr int kMaxVideoSide = 1024;

enum class DecodeStatus { Frame, End, Error };

class VideoDecoder {
public:
    VideoDecoder() = default;
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // "file:///absolute/path" or "http(s)://…". `timeoutSeconds` bounds each network read.
    bool Open(const std::string& url, const std::atomic<bool>* cancel, float timeoutSeconds,
              std::string& error);
    void Close();

    int width() const { return width_; }
    int height() const { return height_; }
    double frameSeconds() const { return frameSeconds_; }  // one frame at the stream's rate

    // The next frame into `rgba` (resized to width*height*4) with its time in seconds from
    // the stream's start.
    DecodeStatus Next(std::vector<uint8_t>& rgba, double& seconds, std::string& error);
    // Back to the first frame (reopening a stream that cannot seek).
    bool Rewind(std::string& error);

private:
    bool OpenInput(std::string& error);
    DecodeStatus Receive(std::vector<uint8_t>& rgba, double& seconds, std::string& error);

    std::string url_;
    const std::atomic<bool>* cancel_ = nullptr;
    float timeoutSeconds_ = 10.0f;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    SwsContext* scale_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    int stream_ = -1;
    double timeBase_ = 0.0;
    int width_ = 0;
    int height_ = 0;
    double frameSeconds_ = 1.0 / 30.0;
    bool draining_ = false;
};

// Whether a local file opens as a video and its first frame decodes.
bool ProbeVideoFile(const std::string& path, std::string& error);

}  // namespace engine
