#include "game/common/vector_ulti.h"

#include <cmath>

namespace brakko {

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 0.017453292f;
}  // namespace

glm::vec3 VectorUlti::GetVectorFromAngle(float angleDegrees) {
    const float a = angleDegrees * kDegToRad;
    return {std::cos(a), 0.0f, std::sin(a)};
}

float VectorUlti::GetAngleFromVector(const glm::vec3& dir) {
    // atan2 ignores the length, so the horizontal part need not be normalised (and a vertical
    // vector reads 0 instead of NaN).
    float angle = std::atan2(dir.z, dir.x) * kRadToDeg;
    if (angle < 0.0f) {
        angle += 360.0f;
    }
    // A tiny negative angle rounds up to exactly 360 in float.
    return angle >= 360.0f ? 0.0f : angle;
}

glm::vec3 VectorUlti::Set(glm::vec3 v, std::optional<float> x, std::optional<float> y,
                          std::optional<float> z) {
    return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
}

glm::vec2 VectorUlti::Set(glm::vec2 v, std::optional<float> x, std::optional<float> y) {
    return {x.value_or(v.x), y.value_or(v.y)};
}

}  // namespace brakko
