#include "game/common/intersection.h"

#include <algorithm>

namespace brakko {

namespace {

// Whether the closed ranges [min(a0, a1), max(a0, a1)] and [min(b0, b1), max(b0, b1)] overlap.
bool RangesOverlap(float a0, float a1, float b0, float b1) {
    return std::max(a0, a1) >= std::min(b0, b1) && std::max(b0, b1) >= std::min(a0, a1);
}

}  // namespace

bool Intersection::IsLineIntersection(const glm::vec2& p1, const glm::vec2& p2, const glm::vec2& p3,
                                      const glm::vec2& p4, glm::vec2& intersection) {
    if (!RangesOverlap(p1.x, p2.x, p3.x, p4.x) || !RangesOverlap(p1.y, p2.y, p3.y, p4.y)) {
        return false;
    }
    const glm::vec2 a = p2 - p1;
    const glm::vec2 b = p3 - p4;
    const glm::vec2 c = p1 - p3;
    const float d = b.y * c.x - b.x * c.y;  // along p1-p2, scaled by f
    const float e = a.x * c.y - a.y * c.x;  // along p3-p4, scaled by f
    const float f = a.y * b.x - a.x * b.y;
    if (f > 0.0f) {
        if (d < 0.0f || d > f || e < 0.0f || e > f) {
            return false;
        }
    } else if (d > 0.0f || d < f || e > 0.0f || e < f) {
        return false;
    }
    if (f == 0.0f) {
        return false;
    }
    intersection = p1 + a * (d / f);
    return true;
}

bool Intersection::IsRectangleIntersectWithCircle(const glm::vec4& rectangle,
                                                  const glm::vec3& circle) {
    const float left = rectangle.x;
    const float top = rectangle.y;
    const float right = rectangle.z;
    const float bottom = rectangle.w;
    // min/max rather than std::clamp: a rectangle given inside out must not be undefined.
    const float nearestX = std::max(left, std::min(circle.x, right));
    const float nearestY = std::max(bottom, std::min(circle.y, top));
    const float dx = circle.x - nearestX;
    const float dy = circle.y - nearestY;
    return dx * dx + dy * dy < circle.z * circle.z;
}

}  // namespace brakko
