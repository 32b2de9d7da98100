/*
 * Passes an address to SDL when the SDL headers are recent enough; the choice is made at compile
 * time, and both failure paths log the address through RedactUrl.
 */
#include "engine/core/log.h"
#include "engine/core/url_redaction.h"
#include "engine/platform/url_opener.h"

#include <SDL.h>

namespace engine {

UrlOpenStatus SdlUrlOpener::Open(const std::string& url) {
#if SDL_VERSION_ATLEAST(2, 0, 14)
    // SDL_OpenURL returns 0 when the request was handed over, which does not prove that a page
    // appeared.
    if (SDL_OpenURL(url.c_str()) != 0) {
        EngineLogWarning("OpenUrl: SDL could not open '" + RedactUrl(url) + "': " + SDL_GetError());
        return UrlOpenStatus::Failed;
    }
    return UrlOpenStatus::Opened;
#else
    EngineLogWarning("OpenUrl: this SDL (before 2.0.14) cannot open addresses; '" + RedactUrl(url) +
                     "' was not opened");
    return UrlOpenStatus::Failed;
#endif
}

}  // namespace engine
