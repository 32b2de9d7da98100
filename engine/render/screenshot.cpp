/*
 * Checks a screenshot request, has the render system draw the whole frame into a pixel buffer and
 * writes that buffer as a PNG, logging the reason when a step fails.
 */
#include "engine/render/screenshot.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"

#include <vector>

namespace engine {

bool SaveScreenshot(RenderSystem& system, const std::string& path, int width, int height) {
    // The upper limit also bounds the buffer: 8192 x 8192 x 4 bytes is 256 MiB.
    if (width < 1 || height < 1 || width > 8192 || height > 8192) {
        EngineLogError("screenshot '" + path + "': size " + std::to_string(width) + "x" +
                       std::to_string(height) + " is outside 1..8192; not taken");
        return false;
    }
    Camera* camera = system.mainCamera();
    // The main camera is only required to exist; RenderFrameToImage draws every registered camera,
    // not just this one.
    if (camera == nullptr) {
        EngineLogError("screenshot '" + path + "': no camera tagged MainCamera; not taken");
        return false;
    }
    std::vector<uint8_t> pixels;
    if (!system.RenderFrameToImage(width, height, pixels)) {
        EngineLogError("screenshot '" + path + "': the " +
                       std::string(system.backend() == RenderBackend::Headless
                                       ? "headless backend draws nothing"
                                       : "frame could not be read back") +
                       "; not taken");
        return false;
    }
    return WritePng(path, width, height, pixels);
}

}  // namespace engine
