// Texture: an RGBA8 image the renderer samples. Pixels are kept on the CPU (rows bottom to top,
// as GL reads them) and uploaded by the GL backend on first use and after SetPixels. Loading a
// PNG that is missing or broken logs the file and returns null; callers then use White().
// Every texture has an id, never reused, by which the UI's draw list names it (FindById).
// Where nothing draws (a headless run) PNG files may be decoded on first use of their pixels
// instead of at load: their size comes from the file's header.
#pragma once

#include "engine/render/internal/gpu_binding.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Clamp, Repeat };

class Texture {
public:
    // `rgba` holds width*height*4 bytes, top row first (as images are written).
    // Null, with an error logged, when the size does not match or is not positive.
    static std::shared_ptr<Texture> FromRgba(int width, int height, std::span<const uint8_t> rgba,
                                             std::string_view name = {});
    // Null, with the file and the reason logged, when it cannot be read.
    static std::shared_ptr<Texture> LoadPng(const std::string& path);
    // Whether LoadPng decodes at once (the default) or reads only the header and decodes when
    // the pixels are first asked for. Set by a renderer that has no device to upload to.
    static void SetDeferPngDecoding(bool defer);
    // A shared 1x1 white texture: what an unset or failed texture samples as.
    static const std::shared_ptr<Texture>& White();
    // The live texture with this id, or null (0, or a texture already destroyed). Main thread.
    static Texture* FindById(uint32_t id);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return name_; }
    uint32_t id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Bottom row first. A deferred PNG is decoded here, once (a file that no longer decodes is
    // logged and reads as white).
    std::span<const uint8_t> pixels() const;
    // Same size only, top row first; false (and nothing changed) otherwise.
    bool SetPixels(std::span<const uint8_t> rgba);

    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Repeat;

    uint64_t revision() const { return revision_; }
    render_internal::GpuBinding& gpuBinding() { return gpu_; }

private:
    Texture(int width, int height, std::string_view name);
    void CopyFlipped(std::span<const uint8_t> rgba);
    void DecodeDeferred() const;

    std::string name_;
    uint32_t id_;
    int width_;
    int height_;
    mutable std::vector<uint8_t> pixels_;
    mutable std::string deferredPng_;  // the file still to decode; empty once pixels_ hold it
    mutable std::once_flag decoded_;
    uint64_t revision_ = 1;
    render_internal::GpuBinding gpu_;
};

// Writes RGBA8 pixels (top row first) to a PNG file. False, after logging why, on failure.
bool WritePng(const std::string& path, int width, int height, std::span<const uint8_t> rgba);

}  // namespace engine
