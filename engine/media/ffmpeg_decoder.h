// FfmpegDecoder: VideoDecoder's work on FFmpeg's libraries. Built into a module of its own
// (engine_media_ffmpeg), which VideoDecoder loads on first use, so a run that shows no video
// never loads FFmpeg and the hundred libraries it brings. Private to engine/media.
#pragma once

#include "engine/media/video_backend.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace engine {

class FfmpegDecoder final : public VideoDecoderBackend {
public:
    FfmpegDecoder() = default;
    ~FfmpegDecoder() override;

    bool Open(const std::string& url, const std::atomic<bool>* cancel, float timeoutSeconds,
              std::string& error) override;
    void Close() override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    double frameSeconds() const override { return frameSeconds_; }
    DecodeStatus Next(std::vector<uint8_t>& rgba, double& seconds, std::string& error) override;
    bool Rewind(std::string& error) override;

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

}  // namespace engine
