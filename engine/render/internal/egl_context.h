// EglContext: a display-less GL 3.3 core (or GLES 3.0) context on EGL's surfaceless platform,
// for the offscreen backend where SDL cannot make one. It renders only into framebuffers.
#pragma once

#include <memory>
#include <string>

namespace engine::render_internal {

class EglContext {
public:
    // Desktop GL 3.3 core first, then GLES 3.0; only GLES with `glesOnly`. Null, with the
    // reason in `error`, when EGL has no surfaceless display or no such context.
    static std::unique_ptr<EglContext> Create(bool glesOnly, std::string* error);
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    bool isGles() const { return gles_; }
    const std::string& description() const { return description_; }

private:
    EglContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = false;
    std::string description_;
};

}  // namespace engine::render_internal
