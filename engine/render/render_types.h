// Small value types shared by the render service: colours, bounds, rays, rectangles and the
// per-frame statistics. Colours are linear RGBA in [0, 1]; positions are metres.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

namespace engine {

using Color = glm::vec4;

// An axis-aligned box by centre and half size (metres).
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};
};

// A half-line; `direction` is unit length.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A rectangle by corner and size; a camera's viewport rect is in [0, 1] of its target.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
};

// A rectangle of whole pixels, origin at the bottom left as in GL.
struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// What the last Render() drew, shadow and UI passes included. `drawCalls` counts every draw the
// backend issued (or, headless, would have issued for the scene: the UI is counted only where it
// is drawn); `instances` the renderer-material pairs those draws covered.
struct RenderStats {
    int drawCalls = 0;
    int uiDrawCalls = 0;
    int shadowDrawCalls = 0;
    int64_t triangles = 0;
    int instances = 0;
    int visibleRenderers = 0;
    int culledRenderers = 0;
    int cameras = 0;
};

}  // namespace engine
