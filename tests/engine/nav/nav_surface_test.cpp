/*
 * Builds navigation from the box colliders of a scene and checks which of them count, who owns the
 * result and what is logged when nothing is walkable. The fixture lays out a corridor, and a
 * surface component builds its mesh during the first frame after it is added, then installs it in
 * the NavSystem singleton. Tests therefore place their boxes and set the surface's options before
 * running that frame. Path queries through the singleton then show what the mesh contains.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_system.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/world.h"

namespace {

using engine::NavPathStatus;
using engine::NavSystem;

// Collects error messages for as long as it lives and keeps stderr quiet meanwhile. The destructor
// must unregister the sink, since the log holds a pointer to this object.
struct ErrorLog : engine::LogSink {
    std::vector<std::string> errors;
    ErrorLog() {
        engine::SetStderrLogEnabled(false);
        engine::AddLogSink(this);
    }
    ~ErrorLog() override {
        engine::RemoveLogSink(this);
        engine::SetStderrLogEnabled(true);
    }
    void Write(engine::LogLevel level, engine::LogSource, std::string_view message) override {
        if (level == engine::LogLevel::Error) {
            // Makes a string of its own, because the view need not stay valid after the call.
            errors.emplace_back(message);
        }
    }
};

// A corridor along x: a 20 x 4 m floor slab with side walls, under a "Level" root.
class NavSurface : public ::testing::Test {
protected:
    void SetUp() override {
        world.AddSystem(std::make_unique<engine::PhysicsSystem>());
        scene = world.CreateScene("corridor");
        world.SetActiveScene(scene);
        level = world.CreateObject("Level");
        // The slab is 0.5 m thick and centred at -0.25, which puts its top at y = 0. The walls'
        // inner faces lie at z = 2 and -2, flush with its edges.
        Box("Floor", {0, -0.25f, 0}, {20, 0.5f, 4});
        Box("WallNorth", {0, 1.5f, 2.25f}, {20, 3, 0.5f});
        Box("WallSouth", {0, 1.5f, -2.25f}, {20, 3, 0.5f});
    }
    engine::GameObject* Box(const char* name, glm::vec3 position, glm::vec3 size,
                            glm::vec3 euler = glm::vec3(0.0f)) {
        engine::GameObject* o = world.CreateObject(name);
        o->transform().SetParent(&level->transform());
        o->transform().SetPosition(position);
        o->transform().SetEulerAngles(euler);
        o->AddComponent<engine::BoxCollider>()->SetSize(size);
        return o;
    }
    // Only for surfaces with default options, as the build has already run when this returns.
    engine::NavMeshSurface* AddSurface() {
        auto* surface = level->AddComponent<engine::NavMeshSurface>();
        world.Frame(1.0f / 60.0f);  // Start builds
        return surface;
    }
    NavPathStatus Path(glm::vec3 from, glm::vec3 to) {
        engine::NavWorld* nav = NavSystem::Get().navWorld();
        // Having no navigation installed reads as Invalid, so a test fails on its expectation
        // instead of on a null pointer.
        return nav ? nav->CalculatePath(from, to, nullptr, 0, nullptr) : NavPathStatus::Invalid;
    }

    engine::World world;
    engine::Scene* scene = nullptr;
    engine::GameObject* level = nullptr;
    const glm::vec3 west{-8, 0, 0};
    const glm::vec3 east{8, 0, 0};
};

TEST_F(NavSurface, BuildsFromTheScenesBoxesAndAWallBlocksTheCorridor) {
    Box("Blocker", {0, 1.5f, 0}, {0.5f, 3, 4});
    // Neither a trigger nor a moving body is level geometry.
    Box("Trigger", {4, 1.5f, 0}, {0.5f, 3, 4})
        ->GetComponent<engine::BoxCollider>()
        ->SetIsTrigger(true);
    engine::GameObject* crate = Box("Crate", {-4, 1.5f, 0}, {0.5f, 3, 4});
    crate->AddComponent<engine::Rigidbody>();

    engine::NavMeshSurface* surface = AddSurface();
    ASSERT_NE(surface->installedWorld(), nullptr);
    glm::vec3 p;
    EXPECT_TRUE(surface->installedWorld()->SamplePosition(west, 0.5f, &p));
    // The crate at x = -4 lies across this path and the trigger at x = 4 across the next. Both are
    // as wide as the corridor, so either path would be cut if its box were collected.
    EXPECT_EQ(Path(west, {-1, 0, 0}), NavPathStatus::Complete);
    EXPECT_EQ(Path({1, 0, 0}, east), NavPathStatus::Complete);
    EXPECT_EQ(Path(west, east), NavPathStatus::Partial);
    // The walls' sides are too steep to walk and their tops too narrow.
    EXPECT_FALSE(surface->installedWorld()->SamplePosition({0, 3, 2.25f}, 0.3f, &p));
}

TEST_F(NavSurface, RampsUseTheirWorldPoseAndChildrenModeKeepsToItsSubtree) {
    // A 1.5 m high platform at the east end, reached by a slab tilted 20 degrees about z.
    Box("Platform", {7, 0.75f, 0}, {6, 1.5f, 4});
    // The tilted top rises from below the floor at the west end to about y = 1.51 at x = 4.25. The
    // platform begins at x = 4 with its top at 1.5, so the two overlap without a step too high to
    // climb.
    Box("Ramp", {1.5f, 0.3f, 0}, {6, 0.4f, 4}, {0, 0, 20});
    engine::GameObject* outside = world.CreateObject("FarFloor");  // not under Level
    outside->transform().SetPosition({40, -0.25f, 0});
    outside->AddComponent<engine::BoxCollider>()->SetSize({10, 0.5f, 10});

    engine::NavMeshSurface* surface = level->AddComponent<engine::NavMeshSurface>();
    // Has to be set before the frame, because that is when the surface builds.
    surface->collectObjects = engine::NavCollectObjects::Children;
    world.Frame(1.0f / 60.0f);
    ASSERT_NE(surface->installedWorld(), nullptr);
    EXPECT_EQ(Path(west, {8, 1.5f, 0}), NavPathStatus::Complete);
    glm::vec3 p;
    // The far floor is flat and wide enough to walk on, so finding nothing there means it was left
    // out for not being under Level.
    EXPECT_FALSE(surface->installedWorld()->SamplePosition({40, 0, 0}, 1.0f, &p));
}

TEST_F(NavSurface, DestroyClearsOnlyItsOwnNavigation) {
    engine::NavMeshSurface* surface = AddSurface();
    ASSERT_NE(NavSystem::Get().navWorld(), nullptr);
    world.Destroy(surface);
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(NavSystem::Get().navWorld(), nullptr);

    // A newer level's navigation survives an older surface's destruction.
    engine::NavMeshSurface* old = AddSurface();
    engine::NavMeshSurface* newer = AddSurface();
    // Building the second surface replaced the first one's world, so the older surface has nothing
    // left to clear when it is destroyed.
    ASSERT_EQ(old->installedWorld(), nullptr);
    world.Destroy(old);
    world.Frame(1.0f / 60.0f);
    EXPECT_NE(NavSystem::Get().navWorld(), nullptr);
    EXPECT_EQ(newer->installedWorld(), NavSystem::Get().navWorld());
}

TEST_F(NavSurface, NoWalkableGeometryIsAnErrorNamingTheScene) {
    ErrorLog log;
    engine::GameObject* empty = world.CreateObject("Empty");
    auto* surface = empty->AddComponent<engine::NavMeshSurface>();
    // The object has no children and no collider, so this mode leaves the corridor out and gives
    // the build nothing to work with.
    surface->collectObjects = engine::NavCollectObjects::Children;
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(surface->installedWorld(), nullptr);
    EXPECT_EQ(NavSystem::Get().navWorld(), nullptr);
    // Exactly one error is expected: a failed build must not be reported twice.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("corridor"), std::string::npos) << log.errors[0];
}

}  // namespace
