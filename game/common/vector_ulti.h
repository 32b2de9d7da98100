// VectorUlti: ground-plane angles and small vector helpers. An angle a in degrees stands for
// the horizontal unit vector (cos a, 0, sin a): 0 is +x (right), 90 is +z (forward), growing
// counter-clockwise seen from above. Angles read back from vectors lie in [0, 360).
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>

namespace brakko {

struct VectorUlti {
    // (cos a, 0, sin a) for `angleDegrees` in degrees (any value, negative included).
    static glm::vec3 GetVectorFromAngle(float angleDegrees);
    // The ground-plane angle of `dir` in degrees, in [0, 360); the vertical component does not
    // count. A vector with no horizontal part reads 0.
    static float GetAngleFromVector(const glm::vec3& dir);

    // `v` with each given component replaced.
    static glm::vec3 Set(glm::vec3 v, std::optional<float> x = std::nullopt,
                         std::optional<float> y = std::nullopt,
                         std::optional<float> z = std::nullopt);
    static glm::vec2 Set(glm::vec2 v, std::optional<float> x = std::nullopt,
                         std::optional<float> y = std::nullopt);
    static glm::vec3 Move(const glm::vec3& v, const glm::vec3& direction) { return v + direction; }
    // (x, z) of a 3D vector, and back to (x, 0, y).
    static glm::vec2 ToVectorXZ(const glm::vec3& v) { return {v.x, v.z}; }
    static glm::vec3 ToVectorXZ(const glm::vec2& v) { return {v.x, 0.0f, v.y}; }
};

}  // namespace brakko
