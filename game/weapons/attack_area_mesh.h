// AttackAreaMesh: the drawn attack area of a weapon, a flat translucent mesh tinted by the role
// colour, with a nearly opaque band inside its outer edge, on a child of the bearer's view mesh
// holder. The child cancels the holder's scale so
// the points are metres in the holder's frame. Storage is reserved once for the largest area;
// a redraw copies the points into it and allocates nothing. With `patterned` (the player's
// setting) the area is striped as well as coloured, so it reads without telling colours apart.
// The header keeps the renderer's types out, so physics code may include it.
#pragma once

#include "engine/scene/game_object.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {
class Material;
class Transform;
class Mesh;
struct Vertex;
}  // namespace engine

namespace brakko {

class AttackAreaMesh {
public:
    static constexpr float kStripesPerMetre = 1.5f;
    // Every area drawn from now on: diagonal stripes over the colour.
    static inline bool patterned = false;

    // Reserves room for `maxVertices` / `maxIndices` (allocates); the child object is made on
    // the first Draw under `holder` [opt: nothing is drawn without one], and destroyed with
    // this mesh.
    AttackAreaMesh(engine::GameObject* holder, size_t maxVertices, size_t maxIndices);
    ~AttackAreaMesh();
    AttackAreaMesh(const AttackAreaMesh&) = delete;
    AttackAreaMesh& operator=(const AttackAreaMesh&) = delete;

    // Grows the reserved room (allocates) when a new parameter needs more.
    void Reserve(size_t maxVertices, size_t maxIndices);
    // Uploads the points (holder frame, metres) and triangles, and the outline band along the
    // edges that only one triangle uses; `color` RGBA, alpha is replaced by the area's
    // translucency. Points beyond the reserve are a bug (asserted).
    void Draw(std::span<const glm::vec3> points, std::span<const uint32_t> triangles,
              const glm::vec4& color);
    // Keeps the points in metres while the holder's scale changes (a growth tween runs after
    // the drawing); allocates nothing.
    void FollowHolderScale();
    // Sets `child`'s own scale to the inverse of its parent's world scale.
    static void CancelParentScale(engine::Transform& child);
    // Keeps the drawn points: only the colour and the holder's scale are followed.
    void Follow(const glm::vec4& color);
    // Empties the mesh (nothing drawn); the room stays.
    void Clear();

    bool IsEmpty() const;
    // The area's own points (the outline's are not counted).
    size_t VertexCount() const;
    // The material drawing the area (tests look at its texture).
    const engine::Material& material() const { return *material_; }

private:
    void EnsureObject();

    engine::Ref<engine::GameObject> holder_;
    engine::Ref<engine::GameObject> object_;
    std::shared_ptr<engine::Mesh> mesh_;
    std::shared_ptr<engine::Material> material_;
    std::vector<engine::Vertex> vertices_;
    std::vector<uint32_t> indices_;
    size_t points_ = 0;
    size_t maxPoints_ = 0;
    size_t maxTriangleIndices_ = 0;
};

}  // namespace brakko
