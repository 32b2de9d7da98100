/*
 * Turns the registered cameras, renderers, lights and particle systems into frames on a window, an
 * offscreen target or no device. Create starts the backend, components register and unregister
 * themselves, and Render sorts the cameras, has BuildFrame fill frame_, attaches the UI list and
 * hands the result to the device. The two image captures run through the same frame_ and stats_,
 * so they put the statistics and the cameras' target sizes back afterwards. A null device_ marks
 * the headless backend for the drawing paths.
 */
#include "engine/render/render_system.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/internal/egl_context.h"
#include "engine/render/internal/frame_data.h"
#include "engine/render/internal/gl_device.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"

#include <algorithm>

namespace engine {

using render_internal::GlDevice;

namespace {

// Swap-remove lists: each member keeps its index, so leaving is O(1) and allocates nothing.
template <class T>
void AddTo(std::vector<T*>& list, T& item, int& index) {
    // A negative index means "not in the list", so registering twice neither adds a second entry
    // nor moves the first.
    if (index >= 0) {
        return;
    }
    index = int(list.size());
    list.push_back(&item);
}

// Fills the gap with the last element and tells that element its new slot. Removing A (0) from [A,
// B, C] gives [C, B], with C's index now 0 and A's -1. The order of the list therefore changes on
// removal.
template <class T, class IndexOf>
void RemoveFrom(std::vector<T*>& list, int& index, IndexOf indexOf) {
    if (index < 0) {
        return;
    }
    const auto i = size_t(index);
    list[i] = list.back();
    indexOf(*list[i]) = index;
    list.pop_back();
    // Must come last: when the item is itself the last element, the indexOf line has just written
    // the old slot into this same field.
    index = -1;
}

}  // namespace

RenderSystem::RenderSystem(const RenderSystemDef& def)
    : def_(def), frame_(std::make_unique<render_internal::FrameData>()) {}

// Defined here because the header only forward declares the types held by the unique_ptrs, and
// deleting them needs the full definitions.
RenderSystem::~RenderSystem() {
    device_.reset();  // while its context is still current
    egl_.reset();
    window_.reset();
}

std::unique_ptr<RenderSystem> RenderSystem::Create(const RenderSystemDef& def, std::string* error) {
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<RenderSystem> system(new RenderSystem(def));
    // Nothing is uploaded without a device: image files need only their size until drawn.
    Texture::SetDeferPngDecoding(def.backend == RenderBackend::Headless);
    if (def.backend == RenderBackend::Headless) {
        return system;
    }
    // On failure the local unique_ptr destroys whatever StartGl had already made, such as a window
    // without a device.
    if (!system->StartGl(error)) {
        return nullptr;
    }
    return system;
}

// The Window backend tries a window and nothing else. Offscreen depends on offscreenContext: Sdl
// tries only the hidden window, Egl and EglGles only EGL, and Auto the window first and then EGL.
// Each failed attempt leaves its reason in `why`, so when Auto finds neither, the error names
// both, separated by "; ".
bool RenderSystem::StartGl(std::string* error) {
    std::string why;
    bool gles = false;
    const bool eglOnly = def_.offscreenContext == OffscreenContext::Egl ||
                         def_.offscreenContext == OffscreenContext::EglGles;
    if (def_.backend == RenderBackend::Window || !eglOnly) {
        // A copy, so def_.window keeps the caller's values while the hidden window takes the
        // offscreen size.
        WindowDef wd = def_.window;
        if (def_.backend == RenderBackend::Offscreen) {
            wd.hidden = true;
            wd.fullscreen = false;
            wd.width = def_.width;
            wd.height = def_.height;
        }
        window_ = Window::Create(wd, &why);
        if (window_) {
            gles = window_->isGles();
            contextDescription_ = window_->contextDescription();
        }
    }
    if (!window_ && def_.backend == RenderBackend::Offscreen &&
        def_.offscreenContext != OffscreenContext::Sdl) {
        std::string eglWhy;
        egl_ = render_internal::EglContext::Create(
            def_.offscreenContext == OffscreenContext::EglGles, &eglWhy);
        if (egl_) {
            gles = egl_->isGles();
            contextDescription_ = egl_->description();
        } else {
            why += (why.empty() ? "" : "; ") + eglWhy;
        }
    }
    if (!window_ && !egl_) {
        if (error != nullptr) {
            *error = "no GL context: " + why;
        }
        return false;
    }
    device_ = GlDevice::Create(gles, def_.shadowMapSize, &why);
    if (!device_) {
        if (error != nullptr) {
            *error = "GL device: " + why;
        }
        return false;
    }
    EngineLogInfo("render: " + contextDescription_);
    return true;
}

RenderSystem* RenderSystem::Find() {
    return World::HasCurrent() ? World::Current().GetSystem<RenderSystem>() : nullptr;
}

// The window is asked on each call, so a resize shows up in the next frame without anyone calling
// SetTargetSize.
glm::ivec2 RenderSystem::targetSize() const {
    if (def_.backend == RenderBackend::Window && window_) {
        return window_->drawableSize();
    }
    return {def_.width, def_.height};
}

// Sizes below 1 become 1: 640x0 is stored as 640x1, and ReadPixels then expects 640 * 1 * 4 = 2560
// bytes.
void RenderSystem::SetTargetSize(int width, int height) {
    def_.width = std::max(width, 1);
    def_.height = std::max(height, 1);
}

// Returns the first tagged camera in registry order. RemoveFrom reorders that list, so with
// several tagged cameras the one chosen can change when another camera is disabled.
Camera* RenderSystem::mainCamera() const {
    for (Camera* c : cameras_) {
        if (c->gameObject().tag() == "MainCamera") {
            return c;
        }
    }
    return nullptr;
}

void RenderSystem::SortCameras() {
    // Sorts a copy because each camera's registryIndex_ names its slot in cameras_; reordering
    // cameras_ itself would make Unregister remove the wrong entry.
    sortedCameras_.assign(cameras_.begin(), cameras_.end());
    // Insertion sort: stable, in place (std::stable_sort may allocate), and there are few.
    for (size_t i = 1; i < sortedCameras_.size(); ++i) {
        // The strict comparison keeps cameras of equal depth in registry order. Depths 2, 0, 1
        // become 0, 2, 1 and then 0, 1, 2.
        for (size_t j = i; j > 0 && sortedCameras_[j]->depth < sortedCameras_[j - 1]->depth; --j) {
            std::swap(sortedCameras_[j], sortedCameras_[j - 1]);
        }
    }
}

void RenderSystem::Render() {
    const glm::ivec2 size = targetSize();
    if (!device_ && !def_.headlessStatistics) {
        // Nothing would draw the frame: only keep what game code reads (the main camera's
        // screen size for its projections).
        if (Camera* reference = mainCamera()) {
            reference->SetTargetSize(size.x, size.y);
        } else if (!cameras_.empty()) {
            // Without a tagged camera the first registered one stands in.
            cameras_.front()->SetTargetSize(size.x, size.y);
        }
        return;
    }
    SortCameras();
    BuildFrame(sortedCameras_, size.x, size.y);
    frame_->ui = ui_;
    // Reached without a device only when headlessStatistics is set: the frame was built for its
    // figures and there is nothing to execute it.
    if (!device_) {
        return;
    }
    const auto target = def_.backend == RenderBackend::Window ? GlDevice::Target::Default
                                                              : GlDevice::Target::Offscreen;
    stats_.uiDrawCalls = device_->Execute(*frame_, target, size.x, size.y);
    // The UI count is known only after Execute, so it is added here: 40 scene draws and 3 UI draws
    // are reported as 43 in drawCalls and 3 in uiDrawCalls.
    stats_.drawCalls += stats_.uiDrawCalls;
    if (def_.backend == RenderBackend::Window) {
        // window_ cannot be null here, since StartGl fails for this backend when no window could
        // be made.
        window_->Present();
    }
}

bool RenderSystem::ReadPixels(std::span<uint8_t> out) const {
    // The buffer must match exactly: 640x480 needs 1,228,800 bytes. The factors are widened to
    // size_t before multiplying so that large targets do not overflow int.
    if (def_.backend != RenderBackend::Offscreen || !device_ ||
        out.size() != size_t(def_.width) * size_t(def_.height) * 4) {
        return false;
    }
    return device_->ReadPixels(GlDevice::Target::Offscreen, def_.width, def_.height, out);
}

bool RenderSystem::RenderCameraToImage(Camera& camera, int width, int height,
                                       std::vector<uint8_t>& out) {
    if (!device_ || width <= 0 || height <= 0) {
        return false;
    }
    // A one-element array serves as the camera span, so the capture leaves sortedCameras_ alone.
    Camera* one[1] = {&camera};
    const RenderStats frameStats = stats_;  // a capture is not a frame: keep the frame's figures
    BuildFrame(one, width, height);
    frame_->ui = ui_;
    device_->Execute(*frame_, GlDevice::Target::Image, width, height);
    // `out` has the image's size even if the read then fails, so callers must go by the return
    // value.
    out.resize(size_t(width) * size_t(height) * 4);
    const bool ok = device_->ReadPixels(GlDevice::Target::Image, width, height, out);
    // Gives the camera its normal target size back, so that projections made between frames do not
    // use the capture's dimensions.
    camera.SetTargetSize(targetSize().x, targetSize().y);
    stats_ = frameStats;
    return ok;
}

bool RenderSystem::RenderFrameToImage(int width, int height, std::vector<uint8_t>& out) {
    if (!device_ || width <= 0 || height <= 0) {
        return false;
    }
    const RenderStats frameStats = stats_;  // a capture is not a frame: keep the frame's figures
    // Sorted afresh, because cameras may have been enabled, disabled or given another depth since
    // the last Render, and sortedCameras_ would still hold the old pointers.
    SortCameras();
    BuildFrame(sortedCameras_, width, height);
    frame_->ui = ui_;
    device_->Execute(*frame_, GlDevice::Target::Image, width, height);
    out.resize(size_t(width) * size_t(height) * 4);
    const bool ok = device_->ReadPixels(GlDevice::Target::Image, width, height, out);
    for (Camera* camera : sortedCameras_) {
        camera->SetTargetSize(targetSize().x, targetSize().y);
    }
    stats_ = frameStats;
    return ok;
}

// The lists hold plain pointers and own nothing, so a component must be unregistered before it is
// destroyed. The four pairs below differ only in the list they use.
void RenderSystem::Register(Camera& c) {
    AddTo(cameras_, c, c.registryIndex_);
}
void RenderSystem::Unregister(Camera& c) {
    RemoveFrom(cameras_, c.registryIndex_, [](Camera& o) -> int& { return o.registryIndex_; });
}
void RenderSystem::Register(MeshRenderer& r) {
    AddTo(renderers_, r, r.registryIndex_);
}
void RenderSystem::Unregister(MeshRenderer& r) {
    RemoveFrom(renderers_, r.registryIndex_,
               [](MeshRenderer& o) -> int& { return o.registryIndex_; });
}
void RenderSystem::Register(Light& l) {
    AddTo(lights_, l, l.registryIndex_);
}
void RenderSystem::Unregister(Light& l) {
    RemoveFrom(lights_, l.registryIndex_, [](Light& o) -> int& { return o.registryIndex_; });
}
void RenderSystem::Register(ParticleSystem& p) {
    AddTo(particles_, p, p.registryIndex_);
}
void RenderSystem::Unregister(ParticleSystem& p) {
    RemoveFrom(particles_, p.registryIndex_,
               [](ParticleSystem& o) -> int& { return o.registryIndex_; });
}

}  // namespace engine
