// The cone's fan, its reach, the range tests and the breakable boxes it finds.
#include "game/common/vector_ulti.h"
#include "tests/game/characters/fov_fixture.h"

#include <glm/geometric.hpp>

#include <vector>

namespace brakko::test {
namespace {

TEST_F(FovWorld, FanOf75DegreesAnd50RaysRunsFromTheLeftEdgeToTheRightAtTheReach) {
    fov->DrawFieldOfView();
    ASSERT_TRUE(fov->IsDrawn());
    const auto v = fov->Vertices();
    const auto uv = fov->Uv();
    const auto tri = fov->Triangles();
    ASSERT_EQ(v.size(), 51u);
    ASSERT_EQ(uv.size(), 51u);
    ASSERT_EQ(tri.size(), 150u);
    EXPECT_EQ(v[0], glm::vec3(0.0f));
    EXPECT_EQ(uv[0], glm::vec2(0.0f));
    for (int k = 1; k <= 50; ++k) {
        const float expected = 127.5f - static_cast<float>(k - 1) * 75.0f / 49.0f;
        EXPECT_NEAR(VectorUlti::GetAngleFromVector(v[k]), expected, 1e-3f) << "vertex " << k;
        EXPECT_NEAR(glm::length(v[k]), 7.0f, 1e-4f);
        EXPECT_NEAR(uv[k].x, 1.0f, 1e-5f);
        EXPECT_NEAR(uv[k].y, 1.0f, 1e-5f);
        EXPECT_EQ(tri[(k - 1) * 3], 0u);
        EXPECT_EQ(tri[(k - 1) * 3 + 1], static_cast<uint32_t>(k - 1));
        EXPECT_EQ(tri[(k - 1) * 3 + 2], static_cast<uint32_t>(k));
    }
    EXPECT_NEAR(VectorUlti::GetAngleFromVector(v[50]), 52.5f, 1e-3f);
    EXPECT_LT(v[1].x, 0.0f);  // the left end comes first
    EXPECT_NEAR(fov->BoundsMin().x, v[1].x, 1e-5f);
    EXPECT_NEAR(fov->BoundsMax().x, v[50].x, 1e-5f);
    EXPECT_NEAR(fov->BoundsMax().z, 7.0f, 1e-3f);
    fov->DeleteFieldOfView();
    EXPECT_FALSE(fov->IsDrawn());
    EXPECT_FLOAT_EQ(fov->ViewDistance(), 7.0f);  // the reach of the last drawing stays
}

TEST_F(FovWorld, ReachGrowsForThePlayerAndWithScaleTimesAttackRangeScale) {
    struct Case {
        bool isPlayer;
        float scale;
        float attackRangeScale;
        float reach;
    };
    const Case cases[] = {
        {false, 1.0f, 1.0f, 7.0f}, {true, 1.0f, 1.0f, 9.0f},  {false, 2.0f, 1.0f, 14.0f},
        {true, 2.0f, 0.5f, 13.5f}, {false, 0.5f, 1.0f, 3.5f}, {false, 3.0f, 0.0f, 7.0f},
    };
    EXPECT_FLOAT_EQ(fov->ViewDistance(), 0.0f);  // nothing drawn yet
    for (const Case& c : cases) {
        bearer.isPlayer = c.isPlayer;
        bearer.scaleRatio = c.scale;
        data.attackRangeScale = c.attackRangeScale;
        fov->DrawFieldOfView();
        EXPECT_FLOAT_EQ(fov->ViewDistance(), c.reach)
            << "player " << c.isPlayer << " scale " << c.scale;
        EXPECT_NEAR(glm::length(fov->Vertices()[25]), c.reach, 1e-4f);
    }
    FieldOfView alone(nullptr, *holder);
    bearer.scaleRatio = 5.0f;
    alone.SetParameter(&data);
    alone.DrawFieldOfView();
    EXPECT_FLOAT_EQ(alone.ViewDistance(), 7.0f);
}

TEST_F(FovWorld, IsInRangeTable) {
    fov->DrawFieldOfView();  // R = 7, bearer Size 0.5
    const glm::vec3 at45 = VectorUlti::GetVectorFromAngle(45.0f) * 5.0f;
    const glm::vec3 at135 = VectorUlti::GetVectorFromAngle(135.0f) * 5.0f;
    struct Case {
        const char* what;
        glm::vec3 point;
        float size;
        bool inRange;
    };
    const Case cases[] = {
        {"ahead at R + s", {0, 0, 7.25f}, 0.25f, true},
        {"ahead just past R + s", {0, 0, 7.27f}, 0.25f, false},
        {"behind, touching", {0, 0, -(0.5f + 0.3f - 0.01f)}, 0.3f, true},
        {"behind, just apart", {0, 0, -(0.5f + 0.3f + 0.01f)}, 0.3f, false},
        {"side, touching", {0.7f, 0, 0}, 0.25f, true},
        {"above the apex at R", {0, 4, 7}, 0.0f, true},
        {"below the apex at R", {0, -3, 7}, 0.0f, true},
        {"right of the edge, radius 1 reaches in", at45, 1.0f, true},
        {"right of the edge, radius 0.5 does not", at45, 0.5f, false},
        {"left of the edge, radius 1 reaches in", at135, 1.0f, true},
        {"left of the edge, no radius", at135, 0.0f, false},
        {"behind, far", {0, 0, -3}, 0.0f, false},
        {"inside, near the right edge", VectorUlti::GetVectorFromAngle(53.0f) * 6.0f, 0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fov->IsInRange(c.point, c.size), c.inRange) << c.what;
    }
}

TEST_F(FovWorld, IsInRangeIgnoreDistanceTable) {
    fov->DrawFieldOfView();
    struct Case {
        float angle;
        float distance;
        float size;
        bool inside;
    };
    const Case cases[] = {
        {90.0f, 100.0f, 0.0f, true},  // far ahead: distance plays no part
        {52.6f, 3.0f, 0.0f, true},
        {52.4f, 3.0f, 0.0f, false},
        {127.4f, 3.0f, 0.0f, true},
        {127.6f, 3.0f, 0.0f, false},
        {270.0f, 3.0f, 0.0f, false},
        {0.0f, 50.0f, 0.0f, false},
        {180.0f, 50.0f, 0.0f, false},  // Sideways, the left edge of a body at 40 degrees needs a
                                       // radius past 2.73 to reach 52.5.
        {40.0f, 10.0f, 3.0f, true},
        {40.0f, 10.0f, 2.5f, false},
    };
    for (const Case& c : cases) {
        const glm::vec3 p = VectorUlti::GetVectorFromAngle(c.angle) * c.distance;
        EXPECT_EQ(fov->IsInRangeIgnoreDistance(p, c.size), c.inside)
            << "angle " << c.angle << " distance " << c.distance << " size " << c.size;
    }
}

TEST_F(FovWorld, SectorFollowsTheHolderTransform) {
    holder->transform().SetPosition({10, 2, 10});
    holder->transform().SetEulerAngles({0, 90, 0});  // forward is now +x
    fov->DrawFieldOfView();
    EXPECT_TRUE(fov->IsInRange({15, 0, 10}, 0.0f));
    EXPECT_FALSE(fov->IsInRange({10, 0, 15}, 0.0f));
    EXPECT_FALSE(fov->IsInRange({10, 0, 5}, 0.0f));
    EXPECT_FALSE(fov->IsInRange({18.5f, 0, 10}, 0.0f));
}

TEST_F(FovWorld, BeforeTheFirstDrawingOnlyBodiesOverTheApexAreInRange) {
    // R = 0: a body must cover the apex itself.
    EXPECT_TRUE(fov->IsInRange({0, 0, 0.3f}, 0.4f));
    EXPECT_TRUE(fov->IsInRange({0, 0, -0.3f}, 0.4f));
    EXPECT_FALSE(fov->IsInRange({0, 0, 0.6f}, 0.2f));
    engine::BoxCollider* near = Box({0, 0.5f, 2}, {1, 1, 1});
    engine::BoxCollider* const boxes[] = {near};
    EXPECT_TRUE(fov->FindBreakableObjectsInView(boxes).empty());
}

TEST_F(FovWorld, RayCountBelowTwoIsLoggedAndTwoAreDrawn) {
    ConeFOVData one(75.0f, 7.0f, 1);
    fov->SetParameter(&one);
    EXPECT_EQ(fov->RayCount(), 2);
    fov->DrawFieldOfView();
    ASSERT_EQ(fov->Vertices().size(), 3u);
    EXPECT_NEAR(VectorUlti::GetAngleFromVector(fov->Vertices()[1]), 127.5f, 1e-3f);
    EXPECT_NEAR(VectorUlti::GetAngleFromVector(fov->Vertices()[2]), 52.5f, 1e-3f);
}

TEST_F(FovWorld, BreakableBoxesInViewByCornerNearestPointOrEdge) {
    fov->DrawFieldOfView();  // R = 7
    // A corner in the sector.
    engine::BoxCollider* cornerIn = Box({0.5f, 0.5f, 5.0f}, {1, 1, 1});
    // Straddling the apex's forward line, wider than the sector at that depth: no corner is
    // inside, but the nearest point (straight ahead) is.
    engine::BoxCollider* wide = Box({0, 0.5f, 3.0f}, {30, 1, 0.5f});
    // A bar crossing the right edge: its outer end lies right of the sector, its inner end
    // past the reach, and its nearest point right of the sector; only the edge test finds it.
    engine::BoxCollider* crossing = Box({4, 0, 5}, {7.211f, 1, 0.4f}, -123.69f);
    engine::BoxCollider* far = Box({0, 0.5f, 20}, {1, 1, 1});
    engine::BoxCollider* behind = Box({0, 0.5f, -4}, {1, 1, 1});
    engine::BoxCollider* disabled = Box({0, 0.5f, 4}, {1, 1, 1});
    disabled->SetEnabled(false);
    engine::BoxCollider* const boxes[] = {cornerIn, far, wide, nullptr, behind, disabled, crossing};

    const glm::vec3 apex(0.0f);
    ASSERT_FALSE(fov->IsInRangeIgnoreDistance(crossing->ClosestPoint(apex), 0.0f));
    const auto found = fov->FindBreakableObjectsInView(boxes);
    EXPECT_EQ(std::vector<int32_t>(found.begin(), found.end()), (std::vector<int32_t>{0, 2, 6}));
    EXPECT_EQ(fov->BreakableObjectsInView().size(), 3u);

    // Turned away, the same boxes are out of view; the list is rebuilt, not appended to.
    holder->transform().SetEulerAngles({0, 180, 0});
    fov->DrawFieldOfView();
    fov->Update(boxes);
    const auto away = fov->BreakableObjectsInView();
    EXPECT_EQ(std::vector<int32_t>(away.begin(), away.end()), (std::vector<int32_t>{4}));
}

}  // namespace
}  // namespace brakko::test
