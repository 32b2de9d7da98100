// Helpers shared by the UI sources: 2D affine matrices (glm::mat3, column vectors) and the
// layout stamp counter. Not for game code.
#pragma once

#include "engine/ui/ui_rect.h"

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include <cstdint>

namespace engine::ui_detail {

// A new, never repeated, layout stamp (never zero).
uint64_t NextLayoutStamp();

inline glm::mat3 Translation(const glm::vec2& t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

inline glm::vec2 Apply(const glm::mat3& m, const glm::vec2& p) {
    return glm::vec2(m * glm::vec3(p, 1.0f));
}

// Canvas units (y up) to screen pixels (y down) for a screen `screenHeight` pixels tall.
inline glm::mat3 CanvasToScreenMatrix(float scale, float screenHeight) {
    glm::mat3 m(1.0f);
    m[0][0] = scale;
    m[1][1] = -scale;
    m[2] = glm::vec3(0.0f, screenHeight, 1.0f);
    return m;
}

// The axis-aligned bounds of `r` under `m`.
UiRect TransformBounds(const glm::mat3& m, const UiRect& r);

}  // namespace engine::ui_detail
