// Intersection: plane tests between closed segments, and between an axis-aligned rectangle and
// a circle. Points are 2D (a ground-plane point is (x, z), see VectorUlti::ToVectorXZ).
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace brakko {

struct Intersection {
    // Whether segments p1-p2 and p3-p4 meet; touching end points count, parallel segments
    // (overlapping or not) never do. On true, `intersection` is the meeting point; on false it
    // is left untouched.
    static bool IsLineIntersection(const glm::vec2& p1, const glm::vec2& p2, const glm::vec2& p3,
                                   const glm::vec2& p4, glm::vec2& intersection);
    // `rectangle` is (left x, top y, right x, bottom y) with bottom <= top; `circle` is
    // (centre x, centre y, radius). A circle that only touches the rectangle does not count;
    // one whose centre is inside does.
    static bool IsRectangleIntersectWithCircle(const glm::vec4& rectangle, const glm::vec3& circle);
};

}  // namespace brakko
