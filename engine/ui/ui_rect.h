// UiRect: an axis-aligned rectangle in UI units (canvas units or pixels, y up unless a name
// says screen), given by its lower-left corner and its size. Sizes may be negative only when a
// layout asks for it (sizeDelta shrinking past zero); such rects contain no point.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    // Edges included, so a tap exactly on a border hits.
    bool Contains(const glm::vec2& p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    bool operator==(const UiRect&) const = default;
};

}  // namespace engine
