// TouchControls: the on-screen controls of play. On the left half, the floating movement stick
// (Input's joystick `stickName`, drawn as a ring where it is centred and a handle where its
// finger is); on the right half, the look pad (an Input region with a faint hint); at the bottom
// right, the attack button (a UI button: a finger on it belongs to the UI and never turns the
// view). Every size is in dp and never below the minimum touch target (touch_metrics.h) at the
// UI system's screen DPI; the layout follows the screen size and DPI as they change.
// Rules: the object gets its own screen canvas (built at Awake, `sortOrder` over the game's
// HUD); Input and UiSystem must be in the World first and share one screen size (the canvas
// uses Input's pixels as its units). Enabled: everything shows and takes fingers; disabled:
// nothing does. SetVisible and SetInteractable toggle drawing and fingers separately.
#pragma once

#include "engine/core/event.h"
#include "engine/input/input.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <glm/vec2.hpp>

#include <string>

namespace engine {

class Button;
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
class SpriteAtlasAsset;

class TouchControls : public Component {
public:
    // --- Content fields ---
    // "circle", "ring" and "sword" are drawn from it; null: "ui/icons.json" of the content
    // database, else plain quads.
    SpriteAtlasAsset* icons = nullptr;
    std::string stickName = "Movement";
    int sortOrder = 100;
    float stickRadiusDp = 60.0f;   // handle travel for full deflection; the ring's radius
    float handleSizeDp = 56.0f;    // diameter
    float attackButtonDp = 88.0f;  // diameter
    float marginDp = 28.0f;        // from the screen's edges
    // The look pad's hint over the right half; 0 (the default) draws none, as any tint leaves
    // a seam down the middle of the view.
    float lookHintAlpha = 0.0f;
    // Off when the game reads the look pad itself (its own region on the right half): the
    // controls then only draw the hint, so both never compete for the finger.
    bool lookPadInput = true;

    // --- Events and state ---
    Event<> onAttack;        // the attack button was clicked, or Space pressed while shown
    Event<> onLookReleased;  // the finger that pressed the look pad lifted
    bool isLookHeld() const { return lookFinger_ >= 0; }
    int lookFinger() const { return lookFinger_; }  // Input's finger id, -1 when none
    bool isAttackHeld() const;

    void SetVisible(bool visible);
    void SetInteractable(bool interactable);
    bool visible() const { return visible_; }
    bool interactable() const { return interactable_; }

    // The laid-out sizes, in screen pixels (Input's: origin bottom-left, y up).
    float touchTargetPixels() const { return minTarget_; }
    float attackButtonPixels() const { return attackSize_; }
    float handlePixels() const { return handleSize_; }
    glm::vec2 attackButtonCenter() const { return attackCenter_; }
    const ScreenRect& lookArea() const { return lookArea_; }
    Joystick* stick() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    RectTransform* MakeElement(const char* name, RectTransform& parent);
    Image* MakeImage(const char* name, RectTransform& parent, const char* sprite,
                     const glm::vec4& color);
    void Layout();
    void Place(RectTransform* rt, glm::vec2 center, float size);
    void ApplyInput();
    void PressLook(const PointerEvent& e);
    void ReleaseLook(const PointerEvent& e);

    Input* input_ = nullptr;
    bool ownsStick_ = false;
    RegionHandle lookRegion_;
    int lookFinger_ = -1;
    bool visible_ = true;
    bool interactable_ = true;

    Canvas* canvas_ = nullptr;
    CanvasGroup* group_ = nullptr;
    Ref<RectTransform> stickBase_;
    Ref<RectTransform> stickHandle_;
    Ref<RectTransform> lookHint_;
    Ref<RectTransform> attack_;
    Ref<Button> attackButton_;
    EventToken attackToken_;

    glm::ivec2 laidOutScreen_{0, 0};
    float laidOutDpi_ = 0.0f;
    float minTarget_ = 0.0f;
    float stickRadius_ = 0.0f;
    float handleSize_ = 0.0f;
    float attackSize_ = 0.0f;
    glm::vec2 attackCenter_{0.0f};
    ScreenRect lookArea_;
};

}  // namespace engine
