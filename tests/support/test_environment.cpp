// Every test runs headless: SDL's dummy audio and offscreen video drivers, unless the caller's
// environment already chose others. Set before main, so SDL sees them at its first call.
#include <cstdlib>

namespace {

struct HeadlessDrivers {
    HeadlessDrivers() {
        setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/0);
        setenv("SDL_VIDEODRIVER", "offscreen", /*overwrite=*/0);
    }
};

const HeadlessDrivers g_headlessDrivers;

}  // namespace

// SDL keeps a per-thread error buffer that it never frees; a leak report from inside SDL is
// not ours to fix. Leaks with any frame of our own still fail the sanitizer build.
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2-2.0.so\n"; }
