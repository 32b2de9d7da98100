// Screenshots: the frame as the window shows it (every camera by depth, then the UI) rendered
// into an image of a chosen size and written as a PNG (what `brakko --screenshot FILE` does).
// Needs a GL backend (Window or Offscreen).
#pragma once

#include <string>

namespace engine {

class RenderSystem;

// False, after logging why, on the headless backend, without a main camera, or when the file
// cannot be written. Sizes are pixels, 1 to 8192.
bool SaveScreenshot(RenderSystem& system, const std::string& path, int width, int height);

}  // namespace engine
