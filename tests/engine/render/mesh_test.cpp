// Mesh building without a GPU: primitive shapes, flat shading and winding, runtime meshes
// rewritten in place, and a headless frame that builds everything and allocates nothing.
#include "engine/render/mesh.h"
#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/rig_scene.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <functional>

namespace {

using engine::Mesh;
using engine::Vertex;

struct PrimitiveCase {
    const char* name;
    std::function<void(Mesh&)> build;
    size_t vertices;
    size_t triangles;
    glm::vec3 extents;
    bool flat;  // a single face: the outward test does not apply
};

TEST(PrimitiveMesh, CountsBoundsNormalsAndWinding) {
    const PrimitiveCase cases[] = {
        {"box",
         [](Mesh& m) {
             engine::BuildBox(m, {1, 2, 3});
         },
         24,
         12,
         {0.5f, 1, 1.5f},
         false},
        {"plane", [](Mesh& m) { engine::BuildPlane(m, 4, 2); }, 4, 2, {2, 0, 1}, true},
        {"quad", [](Mesh& m) { engine::BuildQuad(m, 1, 1); }, 4, 2, {0.5f, 0.5f, 0}, true},
        {"ramp",
         [](Mesh& m) {
             engine::BuildRamp(m, {2, 1, 4});
         },
         18,
         8,
         {1, 0.5f, 2},
         false},
        {"sphere",
         [](Mesh& m) { engine::BuildSphere(m, 0.5f, 12, 8); },
         360,
         168,
         {0.5f, 0.5f, 0.5f},
         false},
        {"cylinder",
         [](Mesh& m) { engine::BuildCylinder(m, 0.5f, 1, 12); },
         74,
         48,
         {0.5f, 0.5f, 0.5f},
         false},
        {"cone",
         [](Mesh& m) { engine::BuildCone(m, 0.5f, 1, 12); },
         49,
         24,
         {0.5f, 0.5f, 0.5f},
         false},
        {"capsule",
         [](Mesh& m) { engine::BuildCapsule(m, 0.5f, 2, 12, 3); },
         312,
         144,
         {0.5f, 1, 0.5f},
         false},
    };
    for (const PrimitiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh mesh;
        c.build(mesh);
        EXPECT_EQ(mesh.vertexCount(), c.vertices);
        EXPECT_EQ(mesh.triangleCount(), c.triangles);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(mesh.bounds().extents[axis], c.extents[axis], 1e-4f);
        }
        const glm::vec3 centre = mesh.bounds().center;
        const auto v = mesh.vertices();
        const auto idx = mesh.indices();
        for (size_t t = 0; t < idx.size(); t += 3) {
            const Vertex& a = v[idx[t]];
            const Vertex& b = v[idx[t + 1]];
            const Vertex& d = v[idx[t + 2]];
            // Flat: the three corners carry the same unit face normal.
            EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-4f);
            EXPECT_LT(glm::length(a.normal - b.normal) + glm::length(a.normal - d.normal), 1e-5f);
            // Clockwise from the front in a left-handed world: the cross product points along
            // the normal, and on a convex solid the normal points away from the centre.
            const glm::vec3 cross = glm::cross(b.position - a.position, d.position - a.position);
            EXPECT_GT(glm::dot(cross, a.normal), 0.0f) << "triangle " << t / 3;
            if (!c.flat) {
                const glm::vec3 mid = (a.position + b.position + d.position) / 3.0f;
                EXPECT_GT(glm::dot(mid - centre, a.normal), 0.0f) << "triangle " << t / 3;
            }
        }
    }
}

TEST(PrimitiveMesh, SharedPrimitivesAreBuiltOnce) {
    auto a = engine::GetPrimitiveMesh(engine::PrimitiveType::Capsule);
    auto b = engine::GetPrimitiveMesh(engine::PrimitiveType::Capsule);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a->triangleCount(), 144u);
    EXPECT_NE(a->id(), engine::GetPrimitiveMesh(engine::PrimitiveType::Box)->id());
}

// An attack fan: a centre and `arc + 1` rim points, rebuilt each frame at a new angle.
void BuildFan(std::vector<Vertex>& vertices, std::vector<uint32_t>& indices, int arc,
              float radius) {
    vertices.clear();
    indices.clear();
    vertices.push_back(Vertex{});
    for (int i = 0; i <= arc; ++i) {
        const float a = float(i) * 0.05f;
        Vertex v;
        v.position = {radius * std::cos(a), 0.0f, radius * std::sin(a)};
        vertices.push_back(v);
        if (i > 0) {
            indices.insert(indices.end(), {0u, uint32_t(i + 1), uint32_t(i)});
        }
    }
}

TEST(RuntimeMesh, RebuildsInPlaceWithoutAllocating) {
    Mesh fan;
    fan.Reserve(66, 192);
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    vertices.reserve(66);
    indices.reserve(192);
    const uint64_t before = fan.revision();
    testsupport::AllocationScope allocations;
    for (int frame = 0; frame < 200; ++frame) {
        const int arc = 8 + frame % 57;
        BuildFan(vertices, indices, arc, 1.0f + float(frame % 3));
        fan.SetVertices(vertices);
        fan.SetIndices(indices);
        ASSERT_EQ(fan.triangleCount(), size_t(arc));
    }
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_GT(fan.revision(), before);
    EXPECT_EQ(fan.vertexCapacity(), 66u);
    // Bounds follow the last rebuild (frame 199: radius 2, the rim starting on +x).
    EXPECT_NEAR(fan.bounds().center.x + fan.bounds().extents.x, 2.0f, 1e-4f);
}

TEST(HeadlessFrame, BuildsMeshesAndAllocatesNothingWhenWarm) {
    engine::SetStderrLogEnabled(false);
    engine::World world;
    engine::RenderSystemDef def;
    def.backend = engine::RenderBackend::Headless;
    def.headlessStatistics = true;  // the frame is built though nothing draws it
    std::string error;
    auto* render = world.AddSystem(engine::RenderSystem::Create(def, &error));
    ASSERT_NE(render, nullptr) << error;
    testsupport::BuildRigScene(world, 40, 100);

    engine::GameObject* fx = world.CreateObject("Flames");
    fx->transform().SetPosition({0.0f, 0.5f, 2.0f});
    fx->transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    auto* flames = fx->AddComponent<engine::ParticleSystem>();
    flames->ApplyPreset(engine::ParticlePreset::Flames);
    flames->Play();

    for (int i = 0; i < 60; ++i) {
        world.Frame(1.0f / 60.0f);
    }
    EXPECT_GT(flames->particleCount(), 10);
    EXPECT_EQ(flames->mesh().triangleCount(), size_t(flames->particleCount()) * 2);
    const engine::RenderStats& stats = render->stats();
    EXPECT_GT(stats.drawCalls, 0);
    EXPECT_GT(stats.visibleRenderers, 0);

    testsupport::AllocationScope allocations;
    for (int i = 0; i < 60; ++i) {
        world.Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(allocations.Count(), 0);
}

// A shared emitter: EmitAt puts particles at any world point, sprayed around the direction
// given; the pool's room caps them; emitting from a warm pool allocates nothing.
TEST(SharedEmitter, EmitsWhereAskedWithinItsPoolWithoutAllocating) {
    engine::SetStderrLogEnabled(false);
    engine::World world;
    engine::GameObject* o = world.CreateObject("Sparks");
    auto* sparks = o->AddComponent<engine::ParticleSystem>();
    sparks->ApplyPreset(engine::ParticlePreset::HitSparks);
    sparks->shapeAngle = 0.0f;  // straight along the direction
    sparks->gravity = 0.0f;
    const glm::vec3 at(5.0f, 1.0f, -2.0f);
    sparks->EmitAt(at, glm::vec3(2.0f, 0.0f, 0.0f), 10);
    EXPECT_EQ(sparks->particleCount(), 10);
    sparks->BuildQuads({0, 0, 1}, {0, 1, 0});
    EXPECT_LT(glm::distance(sparks->mesh().bounds().center, at), 0.01f);
    world.Frame(0.05f);
    sparks->BuildQuads({0, 0, 1}, {0, 1, 0});
    const glm::vec3 moved = sparks->mesh().bounds().center - at;
    EXPECT_GT(moved.x, 0.1f) << "along the direction";
    EXPECT_NEAR(moved.y, 0.0f, 0.01f);
    EXPECT_NEAR(moved.z, 0.0f, 0.01f);

    sparks->EmitAt(at, glm::vec3(0.0f), 1000);
    const int full = sparks->particleCount();
    EXPECT_GE(full, sparks->maxParticles);
    sparks->EmitAt(at, glm::vec3(0.0f), 10);
    EXPECT_EQ(sparks->particleCount(), full) << "beyond the pool, dropped";
    for (int i = 0; i < 30; ++i) {
        world.Frame(1.0f / 60.0f);
    }
    testsupport::AllocationScope allocations;
    for (int i = 0; i < 60; ++i) {
        sparks->EmitAt(at + glm::vec3(float(i % 7), 0, 0), glm::vec3(0, 1, 0), 6);
        world.Frame(1.0f / 60.0f);
        sparks->BuildQuads({1, 0, 0}, {0, 1, 0});
    }
    EXPECT_EQ(allocations.Count(), 0);
}

}  // namespace
