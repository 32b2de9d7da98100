/*
 * Opens the game's window through SDL, gives it a GL context and times the frames shown in it.
 * Create acquires the video subsystem, the window and the context in that order, and a failure
 * releases what was already acquired; the destructor releases the three in reverse. The context
 * has to be current before GL strings are read or the swap interval is set. SetVsync and
 * SetTargetFps leave the state from which Present works out its wait, and lastPresent_ carries the
 * schedule from frame to frame.
 */
#include "engine/render/window.h"

#include "engine/core/log.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <string>

namespace engine {

namespace {

SDL_Window* AsWindow(void* w) {
    return static_cast<SDL_Window*>(w);
}

// Desktop GL 3.3 core first; GLES 3.0 where that is what the platform has.
SDL_GLContext CreateContext(SDL_Window* window, bool gles) {
    // SDL keeps these attributes globally until they are changed, so each try sets all three;
    // otherwise the GLES try would inherit the core profile and version 3.3 from the desktop one.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    return SDL_GL_CreateContext(window);
}

}  // namespace

bool Window::DisplayAvailable(std::string* why) {
    const auto no = [why](const std::string& reason) {
        if (why != nullptr) {
            *why = reason;
        }
        return false;
    };
    const char* forced = SDL_getenv("SDL_VIDEODRIVER");
    const std::string driver = forced != nullptr ? forced : "";
#if defined(__linux__) && !defined(__ANDROID__)
    // Checked before SDL probes: its probes print their own complaints on stderr.
    if (driver.empty() && SDL_getenv("DISPLAY") == nullptr &&
        SDL_getenv("WAYLAND_DISPLAY") == nullptr) {
        return no("neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
#endif
    if (driver == "offscreen" || driver == "dummy") {
        return no("SDL_VIDEODRIVER is '" + driver + "', which shows nothing");
    }
    // SDL counts video initialisations, so the matching quit below drops only this probe's
    // reference and a window that is already open keeps its own.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return no(std::string("SDL video: ") + SDL_GetError());
    }
    // Copied, like the display count, before the quit: both need video to be running, and the
    // messages below still use them.
    const std::string current = SDL_GetCurrentVideoDriver();
    const int displays = SDL_GetNumVideoDisplays();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (current == "offscreen" || current == "dummy") {
        return no("SDL found only its '" + current + "' video driver");
    }
    if (displays < 1) {
        return no("SDL's '" + current + "' video driver reports no screen");
    }
    return true;
}

std::unique_ptr<Window> Window::Create(const WindowDef& def, std::string* error) {
    const auto fail = [error](const std::string& why) {
        if (error != nullptr) {
            *error = why;
        }
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail(std::string("SDL video: ") + SDL_GetError());
    }
    // SDL reads these when it creates the window, so they must be set before that call.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (def.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (def.hidden) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    SDL_Window* window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, def.width, def.height, flags);
    if (window == nullptr) {
        // Built before the cleanup, because quitting video can take the driver name away and later
        // SDL calls may replace the error text.
        const std::string why =
            std::string("SDL window (") + SDL_GetCurrentVideoDriver() + "): " + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(why);
    }
    bool gles = false;
    SDL_GLContext context = CreateContext(window, false);
    if (context == nullptr) {
        gles = true;
        context = CreateContext(window, true);
    }
    if (context == nullptr) {
        const std::string why = std::string("GL 3.3 / GLES 3.0 context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(why);
    }
    // From here the object owns the window, the context and the video reference, so its destructor
    // releases them. The constructor is private, which rules out make_unique.
    std::unique_ptr<Window> w(new Window());
    w->window_ = window;
    w->context_ = context;
    w->gles_ = gles;
    if (def.fullscreen) {
        w->SetFullscreen(true);
    }
    // Works only with a current context, which SDL_GL_CreateContext has already made it.
    w->description_ = std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + ", " +
                      reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + " via SDL " +
                      SDL_GetCurrentVideoDriver();
    w->SetVsync(def.vsync);
    w->SetTargetFps(def.targetFps);
    // Starts the schedule at this moment, so that the first Present is paced as well.
    w->lastPresent_ = SDL_GetPerformanceCounter();
    return w;
}

Window::~Window() {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(AsWindow(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SetFullscreen(bool fullscreen) {
    SDL_Window* window = AsWindow(window_);
    // Also protects restore_: a repeated request for fullscreen would otherwise save the
    // fullscreen geometry as the windowed one.
    if (fullscreen == fullscreen_) {
        return;
    }
    if (fullscreen) {
        SDL_Rect bounds;
        const int display = SDL_GetWindowDisplayIndex(window);
        // On failure fullscreen_ stays false, so the next toggle tries to enter again.
        if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) {
            EngineLogWarning(std::string("Window: no display bounds for fullscreen (") +
                             SDL_GetError() + "); the window stays as it is");
            return;
        }
        // Saved before the border, position and size change, since leaving fullscreen puts back
        // these values.
        SDL_GetWindowPosition(window, &restore_[0], &restore_[1]);
        SDL_GetWindowSize(window, &restore_[2], &restore_[3]);
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowPosition(window, bounds.x, bounds.y);
        SDL_SetWindowSize(window, bounds.w, bounds.h);
        SDL_RaiseWindow(window);
    } else {
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, restore_[2], restore_[3]);
        SDL_SetWindowPosition(window, restore_[0], restore_[1]);
    }
    fullscreen_ = fullscreen;
}

// The split is at 45: 45 gives 30 and 46 gives 60, while zero and negative values give 30. The
// result is never 0, which Present relies on when it divides by it.
void Window::SetTargetFps(int fps) {
    targetFps_ = fps <= 45 ? 30 : 60;
}

// Stores whether SDL accepted an interval, not what was asked for, because Present allows its
// slack only when vsync_ is true.
void Window::SetVsync(bool on) {
    // Adaptive vsync first, so a late frame tears instead of waiting a whole refresh.
    vsync_ = on && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    if (!vsync_) {
        SDL_GL_SetSwapInterval(0);
    }
}

// Each side is at least 1, so callers can divide by either one.
glm::ivec2 Window::drawableSize() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(AsWindow(window_), &w, &h);
    return {std::max(w, 1), std::max(h, 1)};
}

float Window::displayDpi() const {
    const int display = SDL_GetWindowDisplayIndex(AsWindow(window_));
    float diagonal = 0.0f;
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 ||
        !(diagonal > 0.0f)) {
        return 0.0f;
    }
    int points = 0;
    int unused = 0;
    SDL_GetWindowSize(AsWindow(window_), &points, &unused);
    const glm::ivec2 pixels = drawableSize();
    // With 96 DPI, a window 1280 points wide and a drawable of 2560 pixels, this gives 96 * 2560 /
    // 1280 = 192.
    return points > 0 ? diagonal * float(pixels.x) / float(points) : diagonal;
}

void Window::Present() {
    SDL_GL_SwapWindow(AsWindow(window_));
    // Vsync alone runs at the display's rate; wait out the rest of the target period so 30 fps
    // (or a 120 Hz display) keeps the chosen pace.
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t period = frequency / uint64_t(targetFps_);
    const uint64_t due = lastPresent_ + period;
    // With vsync a frame a little early is the display's own rhythm: do not wait on it.
    const uint64_t slack = vsync_ ? frequency / 500 : 0;
    uint64_t now = SDL_GetPerformanceCounter();
    // At 10,000,000 ticks a second and 60 fps the period is 166,666 ticks and the vsync slack
    // 20,000, or 2 ms. A frame 15,000 ticks early then passes without a wait; one 100,000 early
    // has 10 ms left, sleeps 9 and spins through the rest, since SDL_Delay may overshoot. The test
    // also keeps due - now from wrapping below zero.
    if (now + slack < due) {
        const auto ms = Uint32((due - now) * 1000 / frequency);
        if (ms > 1) {
            SDL_Delay(ms - 1);
        }
        while ((now = SDL_GetPerformanceCounter()) < due) {
        }
    }
    // A frame that ran long does not make the next ones hurry.
    lastPresent_ = now > due + period ? now : std::max(now, due);
}

}  // namespace engine
