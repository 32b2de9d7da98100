// ConeFOVData: the role data of a cone weapon (every role but Gunner and Trapper, and the
// bosses' swapped data): the cone's full opening angle, its reach at scale 1 and how many rays
// the drawn fan has. rayCount must be at least 2.
#pragma once

#include "game/weapons/role_data.h"

namespace brakko {

class ConeFOVData : public RoleData {
public:
    ConeFOVData() = default;
    ConeFOVData(float fovDegrees, float viewDistanceMetres, int32_t rays)
        : fov(fovDegrees), viewDistance(viewDistanceMetres), rayCount(rays) {}

    float fov = 75.0f;          // degrees, full opening, (0, 360)
    float viewDistance = 7.0f;  // metres at scale 1
    int32_t rayCount = 50;      // >= 2

    float Fov() const { return fov; }
    float ViewDistance() const { return viewDistance; }
    int32_t RayCount() const { return rayCount; }
};

}  // namespace brakko
