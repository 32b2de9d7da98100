// FieldOfView: the attack area of a cone weapon, a flat circular sector in front of its
// bearer. Its apex is the mesh holder's origin and its middle the holder's +z; walls do not cut
// it. It builds the drawn fan into arrays sized when the parameter is set (the renderer uploads
// them; a redraw allocates nothing), answers whether a body lies in the sector, and finds the
// breakable boxes the sector touches. Height is ignored throughout.
#pragma once

#include "engine/scene/game_object.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace engine {
class BoxCollider;
class Transform;
}  // namespace engine

namespace brakko {

class ConeFOVData;
class WeaponBearer;

class FieldOfView {
public:
    // `character` [opt]: the bearer (its player flag and scale lengthen the reach, its Size is
    // the touching distance); without one the reach is viewDistance. `meshFilter`: the view mesh
    // holder, whose transform is the sector's frame. The bearer must outlive this object.
    FieldOfView(const WeaponBearer* character, engine::GameObject& meshFilter);

    // Sets the role data and sizes the fan arrays from its rayCount (this allocates). A
    // rayCount below 2 is logged and 2 is used. Null clears the parameter (nothing drawn).
    void SetParameter(const ConeFOVData* data);
    const ConeFOVData* Parameter() const { return parameter; }
    float FovAngle() const;  // degrees, full opening; 0 without a parameter
    int32_t RayCount() const { return rayCount_; }
    // The reach R in metres from the last UpdateFOV; 0 before the first.
    float ViewDistance() const { return viewDistance_; }

    // Recomputes R from the parameter and the bearer's player flag and scale.
    void UpdateFOV();
    // UpdateFOV, then rebuilds the fan: vertex 0 the apex, 1..rayCount on the arc from the left
    // edge (90 + fov/2 degrees) to the right edge (90 - fov/2). Allocates nothing. A fan already
    // drawn with the same reach and opening is kept: true only when the points changed.
    bool DrawFieldOfView();
    // Nothing is drawn until the next DrawFieldOfView; the arrays and R keep their values.
    void DeleteFieldOfView() { isDrawn_ = false; }

    // --- The fan, in the holder's local frame (for the renderer: triangles wind clockwise
    // seen from above, so the face is up; the indices suit engine::Mesh::SetIndices) ---
    bool IsDrawn() const { return isDrawn_; }
    std::span<const glm::vec3> Vertices() const { return vertices; }   // rayCount + 1
    std::span<const glm::vec2> Uv() const { return uv; }               // (0,0) apex, (1,1) arc
    std::span<const uint32_t> Triangles() const { return triangles; }  // rayCount x 3
    const glm::vec3& BoundsMin() const { return boundsMin_; }
    const glm::vec3& BoundsMax() const { return boundsMax_; }

    // Whether a body of radius `size` (metres, >= 0) at world point `point` is in the sector:
    // within R of the apex and inside the opening, or touching the bearer in any direction.
    bool IsInRange(const glm::vec3& point, float size) const;
    // The same test on the opening alone: the body's left edge is not right of the sector's
    // right edge and its right edge is not left of the sector's left edge.
    bool IsInRangeIgnoreDistance(const glm::vec3& point, float size) const;

    // Rebuilds the list of breakable objects in view. `boxes` are the box colliders of the
    // level's breakable objects in order (null or disabled entries are skipped); the list holds
    // their indexes. Uses the arc ends of the last drawing. Allocates only when `boxes` is
    // longer than on any earlier call.
    void Update(std::span<engine::BoxCollider* const> boxes) { FindBreakableObjectsInView(boxes); }
    std::span<const int32_t> FindBreakableObjectsInView(
        std::span<engine::BoxCollider* const> boxes);
    std::span<const int32_t> BreakableObjectsInView() const { return breakableObjectsInView; }

private:
    engine::Transform* SectorTransform() const;
    bool IsBoxInView(const engine::BoxCollider& box, const engine::Transform& sector) const;

    const WeaponBearer* character;
    engine::Ref<engine::GameObject> meshFilter;
    const ConeFOVData* parameter = nullptr;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uv;
    std::vector<uint32_t> triangles;
    std::vector<int32_t> breakableObjectsInView;
    int32_t rayCount_ = 0;  // the parameter's, raised to 2
    float viewDistance_ = 0.0f;
    bool isDrawn_ = false;
    float drawnDistance_ = 0.0f;  // the reach and opening of the drawn fan
    float drawnFov_ = 0.0f;
    glm::vec3 boundsMin_{0.0f};
    glm::vec3 boundsMax_{0.0f};
};

}  // namespace brakko
