// Primitive meshes for rigs and levels, built by code. Every primitive is flat shaded: faces
// share no vertices, so each carries its own face normal and the look stays low-poly. Shapes are
// centred on the origin (the ramp sits on y = 0); sizes are metres. Each Build* clears `out`
// first. Segment counts are clamped to at least 3 (rings to at least 2).
#pragma once

#include "engine/render/mesh.h"

#include <glm/vec3.hpp>

#include <memory>

namespace engine {

// 24 vertices, 12 triangles.
void BuildBox(Mesh& out, const glm::vec3& size = glm::vec3(1.0f));
// A ground plane in x-z facing +y: 4 vertices, 2 triangles.
void BuildPlane(Mesh& out, float width = 1.0f, float depth = 1.0f);
// A quad in x-y facing -z (towards a camera looking along +z): 4 vertices, 2 triangles.
void BuildQuad(Mesh& out, float width = 1.0f, float height = 1.0f);
// A wedge on y = 0 rising along +z from height 0 at z = -size.z/2 to size.y at +size.z/2:
// bottom, back and slope quads and two side triangles, 18 vertices, 8 triangles.
void BuildRamp(Mesh& out, const glm::vec3& size = glm::vec3(1.0f));
// Latitude-longitude sphere: `rings` bands of `segments` faces, 2*segments*(rings-1) triangles.
void BuildSphere(Mesh& out, float radius = 0.5f, int segments = 12, int rings = 8);
// Along y, `height` end to end with caps: 4*segments triangles.
void BuildCylinder(Mesh& out, float radius = 0.5f, float height = 1.0f, int segments = 12);
// Apex at +height/2, base at -height/2: 2*segments triangles.
void BuildCone(Mesh& out, float radius = 0.5f, float height = 1.0f, int segments = 12);
// Along y, `height` end to end (at least 2*radius); each cap has `capRings` bands:
// 4*segments*capRings triangles.
void BuildCapsule(Mesh& out, float radius = 0.5f, float height = 2.0f, int segments = 12,
                  int capRings = 3);

// The shared unit primitives, built once per process and batched across renderers.
enum class PrimitiveType { Box, Plane, Quad, Ramp, Sphere, Cylinder, Cone, Capsule };
std::shared_ptr<Mesh> GetPrimitiveMesh(PrimitiveType type);

}  // namespace engine
