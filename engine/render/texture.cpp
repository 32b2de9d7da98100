/*
 * Holds RGBA images in memory, bottom row first, and reads and writes PNG files whose rows run
 * from the top. Each texture takes a unique id and enters a locked table on construction, leaving
 * it on destruction, so FindById sees only living ones. In deferred mode LoadPng reads just the
 * size, and the first call to pixels() decodes the file. SetPixels replaces the contents without
 * needing that decode.
 */
#include "engine/render/texture.h"

#include "engine/core/log.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace engine {

namespace {
// Counting starts at 1 and is atomic, so textures made on different threads get different ids.
std::atomic<uint32_t> g_nextTextureId{1};
std::atomic<bool> g_deferPngDecoding{false};

// Live textures by id. Loaders may make textures off the main thread, hence the lock.
struct TextureTable {
    std::mutex mutex;
    std::unordered_map<uint32_t, Texture*> byId;
};
TextureTable& Table() {
    static TextureTable table;
    return table;
}
}  // namespace

Texture::Texture(int width, int height, std::string_view name)
    : name_(name), id_(g_nextTextureId++), width_(width), height_(height) {
    pixels_.resize(size_t(width) * size_t(height) * 4);
    TextureTable& t = Table();
    const std::lock_guard lock(t.mutex);
    t.byId.emplace(id_, this);
}

Texture::~Texture() {
    render_internal::ReleaseTextureBinding(gpu_);
    TextureTable& t = Table();
    const std::lock_guard lock(t.mutex);
    t.byId.erase(id_);
}

Texture* Texture::FindById(uint32_t id) {
    // The lock covers the lookup only; the returned pointer does not keep the texture alive.
    TextureTable& t = Table();
    const std::lock_guard lock(t.mutex);
    const auto it = t.byId.find(id);
    return it == t.byId.end() ? nullptr : it->second;
}

std::shared_ptr<Texture> Texture::FromRgba(int width, int height, std::span<const uint8_t> rgba,
                                           std::string_view name) {
    // The sign checks come first, as a negative size cast to size_t would turn into a huge number.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        EngineLogError("texture '" + std::string(name) + "': " + std::to_string(rgba.size()) +
                       " bytes do not make a " + std::to_string(width) + "x" +
                       std::to_string(height) + " RGBA image; not created");
        return nullptr;
    }
    std::shared_ptr<Texture> t(new Texture(width, height, name));
    t->CopyFlipped(rgba);
    return t;
}

void Texture::SetDeferPngDecoding(bool defer) {
    g_deferPngDecoding = defer;
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path) {
    int w = 0;
    int h = 0;
    int channels = 0;
    // The deferred path still opens the file, so a missing or unreadable PNG is reported at load
    // time and not at first use.
    if (g_deferPngDecoding) {
        if (stbi_info(path.c_str(), &w, &h, &channels) == 0 || w <= 0 || h <= 0) {
            EngineLogError("texture file '" + path + "': " + stbi_failure_reason() +
                           "; using white instead");
            return nullptr;
        }
        // Constructed as 0x0 so that no pixel memory is allocated; the real size is filled in
        // afterwards. A non-empty deferredPng_ marks the texture as not decoded yet.
        std::shared_ptr<Texture> t(new Texture(0, 0, path));
        t->width_ = w;
        t->height_ = h;
        t->deferredPng_ = path;
        return t;
    }
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (data == nullptr) {
        EngineLogError("texture file '" + path + "': " + stbi_failure_reason() +
                       "; using white instead");
        return nullptr;
    }
    // stb_image was asked for 4 channels, so the buffer has 4 bytes per pixel even when the file
    // has 3. FromRgba copies it, which lets it be freed straight after.
    auto t = FromRgba(w, h, std::span<const uint8_t>(data, size_t(w) * size_t(h) * 4), path);
    stbi_image_free(data);
    return t;
}

std::span<const uint8_t> Texture::pixels() const {
    if (!deferredPng_.empty()) {
        std::call_once(decoded_, [this] { DecodeDeferred(); });
    }
    return pixels_;
}

void Texture::DecodeDeferred() const {
    const size_t row = size_t(width_) * 4;
    // Starts as opaque white at the size already reported, so a file that has vanished or changed
    // size still yields a buffer that fits width_ and height_.
    pixels_.assign(row * size_t(height_), 255);
    int w = 0;
    int h = 0;
    int channels = 0;
    stbi_uc* data = stbi_load(deferredPng_.c_str(), &w, &h, &channels, 4);
    if (data == nullptr || w != width_ || h != height_) {
        EngineLogError("texture file '" + deferredPng_ + "': " +
                       (data == nullptr ? std::string(stbi_failure_reason())
                                        : "its size changed since it was loaded") +
                       "; drawn white");
    } else {
        for (int y = 0; y < height_; ++y) {
            // Flips the rows: with a height of 3, file row 0 lands in row 2, row 1 stays and row 2
            // lands in row 0.
            std::memcpy(pixels_.data() + size_t(height_ - 1 - y) * row, data + size_t(y) * row,
                        row);
        }
    }
    stbi_image_free(data);
    // Cleared on failure too, so the file is not tried again.
    deferredPng_.clear();
}

// Made on first use and shared by all callers; the static pointer keeps it alive until the program
// ends.
const std::shared_ptr<Texture>& Texture::White() {
    static const uint8_t white[4] = {255, 255, 255, 255};
    static const std::shared_ptr<Texture> texture = FromRgba(1, 1, white, "White");
    return texture;
}

bool Texture::SetPixels(std::span<const uint8_t> rgba) {
    if (!deferredPng_.empty()) {
        // Uses up the same once flag as pixels(), so a later read cannot decode the file over the
        // new contents. The buffer was empty until now and has to get its full size before the
        // comparison below.
        std::call_once(decoded_, [this] {
            pixels_.resize(size_t(width_) * size_t(height_) * 4);
            deferredPng_.clear();
        });
    }
    if (rgba.size() != pixels_.size()) {
        EngineLogError("texture '" + name_ + "': SetPixels with " + std::to_string(rgba.size()) +
                       " bytes for a " + std::to_string(width_) + "x" + std::to_string(height_) +
                       " image; unchanged");
        return false;
    }
    CopyFlipped(rgba);
    return true;
}

// Expects the caller to have checked that rgba holds width_ * height_ * 4 bytes. Sprite's texture
// coordinates rely on this flip, as they count v from the bottom.
void Texture::CopyFlipped(std::span<const uint8_t> rgba) {
    const size_t row = size_t(width_) * 4;
    for (int y = 0; y < height_; ++y) {
        std::memcpy(pixels_.data() + size_t(height_ - 1 - y) * row, rgba.data() + size_t(y) * row,
                    row);
    }
    ++revision_;
}

bool WritePng(const std::string& path, int width, int height, std::span<const uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        EngineLogError("PNG '" + path + "': pixel buffer does not match " + std::to_string(width) +
                       "x" + std::to_string(height) + "; not written");
        return false;
    }
    // The last argument is the row stride in bytes: rows are tightly packed, top row first, as the
    // render system's image captures deliver them. A return of 0 means failure.
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        EngineLogError("PNG '" + path + "': could not be written");
        return false;
    }
    return true;
}

}  // namespace engine
