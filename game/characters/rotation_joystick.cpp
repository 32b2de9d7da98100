/*
 * Turns the drag of one finger on the right half of the screen into a turning speed. The region's
 * callbacks only record which finger holds the pad; Update then looks that finger up among the
 * touches and writes delta. Delta and isPointerDown are static, so they are shared by all pads,
 * and delta is rebuilt at every Update.
 */
#include "game/characters/rotation_joystick.h"

#include <glm/geometric.hpp>

namespace brakko {

RotationJoystick* RotationJoystick::Instance = nullptr;
glm::vec2 RotationJoystick::delta{0.0f};
bool RotationJoystick::isPointerDown = false;

void RotationJoystick::Awake() {
    Instance = this;
    if (engine::Input* input = engine::Input::Current()) {
        engine::RegionDef def;
        // The callbacks capture this, so the region must not outlive the pad; OnDestroy removes
        // it.
        def.onDown = [this](const engine::PointerEvent& e) { OnPointerDown(e); };
        def.onUp = [this](const engine::PointerEvent& e) { OnPointerUp(e); };
        region_ = input->AddRegion(std::move(def));
        FitToScreen();
    }
    gameObject().SetActive(false);
}

void RotationJoystick::FitToScreen() {
    engine::Input* input = engine::Input::Current();
    if (input == nullptr || !region_) {
        return;
    }
    const int w = input->screenWidth();
    const int h = input->screenHeight();
    // Update calls this every tick, so the rectangle is sent only when the size changes. A 1920 x
    // 1080 screen gives (960, 0) to (1920, 1080).
    if (w == fittedWidth_ && h == fittedHeight_) {
        return;
    }
    fittedWidth_ = w;
    fittedHeight_ = h;
    input->SetRegionRect(region_,
                         engine::ScreenRect{{float(w) * 0.5f, 0.0f}, {float(w), float(h)}});
}

void RotationJoystick::OnEnable() {
    // A press left over from before a disable would make OnPointerDown ignore the next finger.
    isPointerDown = false;
    if (engine::Input* input = engine::Input::Current(); input != nullptr && region_) {
        input->SetRegionActive(region_, true);
    }
}

void RotationJoystick::OnDisable() {
    if (engine::Input* input = engine::Input::Current(); input != nullptr && region_) {
        input->SetRegionActive(region_, false);
    }
}

void RotationJoystick::OnDestroy() {
    if (engine::Input* input = engine::Input::Current(); input != nullptr && region_) {
        input->RemoveRegion(region_);
    }
    // A pad created later may have taken over Instance, which must then be kept.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void RotationJoystick::OnPointerDown(const engine::PointerEvent& e) {
    // The first finger owns the pad until it lifts; others are ignored.
    if (isPointerDown) {
        return;
    }
    isPointerDown = true;
    pointerId = e.pointerId;
}

void RotationJoystick::OnPointerUp(const engine::PointerEvent& e) {
    if (!isPointerDown || e.pointerId != pointerId) {
        return;
    }
    isPointerDown = false;
    delta = glm::vec2(0.0f);
    PointerUp.Raise();
}

void RotationJoystick::Update() {
    FitToScreen();
    // Cleared first, so every early return below means no turning.
    delta = glm::vec2(0.0f);
    engine::Input* input = engine::Input::Current();
    if (!isPointerDown || input == nullptr) {
        return;
    }
    // The touch list is in the order the touches began, so other fingers shift the pad's place.
    const engine::Touch* found = nullptr;
    for (int i = 0; i < input->touchCount(); ++i) {
        if (input->GetTouch(i).fingerId == pointerId) {
            found = &input->GetTouch(i);
            break;
        }
    }
    if (found == nullptr) {
        return;
    }
    const engine::Touch& touch = *found;
    if (touch.phase != engine::TouchPhase::Moved || touch.deltaTime <= 0.0f) {
        return;
    }
    // In screen heights per second: 108 pixels in 0.1 s on a height of 1080 gives 1.0. Using the
    // height for both axes keeps them equally sensitive.
    const glm::vec2 speed = touch.deltaPosition / touch.deltaTime / float(input->screenHeight());
    if (glm::length(speed) >= kMinimumDelta) {
        delta = speed;
    }
}

}  // namespace brakko
