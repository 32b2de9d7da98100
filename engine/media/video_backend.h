// The interface between VideoDecoder and the module that decodes (engine_media_ffmpeg): an
// abstract decoder and the module's two entry points, looked up by name after dlopen. Both
// sides are built together, so the C++ types cross the boundary as they are. Private to
// engine/media.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class DecodeStatus { Frame, End, Error };

class VideoDecoderBackend {
public:
    virtual ~VideoDecoderBackend() = default;
    virtual bool Open(const std::string& url, const std::atomic<bool>* cancel, float timeoutSeconds,
                      std::string& error) = 0;
    virtual void Close() = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual double frameSeconds() const = 0;
    virtual DecodeStatus Next(std::vector<uint8_t>& rgba, double& seconds, std::string& error) = 0;
    virtual bool Rewind(std::string& error) = 0;
};

}  // namespace engine

// The module's entry points.
extern "C" {
using BrakkoMakeVideoDecoderFn = engine::VideoDecoderBackend* (*)();
using BrakkoProbeVideoFileFn = bool (*)(const std::string& path, std::string& error);
}
