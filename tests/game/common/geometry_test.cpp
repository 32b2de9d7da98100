// Ground-plane angles, and the segment and rectangle-circle tests.
#include "game/common/intersection.h"
#include "game/common/vector_ulti.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace brakko {
namespace {

// Angles are degrees from +x towards +z, so the vector is (cos, 0, sin). Any angle may go in, but
// reading back gives 0 up to, not including, 360: -45 becomes (0.707, 0, -0.707) and reads as 315,
// and 450 reads as 90.
TEST(VectorUlti, AnglesAndVectorsRoundTripIntoZeroTo360) {
    struct Case {
        float angle;
        glm::vec3 vector;
        float readBack;
    };
    const Case cases[] = {
        {0.0f, {1, 0, 0}, 0.0f},
        {90.0f, {0, 0, 1}, 90.0f},
        {180.0f, {-1, 0, 0}, 180.0f},
        {270.0f, {0, 0, -1}, 270.0f},
        {359.9f, {0.99999848f, 0, -0.00174533f}, 359.9f},
        {-90.0f, {0, 0, -1}, 270.0f},
        {-45.0f, {0.70710678f, 0, -0.70710678f}, 315.0f},
        {-360.0f, {1, 0, 0}, 0.0f},
        {450.0f, {0, 0, 1}, 90.0f},
    };
    for (const Case& c : cases) {
        const glm::vec3 v = VectorUlti::GetVectorFromAngle(c.angle);
        EXPECT_NEAR(v.x, c.vector.x, 1e-5f) << c.angle;
        EXPECT_EQ(v.y, 0.0f);
        EXPECT_NEAR(v.z, c.vector.z, 1e-5f) << c.angle;
        const float back = VectorUlti::GetAngleFromVector(v);
        EXPECT_GE(back, 0.0f) << c.angle;
        EXPECT_LT(back, 360.0f) << c.angle;
        // 0 and 360 are the same direction; allow either side of the seam.
        const float diff = std::fmod(std::abs(back - c.readBack), 360.0f);
        // Measures the shorter way round the circle: a reading of 359.9999 where 0 is expected
        // gives a diff of 359.9999, and 360 minus that is 0.0001, which passes.
        EXPECT_LT(std::min(diff, 360.0f - diff), 1e-3f) << c.angle << " read " << back;
    }
}

TEST(VectorUlti, ReadingAnAngleIgnoresLengthAndHeight) {
    EXPECT_NEAR(VectorUlti::GetAngleFromVector({0, 50, 3}), 90.0f, 1e-5f);
    EXPECT_NEAR(VectorUlti::GetAngleFromVector({-20, -7, -20}), 225.0f, 1e-4f);
    EXPECT_EQ(VectorUlti::GetAngleFromVector({0, 1, 0}), 0.0f);  // straight up: no NaN
    EXPECT_EQ(VectorUlti::GetAngleFromVector({0, 0, 0}), 0.0f);
    // Just below the +x axis: stays under 360.
    EXPECT_LT(VectorUlti::GetAngleFromVector({1, 0, -1e-9f}), 360.0f);
}

// An omitted or nullopt component keeps its old value. ToVectorXZ drops y going from 3D to 2D, and
// going back puts the second component into z with a height of 0.
TEST(VectorUlti, SetReplacesOnlyTheGivenComponentsAndXZConvertsBothWays) {
    const glm::vec3 v(1, 2, 3);
    EXPECT_EQ(VectorUlti::Set(v), v);
    EXPECT_EQ(VectorUlti::Set(v, std::nullopt, 9.0f), glm::vec3(1, 9, 3));
    EXPECT_EQ(VectorUlti::Set(v, 7.0f, std::nullopt, 8.0f), glm::vec3(7, 2, 8));
    EXPECT_EQ(VectorUlti::Set(glm::vec2(1, 2), std::nullopt, 5.0f), glm::vec2(1, 5));
    EXPECT_EQ(VectorUlti::Move(v, {1, -1, 0.5f}), glm::vec3(2, 1, 3.5f));
    EXPECT_EQ(VectorUlti::ToVectorXZ(v), glm::vec2(1, 3));
    EXPECT_EQ(VectorUlti::ToVectorXZ(glm::vec2(4, 5)), glm::vec3(4, 0, 5));
}

// Touching at an end point counts as meeting, while parallel segments never do, even when they
// overlap, since they have no single crossing point. In the row where only the boxes overlap, both
// ends of the second segment have x greater than y, so they lie on one side of the line x = y.
TEST(Intersection, SegmentsTable) {
    struct Case {
        const char* what;
        glm::vec2 p1, p2, p3, p4;
        bool meets;
        glm::vec2 at;
    };
    const Case cases[] = {
        {"crossing X", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},
        {"T: an end point on the other's middle", {0, 0}, {2, 0}, {1, 0}, {1, 3}, true, {1, 0}},
        {"shared end point", {0, 0}, {1, 0}, {1, 0}, {1, 1}, true, {1, 0}},
        {"shared end point, reversed", {1, 1}, {1, 0}, {0, 0}, {1, 0}, true, {1, 0}},
        {"parallel, overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false, {}},
        {"parallel, apart", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false, {}},
        {"boxes overlap, lines miss", {0, 0}, {2, 2}, {2, 0}, {1.2f, 0.9f}, false, {}},
        {"disjoint boxes", {0, 0}, {1, 1}, {2, 2}, {3, 0}, false, {}},
        {"lines would cross past an end", {0, 0}, {1, 0}, {2, -1}, {2, 1}, false, {}},
        {"vertical and horizontal", {5, -1}, {5, 4}, {3, 2}, {8, 2}, true, {5, 2}},
    };
    for (const Case& c : cases) {
        // A marker no case expects as a crossing, so a write to q on a miss shows up.
        glm::vec2 q(-99.0f);
        EXPECT_EQ(Intersection::IsLineIntersection(c.p1, c.p2, c.p3, c.p4, q), c.meets) << c.what;
        if (c.meets) {
            EXPECT_NEAR(q.x, c.at.x, 1e-5f) << c.what;
            EXPECT_NEAR(q.y, c.at.y, 1e-5f) << c.what;
        } else {
            EXPECT_EQ(q, glm::vec2(-99.0f)) << c.what;  // untouched
        }
    }
}

// The circle is packed as centre x, centre y, radius, and y grows upwards, so top is greater than
// bottom. Touching does not count: a centre at x = 5 with radius 1 just reaches the side at 4 and
// misses, while 4.9 overlaps.
TEST(Intersection, RectangleAndCircleTable) {
    const glm::vec4 rect(0, 2, 4, 0);  // left, top, right, bottom
    struct Case {
        const char* what;
        glm::vec3 circle;
        bool meets;
    };
    // The corner rows need the real distance to the corner (4, 2). From (4.5, 2.5) it is 0.707,
    // within 0.75; from (4.6, 2.6) it is 0.849, beyond 0.8, although the circle's bounding box
    // does overlap the rectangle.
    const Case cases[] = {
        {"centre inside", {2, 1, 0.1f}, true},
        {"tangent to the right side", {5, 1, 1}, false},
        {"tangent to the top", {2, 3, 1}, false},
        {"overlapping the right side", {4.9f, 1, 1}, true},
        {"near a corner, inside its reach", {4.5f, 2.5f, 0.75f}, true},
        {"near a corner, out of reach", {4.6f, 2.6f, 0.8f}, false},
        {"far away", {10, 10, 2}, false},
        {"huge circle around it", {2, 1, 100}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Intersection::IsRectangleIntersectWithCircle(rect, c.circle), c.meets) << c.what;
    }
}

}  // namespace
}  // namespace brakko
