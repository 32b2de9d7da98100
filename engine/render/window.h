// Window: the game's SDL2 window and its GL context (OpenGL 3.3 core, or GLES 3.0 where desktop
// GL is missing). Resizable; fullscreen is toggled by the app (on F11) through ToggleFullscreen
// as a borderless window over the whole display, which behaves the same with or without a
// window manager (a fullscreen request nobody answers would leave SDL's size apart from the
// real window's). Present() swaps with vsync and paces the frame to the target rate (30 or
// 60 fps), sleeping when a frame is early. One window per process; main thread only.
#pragma once

#include "engine/render/render_system.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Window {
public:
    // False, with the reason in `why`, when no screen is there to show a window on (no X or
    // Wayland display, or SDL would fall back to its invisible offscreen or dummy driver).
    static bool DisplayAvailable(std::string* why);
    // Null, with the reason in `error`, when SDL video or a GL context is unavailable.
    static std::unique_ptr<Window> Create(const WindowDef& def, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    bool isFullscreen() const { return fullscreen_; }
    // 30 or 60; other values are clamped to the nearer of the two.
    void SetTargetFps(int fps);
    int targetFps() const { return targetFps_; }
    void SetVsync(bool on);
    bool vsync() const { return vsync_; }
    // Pixels of the GL drawable (differs from the window size on high-density screens).
    glm::ivec2 drawableSize() const;
    // Drawable pixels per inch of the display the window is on: SDL's diagonal DPI scaled from
    // window points to drawable pixels; 0 when the display does not say.
    float displayDpi() const;
    // Swaps the back buffer, then waits out the rest of the frame period.
    void Present();

    bool isGles() const { return gles_; }
    const std::string& contextDescription() const { return description_; }
    // The SDL_Window, for the input and UI layers.
    void* nativeHandle() const { return window_; }

private:
    Window() = default;

    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    std::string description_;
    uint64_t lastPresent_ = 0;  // SDL performance counter
    int targetFps_ = 60;
    bool fullscreen_ = false;
    int restore_[4] = {0, 0, 0, 0};  // the windowed x, y, width and height to go back to
    bool vsync_ = true;
    bool gles_ = false;
};

}  // namespace engine
