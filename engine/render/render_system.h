// RenderSystem: the frame system that draws every enabled camera's view once per frame (the
// World's Render hook). Cameras, mesh renderers, lights and particle systems register
// themselves while enabled, so the frame never walks the scene. Each camera culls renderers by
// bounding sphere against its frustum, sorts opaque draws by material, mesh and then front to
// back, translucent ones back to front, and draws renderers sharing a mesh and a material's draw
// state (everything but its colours, which go per instance) as one instanced batch; small
// translucent meshes of one state are merged into one mesh a frame. The steady-state frame
// allocates nothing.
// Backends: Window (SDL2 window, GL 3.3 core or GLES 3.0), Offscreen (a framebuffer on a hidden
// SDL window or an EGL surfaceless context, read back for tests and screenshots) and Headless
// (no GL call at all, and no frame built: nothing would draw it; with headlessStatistics the
// culling, batching, particle meshes and statistics still run, for tests and benchmarks).
// The UI's draw list, once handed over with SetUiDrawList, is drawn over the camera views
// (screenshots included): alpha blended, no depth, clipped by its scissor rects.
// Create the RenderSystem and add it to the World before building scenes.
#pragma once

#include "engine/render/material.h"
#include "engine/render/render_types.h"
#include "engine/render/ui_draw_list.h"
#include "engine/scene/world.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class Window;
namespace render_internal {
class GlDevice;
class EglContext;
struct FrameData;
}  // namespace render_internal

enum class RenderBackend { Headless, Window, Offscreen };
// How an offscreen backend finds a context: Auto tries a hidden SDL window, then EGL
// surfaceless. EglGles asks EGL for GLES 3.0 only: the phones' API, checked on the desktop.
enum class OffscreenContext { Auto, Sdl, Egl, EglGles };

struct WindowDef {
    std::string title = "Brakko";
    int width = 1280;  // pixels; the window is resizable unless `resizable` is off
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;  // desktop fullscreen
    bool vsync = true;
    int targetFps = 60;  // 30 or 60
    bool hidden = false;
};

struct RenderSystemDef {
    RenderBackend backend = RenderBackend::Headless;
    WindowDef window;
    int width = 1280;  // offscreen and headless target, pixels
    int height = 720;
    OffscreenContext offscreenContext = OffscreenContext::Auto;
    int shadowMapSize = 1024;         // pixels per side; 0 turns shadows off
    bool headlessStatistics = false;  // Headless: build every frame anyway, for stats()
};

// Basic: one ambient colour, one shadow-map tap, no fog, rim or sun (the cheapest look, kept
// for slow devices and as the benchmark's reference). Soft: a hemisphere ambient (sky colour
// from above, ground colour from below), shadows filtered over several taps, distance fog, the
// materials' rim and a sun in the sky.
enum class LightingQuality { Basic, Soft };

struct RenderSettings {
    Color ambientLight{0.42f, 0.45f, 0.52f, 1.0f};   // from above (all round, Basic)
    Color ambientGround{0.30f, 0.28f, 0.26f, 1.0f};  // from below, Soft only
    std::shared_ptr<Material> skyMaterial;           // a MaterialShader::Sky material, or none
    float shadowDistance = 30.0f;                    // metres in front of the main camera
    Color fogColor{0.8f, 0.9f, 1.0f, 1.0f};
    float fogDensity = 0.0f;  // per metre; 0: no fog. Soft only
    LightingQuality quality = LightingQuality::Soft;
};

class RenderSystem : public FrameSystem {
public:
    // Null, with the reason in `error`, when the backend cannot start (no video device, no
    // GL 3.3 / GLES 3.0 context).
    static std::unique_ptr<RenderSystem> Create(const RenderSystemDef& def, std::string* error);
    // The current World's render system, or null.
    static RenderSystem* Find();
    ~RenderSystem() override;

    void Render() override;

    RenderBackend backend() const { return def_.backend; }
    // Whether Render draws anything (false on the headless backend).
    bool drawsFrames() const { return device_ != nullptr; }
    // The window of the Window backend (fullscreen, frame rate), else null.
    Window* window() const { return window_.get(); }
    // Description of the GL context in use ("GL 4.5 (Core Profile) ... via SDL"), or "headless".
    const std::string& contextDescription() const { return contextDescription_; }
    RenderSettings& settings() { return settings_; }
    const RenderStats& stats() const { return stats_; }
    // The size Render() draws at: the window's drawable size, or the def's size.
    glm::ivec2 targetSize() const;
    // Resizes the offscreen or headless target.
    void SetTargetSize(int width, int height);
    // The UI drawn over every frame (null: none). The list must outlive the system or be unset;
    // whoever builds it must do so before Render (add the UI system to the World first).
    void SetUiDrawList(const UiDrawList* list) { ui_ = list; }

    Camera* mainCamera() const;
    int cameraCount() const { return int(cameras_.size()); }
    int rendererCount() const { return int(renderers_.size()); }

    // Offscreen: the last frame, RGBA8, top row first, into `out` (width*height*4 bytes of the
    // target). False on other backends or a wrong size.
    bool ReadPixels(std::span<uint8_t> out) const;
    // Renders one camera alone into a `width` x `height` image (RGBA8, top row first). False on
    // the headless backend. `out` is resized.
    bool RenderCameraToImage(Camera& camera, int width, int height, std::vector<uint8_t>& out);
    // Renders what the window shows (every enabled camera by depth, then the UI) into an
    // image like RenderCameraToImage.
    bool RenderFrameToImage(int width, int height, std::vector<uint8_t>& out);

    // Registration, called by the components' OnEnable/OnDisable.
    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(MeshRenderer& renderer);
    void Unregister(MeshRenderer& renderer);
    void Register(Light& light);
    void Unregister(Light& light);
    void Register(ParticleSystem& particles);
    void Unregister(ParticleSystem& particles);

private:
    explicit RenderSystem(const RenderSystemDef& def);
    bool StartGl(std::string* error);
    // Culls, sorts and batches the views of `cameras` into frame_.
    void SortCameras();  // into sortedCameras_, by depth
    void BuildFrame(std::span<Camera* const> cameras, int targetWidth, int targetHeight);

    RenderSystemDef def_;
    RenderSettings settings_;
    RenderStats stats_;
    std::string contextDescription_ = "headless";
    std::unique_ptr<Window> window_;
    std::unique_ptr<render_internal::EglContext> egl_;
    std::unique_ptr<render_internal::GlDevice> device_;
    std::unique_ptr<render_internal::FrameData> frame_;

    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particles_;
    std::vector<Camera*> sortedCameras_;
    const UiDrawList* ui_ = nullptr;
};

}  // namespace engine
