/*
 * Feeds NaN, infinite, far away, negative and degenerate values to the navigation world and checks
 * that each call answers with its documented empty result while the world stays usable. Queries
 * are run from a table of predicates against one shared world. Agents are tested for keeping their
 * earlier state when a request is refused, and broken level geometry for giving a world that
 * exists but has no mesh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/nav/nav_test_level.h"

namespace {

using engine::NavPathStatus;
using engine::NavRayHit;
using engine::NavWorld;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
const glm::vec3 kFar{1e6f, 0.0f, 1e6f};
const glm::vec3 kNaNPoint{kNaN, 0.0f, 0.0f};

TEST(NavBadInput, QueriesGiveTheirEmptyResult) {
    auto world = navtest::MakeWorld();
    struct Case {
        const char* name;
        // Each row carries its own check, because the queries differ in arguments and in what
        // their empty result looks like.
        std::function<bool(NavWorld&)> holds;
    };
    const auto noSample = [](glm::vec3 p, float d) {
        // Captures by value, since the returned lambda runs after p and d have gone out of scope.
        return [=](NavWorld& w) {
            glm::vec3 out;
            return !w.SamplePosition(p, d, &out);
        };
    };
    const auto rayHitsAtStart = [](glm::vec3 from, glm::vec3 to) {
        return [=](NavWorld& w) {
            NavRayHit hit;
            // A ray that cannot be traced counts as blocked where it starts: it reports a hit at
            // distance 0, not a clear line.
            return w.Raycast(from, to, &hit) && hit.distance == 0.0f;
        };
    };
    const auto invalidPath = [](glm::vec3 from, glm::vec3 to) {
        return [=](NavWorld& w) {
            glm::vec3 corners[4];
            // Starts at -1 so that a count of 0 can only come from the call writing it.
            int count = -1;
            return w.CalculatePath(from, to, corners, 4, &count) == NavPathStatus::Invalid &&
                   count == 0;
        };
    };
    const Case cases[] = {
        {"sample NaN point", noSample(kNaNPoint, 5.0f)},
        {"sample infinite point", noSample({kInf, 0, 0}, kInf)},
        {"sample NaN distance", noSample(navtest::kWest, kNaN)},
        {"sample negative distance", noSample(navtest::kWest, -1.0f)},
        {"sample far point", noSample(kFar, 100.0f)},
        {"ray zero length hits nothing",
         [](NavWorld& w) {
             NavRayHit hit;
             return !w.Raycast(navtest::kWest, navtest::kWest, &hit) && hit.distance == 0.0f;
         }},
        {"ray from far off the mesh", rayHitsAtStart(kFar, navtest::kWest)},
        {"ray to NaN", rayHitsAtStart(navtest::kWest, kNaNPoint)},
        {"path from NaN", invalidPath(kNaNPoint, navtest::kEast)},
        {"path to far point", invalidPath(navtest::kWest, kFar)},
        {"path into no buffer",
         [](NavWorld& w) {
             // The caller may ask for the status alone: a null buffer is accepted even with a
             // capacity of 5, and so is a null count.
             return w.CalculatePath(navtest::kWest, navtest::kEast, nullptr, 5, nullptr) ==
                    NavPathStatus::Complete;
         }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.holds(*world)) << c.name;
    }
}

TEST(NavBadInput, AgentsRefuseBadTargetsAndSurviveBadTicks) {
    auto world = navtest::MakeWorld();
    const engine::NavAgentId lost = world->CreateAgent(kFar);
    // An agent created off the mesh still gets a real handle; it just has no place on the mesh and
    // refuses destinations.
    ASSERT_FALSE(lost.IsNull());
    EXPECT_FALSE(world->IsAgentOnNavMesh(lost));
    EXPECT_FALSE(world->SetAgentDestination(lost, navtest::kEast));
    EXPECT_EQ(world->GetAgentPathStatus(lost), NavPathStatus::Invalid);
    EXPECT_FALSE(world->WarpAgent(lost, kFar));

    const engine::NavAgentId agent = world->CreateAgent(navtest::kWest);
    ASSERT_TRUE(world->SetAgentDestination(agent, navtest::kEast));
    // The valid destination above must survive these refusals; the last check of the test looks
    // for its path.
    EXPECT_FALSE(world->SetAgentDestination(agent, kFar));
    EXPECT_FALSE(world->SetAgentDestination(agent, kNaNPoint));
    EXPECT_FALSE(world->SetAgentDestination(agent, {kInf, kInf, kInf}));
    EXPECT_FALSE(world->WarpAgent(agent, kNaNPoint));
    engine::NavAgentParams bad;
    bad.speed = kNaN;
    bad.radius = -1.0f;
    world->SetAgentParams(agent, bad);
    // The negative radius must not be stored; the default is read back in its place.
    EXPECT_EQ(world->GetAgentParams(agent).radius, engine::NavAgentParams{}.radius);
    // The ordinary step comes last, so the agent also has to get through a normal update after the
    // bad ones.
    for (float dt : {kNaN, -1.0f, 0.0f, kInf, 1.0f / 60.0f}) {
        world->Update(dt);
    }
    EXPECT_TRUE(world->IsAgentOnNavMesh(agent));
    EXPECT_EQ(world->GetAgentPathStatus(agent), NavPathStatus::Complete);  // kept its path
}

TEST(NavBadInput, DegenerateGeometryGivesAnEmptyMesh) {
    engine::SetStderrLogEnabled(false);
    const std::vector<glm::vec3> line = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    const std::vector<glm::vec3> nanVerts = {{kNaN, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    // These values are finite, but the edges are 2e30 long and their product, 4e60, is beyond the
    // float maximum of about 3.4e38, so area and normal calculations overflow.
    const std::vector<glm::vec3> hugeVerts = {
        {-1e30f, 0, -1e30f}, {-1e30f, 0, 1e30f}, {1e30f, 0, 1e30f}};
    const std::vector<uint32_t> tri = {0, 1, 2};
    // Index 7 points past the three vertices of the list it is paired with.
    const std::vector<uint32_t> outOfRange = {0, 1, 7};
    const std::vector<engine::NavBox> flatBox = {{{0, 0, 0}, {1, 0, 1}, 0.0f}};
    struct Case {
        const char* name;
        engine::NavGeometry geometry;
    };
    const Case cases[] = {
        {"nothing", {}},
        {"zero-area triangle", {line, tri, {}}},
        {"index out of range", {line, outOfRange, {}}},
        {"non-finite vertex", {nanVerts, tri, {}}},
        {"huge coordinates", {hugeVerts, tri, {}}},
        {"box with no height", {{}, {}, flatBox}},
    };
    for (const Case& c : cases) {
        auto world = NavWorld::Create(c.geometry);
        // Bad geometry does not make Create fail: callers get a world whose HasMesh is false, and
        // the calls below must work on it.
        ASSERT_NE(world, nullptr) << c.name;
        EXPECT_FALSE(world->HasMesh()) << c.name;
        glm::vec3 out;
        // The search has no distance limit, so failure means there is no mesh to find.
        EXPECT_FALSE(world->SamplePosition({0, 0, 0}, kInf, &out)) << c.name;
        const engine::NavAgentId agent = world->CreateAgent({0, 0, 0});
        EXPECT_FALSE(world->IsAgentOnNavMesh(agent)) << c.name;
        // Nothing is checked after these two calls; the case holds if they return.
        world->CreateObstacle({});
        world->Update(1.0f / 60.0f);
    }
}

}  // namespace
