/*
 * Builds the touch widgets as children of the component's own object and keeps them in step with
 * Input. Awake finds Input, creates the widgets, sets up the stick and the look region, and ends
 * with Layout, which turns the dp sizes into pixels. LateUpdate repeats Layout when the screen
 * size or DPI changed, then moves the ring and handle to where the Joystick reports them. Whether
 * fingers are taken is decided in ApplyInput alone, which switches the canvas group, the look
 * region and the stick together.
 */
#include "engine/ui/touch_controls.h"

#include "engine/content/asset_database.h"
#include "engine/core/log.h"
#include "engine/render/sprite_atlas_asset.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/touch_metrics.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_system.h"

#include <algorithm>

namespace engine {

namespace {
constexpr glm::vec4 kStickColor{1.0f, 1.0f, 1.0f, 0.45f};
constexpr glm::vec4 kHandleColor{1.0f, 1.0f, 1.0f, 0.7f};
constexpr glm::vec4 kAttackColor{0.9f, 0.25f, 0.22f, 0.85f};
}  // namespace

// Looked up by name at each call, so no pointer is kept that could outlive the joystick. stickName
// must therefore not change after Awake, as OnDestroy removes the stick by the same name.
Joystick* TouchControls::stick() const {
    return input_ != nullptr ? input_->FindJoystick(stickName) : nullptr;
}

bool TouchControls::isAttackHeld() const {
    const Button* b = attackButton_.Get();
    return b != nullptr && b->isPressed();
}

RectTransform* TouchControls::MakeElement(const char* name, RectTransform& parent) {
    GameObject* o = World::Current().CreateObject(name, gameObject().scene());
    o->transform().SetParent(&parent.transform(), false);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});  // canvas units are Input's pixels from the bottom-left
    return rt;
}

Image* TouchControls::MakeImage(const char* name, RectTransform& parent, const char* sprite,
                                const glm::vec4& color) {
    RectTransform* rt = MakeElement(name, parent);
    auto* image = rt->gameObject().AddComponent<Image>();
    image->color = color;
    // Off by default so that decoration never takes a press: the look hint covers the whole right
    // half and would otherwise keep fingers from the look region. Awake turns it on for the attack
    // button alone.
    image->raycastTarget = false;
    if (!FindSpriteRef(icons, sprite, image->sprite)) {
        image->sprite = SpriteRef{};  // a plain quad still shows where the control is
    }
    return image;
}

void TouchControls::Awake() {
    input_ = Input::Current();
    if (input_ == nullptr) {
        EngineLogError("TouchControls '" + gameObject().name() +
                       "': the World has no Input; the controls only draw");
    }
    if (icons == nullptr && AssetDatabase::Current() != nullptr) {
        icons = AssetDatabase::Current()->Load<SpriteAtlasAsset>("ui/icons.json");
    }
    GameObject& o = gameObject();
    auto* root = o.GetComponent<RectTransform>();
    if (root == nullptr) {
        root = o.AddComponent<RectTransform>();
    }
    canvas_ = o.GetComponent<Canvas>();
    if (canvas_ == nullptr) {
        canvas_ = o.AddComponent<Canvas>();
    }
    canvas_->sortOrder = sortOrder;
    canvas_->scaleMode = CanvasScaleMode::ConstantPixelSize;
    group_ = o.GetComponent<CanvasGroup>();
    if (group_ == nullptr) {
        group_ = o.AddComponent<CanvasGroup>();
    }

    // The widgets are made back to front, as later children draw on top: the hint lies under
    // everything and the handle over its ring.
    lookHint_ = MakeImage("LookPadHint", *root, "", glm::vec4(1, 1, 1, lookHintAlpha))
                    ->GetComponent<RectTransform>();
    // Layout places the hint by its lower-left corner, not by its centre as Place does for the
    // others.
    lookHint_->pivot = {0, 0};
    lookHint_->gameObject().SetActive(lookHintAlpha > 0.0f);
    stickBase_ = MakeImage("StickBase", *root, "ring", kStickColor)->GetComponent<RectTransform>();
    stickHandle_ =
        MakeImage("StickHandle", *root, "circle", kHandleColor)->GetComponent<RectTransform>();
    Image* attack = MakeImage("AttackButton", *root, "circle", kAttackColor);
    attack->raycastTarget = true;
    attack_ = attack->GetComponent<RectTransform>();
    attackButton_ = attack->gameObject().AddComponent<Button>();
    attackToken_ = attackButton_->onClick.Subscribe([this] { onAttack.Raise(); });
    Image* icon = MakeImage("AttackIcon", *attack_, "sword", glm::vec4(1.0f));
    // Anchored to the middle 60% of the button with no size of its own, so it follows the button's
    // size: a 100-pixel button gets a 60-pixel icon.
    icon->GetComponent<RectTransform>()->SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
    icon->GetComponent<RectTransform>()->sizeDelta = {0, 0};

    if (input_ != nullptr) {
        // A joystick already registered under this name keeps its own settings: ownsStick_ stays
        // false, so Layout does not redefine it and OnDestroy does not remove it. The plain
        // definition given to a new one is replaced by Layout below.
        if (input_->FindJoystick(stickName) == nullptr) {
            input_->AddJoystick(stickName, JoystickDef{});
            ownsStick_ = true;
        }
        if (lookPadInput) {
            RegionDef look;
            look.onDown = [this](const PointerEvent& e) { PressLook(e); };
            look.onUp = [this](const PointerEvent& e) { ReleaseLook(e); };
            lookRegion_ = input_->AddRegion(std::move(look));
        }
    }
    // Comes last because it needs the canvas, the widgets, the region and the stick to exist.
    Layout();
}

void TouchControls::OnEnable() {
    lookFinger_ = -1;
    for (int i = 0; i < transform().childCount(); ++i) {
        transform().GetChild(i)->gameObject().SetActive(true);
    }
    // The loop above has just activated every child, so a hint with zero alpha has to be switched
    // off again.
    if (RectTransform* hint = lookHint_.Get()) {
        hint->gameObject().SetActive(lookHintAlpha > 0.0f);
    }
    ApplyInput();
}

// Drops a held look finger without raising onLookReleased, so code that follows a drag should also
// check isLookHeld().
void TouchControls::OnDisable() {
    lookFinger_ = -1;
    for (int i = 0; i < transform().childCount(); ++i) {
        transform().GetChild(i)->gameObject().SetActive(false);
    }
    ApplyInput();
}

void TouchControls::OnDestroy() {
    if (input_ == nullptr) {
        return;
    }
    input_->RemoveRegion(lookRegion_);
    if (ownsStick_) {
        input_->RemoveJoystick(stickName);
    }
}

// Changes only the group's alpha and the Space key. At alpha 0 the UI's hit test skips the attack
// button, while the stick and the look region stay active until SetInteractable or disabling turns
// them off.
void TouchControls::SetVisible(bool visible) {
    visible_ = visible;
    if (group_ != nullptr) {
        group_->alpha = visible ? 1.0f : 0.0f;
    }
}

void TouchControls::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable) {
        // The finger may still be down; its later release no longer matches lookFinger_ and raises
        // nothing.
        lookFinger_ = -1;
    }
    ApplyInput();
}

void TouchControls::ApplyInput() {
    const bool on = interactable_ && isActiveAndEnabled();
    if (group_ != nullptr) {
        group_->interactable = on;
        group_->blocksRaycasts = on;
    }
    if (input_ == nullptr) {
        return;
    }
    input_->SetRegionActive(lookRegion_, on);
    if (Joystick* s = stick()) {
        if (on) {
            s->Enable();
        } else {
            s->Disable();
        }
    }
}

// The first finger keeps the pad: if finger 3 presses and then 5, finger 5 is ignored, and only
// the release of 3 ends the look.
void TouchControls::PressLook(const PointerEvent& e) {
    if (lookFinger_ < 0) {
        lookFinger_ = e.pointerId;
    }
}

void TouchControls::ReleaseLook(const PointerEvent& e) {
    if (e.pointerId == lookFinger_) {
        // Cleared before the event, so handlers already see isLookHeld() as false.
        lookFinger_ = -1;
        onLookReleased.Raise();
    }
}

void TouchControls::Place(RectTransform* rt, glm::vec2 center, float size) {
    if (rt != nullptr) {
        rt->anchoredPosition = center;
        rt->sizeDelta = {size, size};
    }
}

// Recomputes every size and position from the screen and DPI, and records both for LateUpdate to
// compare. Input's screen size is preferred, then the UI's, then a fixed fallback.
void TouchControls::Layout() {
    UiSystem* ui = UiSystem::Current();
    const float dpi = ResolveDpi(ui != nullptr ? ui->screenDpi() : kDefaultDpi);
    const glm::ivec2 screen = input_ != nullptr
                                  ? glm::ivec2(input_->screenWidth(), input_->screenHeight())
                                  : (ui != nullptr ? ui->screenSize() : glm::ivec2(1920, 1080));
    laidOutScreen_ = screen;
    laidOutDpi_ = dpi;
    if (ui != nullptr) {
        // Makes one canvas unit one Input pixel: with a UI 1080 wide and Input 540 wide the factor
        // is 2.
        canvas_->scaleFactor = float(ui->screenSize().x) / float(std::max(screen.x, 1));
    }
    const float w = float(screen.x);
    const float h = float(screen.y);
    minTarget_ = MinTouchTargetPixels(dpi);
    stickRadius_ = TouchTargetPixels(stickRadiusDp, dpi);
    // At 160 dpi the minimum target is 9 mm, about 56.7 pixels, so the default 56 dp handle is
    // raised to that. The margin is no target and is converted without a minimum.
    handleSize_ = TouchTargetPixels(handleSizeDp, dpi);
    attackSize_ = TouchTargetPixels(attackButtonDp, dpi);
    const float margin = DpToPixels(marginDp, dpi);

    JoystickDef def;
    def.area = ScreenRect{{0.0f, 0.0f}, {w * 0.5f, h}};
    def.handleRange = stickRadius_;
    const float rest = margin + stickRadius_ + handleSize_ * 0.5f;
    // Far enough in for the handle to clear the margin at full deflection, but never past the
    // middle of the left half: at 160 dpi the defaults give about 116 pixels, cut to 100 on a
    // screen 400 wide.
    def.restCenter = {std::min(rest, w * 0.25f), std::min(rest, h * 0.5f)};
    def.floating = true;
    if (Joystick* s = stick(); s != nullptr && ownsStick_) {
        s->SetDef(def);
    }
    lookArea_ = ScreenRect{{w * 0.5f, 0.0f}, {w, h}};
    if (input_ != nullptr) {
        input_->SetRegionRect(lookRegion_, lookArea_);
    }
    // The same idea mirrored: at 160 dpi on a screen 800 wide the centre is 800 - 28 - 44 = 728,
    // while on one 200 wide the limit of 150 replaces 128.
    attackCenter_ = {std::max(w - margin - attackSize_ * 0.5f, w * 0.75f),
                     std::min(margin + attackSize_ * 0.5f, h * 0.5f)};
    Place(attack_.Get(), attackCenter_, attackSize_);
    if (RectTransform* hint = lookHint_.Get()) {
        hint->anchoredPosition = lookArea_.min;
        hint->sizeDelta = lookArea_.max - lookArea_.min;
    }
}

void TouchControls::LateUpdate() {
    // The keyboard's attack key presses the same button (desktop play).
    if (visible_ && input_ != nullptr && input_->GetKeyDown(Key::Space)) {
        onAttack.Raise();
    }
    UiSystem* ui = UiSystem::Current();
    const glm::ivec2 screen = input_ != nullptr
                                  ? glm::ivec2(input_->screenWidth(), input_->screenHeight())
                                  : laidOutScreen_;
    // laidOutDpi_ holds a resolved value, so the reported one is resolved before comparing;
    // otherwise a display with an implausible DPI would be laid out again each frame. Layout runs
    // before the placing below, which uses its sizes.
    if (screen != laidOutScreen_ || (ui != nullptr && ResolveDpi(ui->screenDpi()) != laidOutDpi_)) {
        Layout();
    }
    const Joystick* s = stick();
    const glm::vec2 center = s != nullptr ? s->center() : glm::vec2(0.0f);
    const glm::vec2 handle = s != nullptr ? s->handlePosition() : center;
    // The ring reaches a quarter of the handle's size beyond the handle's travel, so at full
    // deflection the handle overlaps its edge.
    Place(stickBase_.Get(), center, 2.0f * stickRadius_ + handleSize_ * 0.5f);
    Place(stickHandle_.Get(), handle, handleSize_);
}

}  // namespace engine
