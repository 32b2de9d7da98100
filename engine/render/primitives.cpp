/*
 * Builds low-poly meshes in code and hands out one shared mesh per primitive type. Flat faces go
 * through AddPolygon, which gives a face its own vertices and picks the winding from the wanted
 * normal, so callers need only list corners in order round the edge. Round bodies are described as
 * a profile of radius and height that AddLathe revolves around y, with AddCap closing flat ends.
 * The builders clear the mesh and then append to it, so the helpers can be chained in one build.
 * GetPrimitiveMesh runs a builder on the first request for a type and afterwards returns the
 * cached pointer.
 */
#include "engine/render/primitives.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// A front face is clockwise seen from its front; in a left-handed frame that is when
// cross(b - a, c - a) points along the face normal.
bool IsFront(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& n) {
    // A triangle of zero area gives 0 and counts as front, so the corner order is then kept as
    // given.
    return glm::dot(glm::cross(b - a, c - a), n) >= 0.0f;
}

Vertex MakeVertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    Vertex v;
    v.position = p;
    v.normal = n;
    v.uv = uv;
    return v;
}

// A convex planar polygon with its own vertices, fanned from its first corner.
void AddPolygon(Mesh& out, std::span<const glm::vec3> corners, std::span<const glm::vec2> uvs,
                const glm::vec3& normal) {
    // Room for four corners, the most a caller here passes. There must be at least three, since
    // the winding test reads corners 0 to 2, and as many uvs as corners.
    std::array<Vertex, 4> verts;
    const size_t n = corners.size();
    for (size_t i = 0; i < n; ++i) {
        verts[i] = MakeVertex(corners[i], normal, uvs[i]);
    }
    const uint32_t first = out.AddVertices(std::span<const Vertex>(verts.data(), n));
    // One test serves the whole fan: in a convex planar polygon every fan triangle turns the same
    // way as the first.
    const bool forward = IsFront(corners[0], corners[1], corners[2], normal);
    // For a quad, i runs over 1 and 2 and gives triangles (0, 1, 2) and (0, 2, 3); for a triangle
    // only (0, 1, 2).
    for (uint32_t i = 1; i + 1 < n; ++i) {
        if (forward) {
            out.AddTriangle(first, first + i, first + i + 1);
        } else {
            out.AddTriangle(first, first + i + 1, first + i);
        }
    }
}

// Corners must go round the edge, in either direction, as AddPolygon fixes the winding. The order
// still sets the texture: a gets (0, 0), u grows from a to b and v from a to d.
void AddQuad(Mesh& out, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
             const glm::vec3& d, const glm::vec3& normal) {
    const glm::vec3 corners[4] = {a, b, c, d};
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    AddPolygon(out, corners, uvs, normal);
}

void AddTriangleFace(Mesh& out, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                     const glm::vec3& normal) {
    const glm::vec3 corners[3] = {a, b, c};
    const glm::vec2 uvs[3] = {{0, 0}, {1, 0}, {0.5f, 1}};
    AddPolygon(out, corners, uvs, normal);
}

// Segment 0 lies on +x and the angle grows towards +z: with 12 segments, segment 3 is at a quarter
// turn, on +z. Passing segment == segments returns to the start of the ring, up to float rounding.
glm::vec3 RingPoint(float radius, float y, int segment, int segments) {
    const float a = glm::two_pi<float>() * float(segment) / float(segments);
    return {radius * std::cos(a), y, radius * std::sin(a)};
}

// AddLathe tests the radius against exactly 0 to find a pole, so builders must store a literal 0
// there, not a computed sine.
struct ProfilePoint {
    float radius;
    float y;
};

// Revolves a profile (top to bottom) around y. A point of radius 0 is a pole: the band next to
// it is a fan of triangles; other bands are quads. Each face gets its outward face normal.
// Texture coordinates wrap around: u follows the angle (0.25 faces +z, the front of a rig),
// v runs from the bottom of the profile (0) to its top (1), so one image dresses the whole body.
void AddLathe(Mesh& out, std::span<const ProfilePoint> profile, int segments) {
    const float top = profile.front().y;
    const float bottom = profile.back().y;
    // A flat profile has no height to divide by; 1 then keeps v at 0 instead of dividing by zero.
    const float span = top - bottom != 0.0f ? top - bottom : 1.0f;
    auto v = [&](float y) { return (y - bottom) / span; };
    for (size_t j = 0; j + 1 < profile.size(); ++j) {
        const ProfilePoint upper = profile[j];
        const ProfilePoint lower = profile[j + 1];
        // Two equal points would make a band of no height, whose cross product is zero and can't
        // be normalised. A capsule with no straight part can produce such a pair at its equator.
        if (upper.y == lower.y && upper.radius == lower.radius) {
            continue;
        }
        for (int i = 0; i < segments; ++i) {
            const glm::vec3 a0 = RingPoint(upper.radius, upper.y, i, segments);
            const glm::vec3 a1 = RingPoint(upper.radius, upper.y, i + 1, segments);
            const glm::vec3 b0 = RingPoint(lower.radius, lower.y, i, segments);
            const glm::vec3 b1 = RingPoint(lower.radius, lower.y, i + 1, segments);
            const glm::vec3 centre = (a0 + a1 + b0 + b1) * 0.25f;
            const glm::vec3 outward(centre.x, 0.0f, centre.z);
            // At a top pole a0 and a1 coincide, so the edge along the ring must come from the
            // lower ring. In the other bands, bottom poles included, the upper ring has a usable
            // edge.
            const glm::vec3 e0 = upper.radius == 0.0f ? b1 - b0 : a1 - a0;
            glm::vec3 n = glm::normalize(glm::cross(e0, upper.radius == 0.0f ? a0 - b0 : b0 - a0));
            // The cross product may point inwards; comparing it with the horizontal direction away
            // from the axis settles the sign. AddPolygon then winds the face to match.
            if (glm::dot(n, outward) < 0.0f) {
                n = -n;
            }
            const float u0 = float(i) / float(segments);
            // The last segment ends at u = 1 rather than wrapping to 0. That works because faces
            // share no vertices; a shared seam vertex would squeeze the whole image backwards into
            // one segment.
            const float u1 = float(i + 1) / float(segments);
            const glm::vec2 ta0(u0, v(upper.y)), ta1(u1, v(upper.y));
            const glm::vec2 tb0(u0, v(lower.y)), tb1(u1, v(lower.y));
            if (upper.radius == 0.0f) {
                const glm::vec3 corners[3] = {a0, b0, b1};
                // The pole takes the u midway across its segment: with 12 segments and i = 3, u0
                // is 0.25, u1 is 0.333 and the tip gets about 0.292.
                const glm::vec2 uvs[3] = {{0.5f * (u0 + u1), v(upper.y)}, tb0, tb1};
                AddPolygon(out, corners, uvs, n);
            } else if (lower.radius == 0.0f) {
                const glm::vec3 corners[3] = {a0, a1, b0};
                const glm::vec2 uvs[3] = {ta0, ta1, {0.5f * (u0 + u1), v(lower.y)}};
                AddPolygon(out, corners, uvs, n);
            } else {
                // The lower ring is listed backwards so the corners go round the face; a0, a1, b0,
                // b1 would cross over itself.
                const glm::vec3 corners[4] = {a0, a1, b1, b0};
                const glm::vec2 uvs[4] = {ta0, ta1, tb1, tb0};
                AddPolygon(out, corners, uvs, n);
            }
        }
    }
}

// A flat disc at height y, fanned from its centre.
void AddCap(Mesh& out, float radius, float y, const glm::vec3& normal, int segments) {
    // The disc is a single face, so its triangles share one centre and one ring of vertices:
    // segments + 1 in total, with the centre at index c and the rim from c + 1 on.
    const Vertex centre = MakeVertex({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
    const uint32_t c = out.AddVertices(std::span<const Vertex>(&centre, 1));
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 p = RingPoint(radius, y, i, segments);
        // Maps the disc to the circle that fills the texture square: the rim point at x = radius
        // gets u = 1, the one at x = -radius gets u = 0.
        const glm::vec2 uv(0.5f + 0.5f * p.x / radius, 0.5f + 0.5f * p.z / radius);
        const Vertex v = MakeVertex(p, normal, uv);
        out.AddVertices(std::span<const Vertex>(&v, 1));
    }
    const glm::vec3 p0 = out.vertices()[c].position;
    for (int i = 0; i < segments; ++i) {
        const uint32_t a = c + 1 + uint32_t(i);
        // The modulo closes the ring: with 12 segments, i = 11 joins vertex c + 12 to c + 1.
        const uint32_t b = c + 1 + uint32_t((i + 1) % segments);
        // The same loop serves top and bottom caps, since the winding follows the normal passed
        // in.
        if (IsFront(p0, out.vertices()[a].position, out.vertices()[b].position, normal)) {
            out.AddTriangle(c, a, b);
        } else {
            out.AddTriangle(c, b, a);
        }
    }
}

}  // namespace

// Corners 0 to 3 go round the -z side and 4 to 7 repeat them at +z, so k and k + 4 differ only in
// z. On the four upright faces the first two corners are the lower ones, which keeps the texture's
// v pointing up.
void BuildBox(Mesh& out, const glm::vec3& size) {
    out.Clear();
    out.Reserve(24, 36);
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z},
                            {-h.x, h.y, -h.z},  {-h.x, -h.y, h.z}, {h.x, -h.y, h.z},
                            {h.x, h.y, h.z},    {-h.x, h.y, h.z}};
    AddQuad(out, p[0], p[1], p[2], p[3], {0, 0, -1});
    AddQuad(out, p[5], p[4], p[7], p[6], {0, 0, 1});
    AddQuad(out, p[4], p[0], p[3], p[7], {-1, 0, 0});
    AddQuad(out, p[1], p[5], p[6], p[2], {1, 0, 0});
    AddQuad(out, p[3], p[2], p[6], p[7], {0, 1, 0});
    AddQuad(out, p[4], p[5], p[1], p[0], {0, -1, 0});
}

void BuildPlane(Mesh& out, float width, float depth) {
    out.Clear();
    const float x = width * 0.5f;
    const float z = depth * 0.5f;
    AddQuad(out, {-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}, {0, 1, 0});
}

void BuildQuad(Mesh& out, float width, float height) {
    out.Clear();
    const float x = width * 0.5f;
    const float y = height * 0.5f;
    AddQuad(out, {-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0}, {0, 0, -1});
}

// Three quads and two triangles need 3 * 4 + 2 * 3 = 18 vertices and 3 * 6 + 2 * 3 = 24 indices.
void BuildRamp(Mesh& out, const glm::vec3& size) {
    out.Clear();
    out.Reserve(18, 24);
    const float x = size.x * 0.5f;
    const float h = size.y;
    const float z = size.z * 0.5f;
    AddQuad(out, {-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}, {0, -1, 0});
    AddQuad(out, {-x, 0, z}, {x, 0, z}, {x, h, z}, {-x, h, z}, {0, 0, 1});
    // The slope runs along (0, size.y, size.z), and (0, size.z, -size.y) is perpendicular to it,
    // pointing up and towards -z. A unit ramp gives about (0, 0.707, -0.707).
    AddQuad(out, {-x, 0, -z}, {x, 0, -z}, {x, h, z}, {-x, h, z},
            glm::normalize(glm::vec3(0.0f, size.z, -size.y)));
    AddTriangleFace(out, {-x, 0, -z}, {-x, 0, z}, {-x, h, z}, {-1, 0, 0});
    AddTriangleFace(out, {x, 0, -z}, {x, 0, z}, {x, h, z}, {1, 0, 0});
}

void BuildSphere(Mesh& out, float radius, int segments, int rings) {
    out.Clear();
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<ProfilePoint> profile(size_t(rings) + 1);
    for (int j = 0; j <= rings; ++j) {
        const float phi = glm::pi<float>() * float(j) / float(rings);
        // The float sine of pi isn't exactly 0, so both ends are set by hand; otherwise AddLathe
        // would build thin quads there instead of a fan.
        const bool pole = j == 0 || j == rings;
        profile[size_t(j)] = {pole ? 0.0f : radius * std::sin(phi), radius * std::cos(phi)};
    }
    AddLathe(out, profile, segments);
}

// Neither profile point is a pole, so the side is one band of quads and the ends stay open until
// the two caps are added.
void BuildCylinder(Mesh& out, float radius, float height, int segments) {
    out.Clear();
    segments = std::max(segments, 3);
    const float y = height * 0.5f;
    const ProfilePoint profile[2] = {{radius, y}, {radius, -y}};
    AddLathe(out, profile, segments);
    AddCap(out, radius, y, {0, 1, 0}, segments);
    AddCap(out, radius, -y, {0, -1, 0}, segments);
}

void BuildCone(Mesh& out, float radius, float height, int segments) {
    out.Clear();
    segments = std::max(segments, 3);
    const float y = height * 0.5f;
    // The tip is a pole, which makes the side a single fan of triangles; only the base needs a
    // cap.
    const ProfilePoint profile[2] = {{0.0f, y}, {radius, -y}};
    AddLathe(out, profile, segments);
    AddCap(out, radius, -y, {0, -1, 0}, segments);
}

void BuildCapsule(Mesh& out, float radius, float height, int segments, int capRings) {
    out.Clear();
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // Distance from the origin to the centre of each half sphere. Radius 0.5 and height 2 give
    // 0.5, so the straight part spans -0.5 to 0.5 and the tips reach 1 and -1. A height below 2 *
    // radius is held at 0, which leaves a sphere.
    const float centre = std::max(height * 0.5f - radius, 0.0f);
    std::vector<ProfilePoint> profile;
    profile.reserve(size_t(capRings) * 2 + 2);
    for (int j = 0; j <= capRings; ++j) {
        const float phi = glm::half_pi<float>() * float(j) / float(capRings);
        profile.push_back(
            {j == 0 ? 0.0f : radius * std::sin(phi), centre + radius * std::cos(phi)});
    }
    // Starts again at the equator, now around the lower centre. The last upper point and this
    // first lower one bound the straight band, so no separate step builds it.
    for (int j = 0; j <= capRings; ++j) {
        const float phi = glm::half_pi<float>() * (1.0f + float(j) / float(capRings));
        profile.push_back(
            {j == capRings ? 0.0f : radius * std::sin(phi), -centre + radius * std::cos(phi)});
    }
    AddLathe(out, profile, segments);
}

std::shared_ptr<Mesh> GetPrimitiveMesh(PrimitiveType type) {
    // Indexed by the enum value, so a new PrimitiveType needs a larger array as well as a case
    // below.
    static std::array<std::shared_ptr<Mesh>, 8> cache;
    auto& slot = cache[size_t(type)];
    if (slot) {
        return slot;
    }
    switch (type) {
        case PrimitiveType::Box:
            slot = std::make_shared<Mesh>("Box");
            BuildBox(*slot);
            break;
        case PrimitiveType::Plane:
            slot = std::make_shared<Mesh>("Plane");
            BuildPlane(*slot);
            break;
        case PrimitiveType::Quad:
            slot = std::make_shared<Mesh>("Quad");
            BuildQuad(*slot);
            break;
        case PrimitiveType::Ramp:
            slot = std::make_shared<Mesh>("Ramp");
            BuildRamp(*slot);
            break;
        case PrimitiveType::Sphere:
            slot = std::make_shared<Mesh>("Sphere");
            BuildSphere(*slot);
            break;
        case PrimitiveType::Cylinder:
            slot = std::make_shared<Mesh>("Cylinder");
            // The height is given because the builder's default is 1; at 2 the shared cylinder is
            // as tall as the shared capsule.
            BuildCylinder(*slot, 0.5f, 2.0f);
            break;
        case PrimitiveType::Cone:
            slot = std::make_shared<Mesh>("Cone");
            BuildCone(*slot);
            break;
        case PrimitiveType::Capsule:
            slot = std::make_shared<Mesh>("Capsule");
            BuildCapsule(*slot);
            break;
    }
    return slot;
}

}  // namespace engine
