// The off-screen pointer's placement against a real camera, the countdown's steps and the
// booster offer's bag: widgets that need no match.
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/hud/booster_manager.h"
#include "game/ui/hud/tracker.h"
#include "game/ui/hud/ui_time_countdown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace brakko::test {
namespace {

// Display size in pixels. Viewport fractions scale by it: x = 1.11 lies at about 2131, some 211
// pixels past the right edge.
constexpr float kW = 1920.0f;
constexpr float kH = 1080.0f;
// Half the pointer's 96 pixel side. While the pointer is fully inside the display, its centre
// stays between 48 and 1872 across and between 48 and 1032 up.
constexpr float kHalfPointer = 48.0f;

// Builds a camera, a display, a pointer inside it and a player in the middle of the view. Tests
// place the target and call OnUpdate themselves; no world frame runs in between.
class TrackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* camObject = world_.CreateObject("Camera");
        camera_ = camObject->AddComponent<engine::Camera>();
        camera_->SetAspect(kW / kH);
        engine::GameObject* area = world_.CreateObject("Display");
        display_ = area->AddComponent<engine::RectTransform>();
        display_->sizeDelta = {kW, kH};
        engine::GameObject* pointer = world_.CreateObject("Pointer");
        pointer->transform().SetParent(&area->transform(), false);
        pointerRect_ = pointer->AddComponent<engine::RectTransform>();
        // With both anchors on the lower-left corner, anchoredPosition counts pixels from that
        // corner and compares directly with display coordinates.
        pointerRect_->SetAnchors({0, 0}, {0, 0});
        pointerRect_->sizeDelta = {2 * kHalfPointer, 2 * kHalfPointer};
        tracker_ = pointer->AddComponent<Tracker>();
        tracker_->mainCamera = camera_;
        tracker_->screenBoundRectransform = display_;
        tracker_->displayRectTransform = display_;
        tracker_->rectTransform = pointerRect_;
        center_ = world_.CreateObject("Player");
        // The first test reads centerAnchorPosition before any OnUpdate, so the player must
        // already stand in mid-view, with camera and rectangles assigned, when it is handed over.
        center_->transform().SetPosition(camera_->ViewportToWorldPoint({0.5f, 0.5f, 10.0f}));
        tracker_->SetCenterObject(center_);
        target_ = world_.CreateObject("Target");
        tracker_->SetTrackingTarget(target_);
    }

    // Places the target at a viewport point 10 m in front and runs the pointer.
    void AimAt(float vx, float vy) {
        target_->transform().SetPosition(camera_->ViewportToWorldPoint({vx, vy, 10.0f}));
        tracker_->OnUpdate();
    }

    engine::World world_;
    engine::Camera* camera_ = nullptr;
    engine::RectTransform* display_ = nullptr;
    engine::RectTransform* pointerRect_ = nullptr;
    Tracker* tracker_ = nullptr;
    engine::GameObject* center_ = nullptr;
    engine::GameObject* target_ = nullptr;
};

TEST_F(TrackerTest, PointerShowsOnlyPastTheMarginAndSitsInsideTheEdgeFacingThePlayer) {
    EXPECT_NEAR(tracker_->centerAnchorPosition.x, kW / 2, 0.5f);
    EXPECT_NEAR(tracker_->centerAnchorPosition.y, kH / 2, 0.5f);
    // The margin ends at 1.1. A target at 1.05 is off the screen but still gets no pointer, while
    // 1.11 below does.
    AimAt(1.05f, 0.5f);
    EXPECT_FALSE(pointerRect_->gameObject().activeSelf()) << "within the 10% margin";
    AimAt(1.11f, 0.5f);
    ASSERT_TRUE(pointerRect_->gameObject().activeSelf());
    EXPECT_NEAR(pointerRect_->anchoredPosition.x, kW - kHalfPointer, 0.5f);
    EXPECT_NEAR(pointerRect_->anchoredPosition.y, kH / 2, 0.5f);
    // The player lies to the left: 180 degrees, drawn pointing up, so turned by 90.
    EXPECT_NEAR(pointerRect_->transform().localEulerAngles().z, 90.0f, 0.1f);
    AimAt(0.5f, -0.2f);
    EXPECT_NEAR(pointerRect_->anchoredPosition.y, kHalfPointer, 0.5f);
}

TEST_F(TrackerTest, TargetBehindTheCameraPointsFromTheOppositeSide) {
    // Mirrored through the camera: in front it would be up and to the right.
    const glm::vec3 front = camera_->ViewportToWorldPoint({0.8f, 0.7f, 10.0f});
    const glm::vec3 camPos = camera_->transform().position();
    // Reflects the point through the camera, putting it the same distance behind. A plain
    // perspective divide would give 0.8, 0.7 again, which looks on-screen and would hide the
    // pointer; the flipped signs checked below put it past the margin instead.
    target_->transform().SetPosition(camPos - (front - camPos));
    const glm::vec3 v = tracker_->GetViewportPosition(target_->transform().position());
    EXPECT_NEAR(v.x, -0.8f, 1e-3f);
    EXPECT_NEAR(v.y, -0.7f, 1e-3f);
    tracker_->OnUpdate();
    ASSERT_TRUE(pointerRect_->gameObject().activeSelf());
    const glm::vec2 p = pointerRect_->anchoredPosition;
    // In pixels the target is at (-1536, -756). A line to it from the centre (960, 540) meets the
    // left edge at a height of about 41, less than half a pointer from the corner, so either edge
    // is accepted.
    EXPECT_TRUE(p.x <= kHalfPointer + 0.5f || p.y <= kHalfPointer + 0.5f)
        << "on the lower-left edges, at " << p.x << ", " << p.y;
}

TEST_F(TrackerTest, FirstEdgeCrossedInTheOrderTopRightLeftBottomKeptHalfAPointerInside) {
    struct Case {
        const char* what;
        glm::vec2 center, target, expected;
    };
    // Edges are tried in a fixed order, not by distance along the line. In "top before left" the
    // line meets x = 0 first, at y = 945, yet the top wins: y = 1080 is reached at 0.6 of the way,
    // where x = -960 + 0.6 * 1920 = 192. In both "before bottom" rows the side is met halfway, at
    // y = 135.
    const Case cases[] = {
        {"straight above", {kW / 2, kH / 2}, {kW / 2, 2000}, {kW / 2, kH - kHalfPointer}},
        {"through the corner: top and right",
         {kW / 2, kH / 2},
         {2880, 1620},
         {kW - kHalfPointer, kH - kHalfPointer}},
        {"top before left", {-960, 270}, {960, 1620}, {192, kH - kHalfPointer}},
        {"right before bottom", {2880, 810}, {960, -540}, {kW - kHalfPointer, 135}},
        {"left before bottom", {-960, 810}, {960, -540}, {kHalfPointer, 135}},
        {"nothing crossed: the inset corner", {100, 100}, {200, 200}, {kHalfPointer, kHalfPointer}},
    };
    for (const Case& c : cases) {
        // Written directly, because several cases need a centre outside the display, such as x =
        // -960.
        tracker_->centerAnchorPosition = glm::vec3(c.center, 0.0f);
        const glm::vec3 e = tracker_->GetCloseEdgePosition(glm::vec3(c.target, 0.0f));
        EXPECT_NEAR(e.x, c.expected.x, 0.5f) << c.what;
        EXPECT_NEAR(e.y, c.expected.y, 0.5f) << c.what;
        EXPECT_EQ(e.z, 0.0f) << c.what;
    }
}

TEST(UiTimeCountdown, ShowsThreeTwoOneAboutOnePerSecondThenHides) {
    engine::World world;
    engine::GameObject* o = world.CreateObject("Countdown");
    auto* countdown = o->AddComponent<UiTimeCountdown>();
    countdown->txtTime = world.CreateObject("Number")->AddComponent<engine::Text>();
    countdown->txtTitle = world.CreateObject("Title")->AddComponent<engine::Text>();
    // Hidden first, so that the check after Setup proves Setup itself shows the object.
    o->SetActive(false);
    countdown->Setup();
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(countdown->txtTitle->text, "Starting in");
    std::vector<std::string> shown{countdown->txtTime->text};
    int frames = 0;
    // The frame limit makes a countdown that never hides fail the checks below instead of looping
    // forever.
    while (o->activeSelf() && frames < 100) {
        world.Frame(0.1f);
        ++frames;
        // Compared after the frame, so a "0" written in the very frame that hides the object is
        // still recorded.
        if (countdown->txtTime->text != shown.back()) {
            shown.push_back(countdown->txtTime->text);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_FALSE(o->activeSelf());
    EXPECT_GE(frames, 30);  // a step needs more than 1 s: 11 frames of 0.1 s each
    // Three steps of 11 frames make 33. A "0" that stayed for a step of its own would need 44 and
    // fail here.
    EXPECT_LE(frames, 36);
}

TEST(BoosterManager, TwoDifferentBoostersEachPhaseFromABagThatSpansPhases) {
    engine::World world;
    engine::GameObject* root = world.CreateObject("Boosters");
    auto* manager = root->AddComponent<BoosterManager>();
    for (int i = 0; i < 3; ++i) {
        manager->ListBoosters.emplace_back(world.CreateObject("Booster" + std::to_string(i)));
    }
    for (int phase = 0; phase < 60; ++phase) {
        // Copied before Setup, which draws from the bag and may refill it.
        const std::vector<int32_t> bagBefore = manager->listIdTmp;
        manager->Setup();
        std::set<int32_t> shown;
        for (int32_t i = 0; i < 3; ++i) {
            if (manager->ListBoosters[size_t(i)]->activeSelf()) {
                shown.insert(i);
            }
        }
        ASSERT_EQ(shown.size(), 2u) << "phase " << phase;
        // Each id left over must appear in the next phase. With two shown per phase, the bag can
        // therefore carry over two ids at most.
        for (int32_t left : bagBefore) {
            EXPECT_TRUE(shown.contains(left))
                << "phase " << phase << ": the bag's " << left << " comes before a refill";
        }
    }
}

}  // namespace
}  // namespace brakko::test
