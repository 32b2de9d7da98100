// Input: the touches, keys, on-screen sticks and pointer regions of one frame, a frame system of
// the World. Sources push raw events at any time (Push); at the top of each frame (BeginFrame)
// the queued events are applied in order and the frame's values are fixed until the next one.
// A touch that begins reports Began for one frame, Moved or Stationary while it lasts, and Ended
// (or Canceled) for one frame; a touch that begins and ends between two frames reports Began,
// then Ended the frame after. A pointer press goes to the topmost active region or stick under
// it (highest order; the later added wins a tie) and its release goes to the same one, wherever
// the finger is lifted. A UiLayer, when set, sees every press first and takes the presses that
// land on widgets: the UI is above every stick and region. Handlers run inside BeginFrame.
// Nothing here allocates per frame.
#pragma once

#include "engine/input/input_event.h"
#include "engine/input/joystick.h"
#include "engine/input/key_bindings.h"
#include "engine/input/ui_layer.h"
#include "engine/scene/world.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

struct RegionHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return slot != 0; }
};

struct RegionDef {
    ScreenRect rect;
    int order = 0;  // higher is on top
    std::function<void(const PointerEvent&)> onDown;
    std::function<void(const PointerEvent&)> onUp;
};

class Input : public FrameSystem {
public:
    static constexpr int kMaxTouches = 10;
    static constexpr int kMaxQueuedEvents = 256;

    Input();
    ~Input() override;

    // The Input of the current World, or null when it has none.
    static Input* Current();

    // Pixels. The app sets the window's drawable size (headless: the render target's), the same
    // as the UI's; without an app the default is 1920 × 1080.
    void SetScreenSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    // The UI over the sticks and regions (not owned; null: none). It must outlive its use.
    void SetUiLayer(UiLayer* layer) { ui_ = layer; }

    // --- Sources ---
    // False when the queue is full; the event is dropped.
    bool Push(const InputEvent& event);

    // --- This frame ---
    int touchCount() const { return touchCount_; }
    // `index` 0 to touchCount() - 1, in the order the touches began.
    const Touch& GetTouch(int index) const;
    bool anyTouchBegan() const { return anyBegan_; }
    bool anyTouchEnded() const { return anyEnded_; }
    bool GetKey(Key key) const { return keys_[size_t(key)].held; }
    bool GetKeyDown(Key key) const { return keys_[size_t(key)].down; }
    bool GetKeyUp(Key key) const { return keys_[size_t(key)].up; }

    // --- On-screen sticks, by name ---
    // The name must be new; the stick lives until removed or the Input goes.
    Joystick* AddJoystick(std::string_view name, const JoystickDef& def);
    Joystick* FindJoystick(std::string_view name) const;
    void RemoveJoystick(std::string_view name);

    // --- Pointer regions ---
    RegionHandle AddRegion(RegionDef def);
    void RemoveRegion(RegionHandle& handle);
    void SetRegionRect(RegionHandle handle, const ScreenRect& rect);
    // An inactive region takes no new presses; a press it holds still gets its release.
    void SetRegionActive(RegionHandle handle, bool active);

    // --- Requests to the devices behind the window's source (it plays and clears them) ---
    // The bindings the window's source maps keys and controller buttons with.
    KeyBindings& bindings() { return bindings_; }
    const KeyBindings& bindings() const { return bindings_; }
    // A vibration of the game controllers (and a phone's motor): strength 0..1, seconds.
    struct Rumble {
        float strength = 0.0f;
        float seconds = 0.0f;
    };
    void RequestRumble(float strength, float seconds) { rumble_ = Rumble{strength, seconds}; }
    std::optional<Rumble> TakeRumble();
    // While capturing, the next key or controller button pressed is not played but kept for
    // TakeCaptured (rebinding); Escape cancels a capture (TakeCaptured then says so).
    struct Captured {
        bool pad = false;
        int code = KeyBindings::kNone;  // kNone: canceled
    };
    void BeginCapture() {
        capturing_ = true;
        captured_.reset();
    }
    void EndCapture() { capturing_ = false; }
    bool capturing() const { return capturing_; }
    void SetCaptured(Captured c) {
        captured_ = c;
        capturing_ = false;
    }
    std::optional<Captured> TakeCaptured();

    void BeginFrame() override;

private:
    struct TouchSlot {
        Touch touch;
        int64_t pointer = 0;
        double lastTime = 0.0;
        RegionHandle region;  // what the press went to
        Joystick* stick = nullptr;
        bool endPending = false;  // released in the frame it began
    };
    struct Region {
        RegionDef def;
        uint32_t generation = 1;
        uint64_t addedOrder = 0;
        bool used = false;
        bool active = true;
    };
    struct KeyState {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct StickEntry {
        int32_t hash;
        std::unique_ptr<Joystick> stick;
        uint64_t addedOrder;
    };

    void RollOver(double now);
    void Apply(const InputEvent& e, double now);
    void PointerDown(const InputEvent& e, double now);
    void PointerMove(const InputEvent& e);
    void PointerUp(const InputEvent& e);
    void EndTouch(TouchSlot& slot, TouchPhase phase);
    void Press(TouchSlot& slot);
    TouchSlot* FindByPointer(int64_t pointer);
    Region* Resolve(RegionHandle handle);

    std::array<InputEvent, kMaxQueuedEvents> queue_{};
    int queueHead_ = 0;
    int queueCount_ = 0;
    std::array<TouchSlot, kMaxTouches> touches_{};
    int touchCount_ = 0;
    std::array<KeyState, size_t(Key::Count)> keys_{};
    std::vector<std::unique_ptr<Region>> regions_;  // slot 0 is the empty handle; handlers stay put
    std::vector<StickEntry> sticks_;
    UiLayer* ui_ = nullptr;
    uint64_t nextOrder_ = 1;
    int screenWidth_ = 1920;
    int screenHeight_ = 1080;
    bool anyBegan_ = false;
    bool anyEnded_ = false;
    KeyBindings bindings_ = KeyBindings::Defaults();
    std::optional<Rumble> rumble_;
    bool capturing_ = false;
    std::optional<Captured> captured_;
};

}  // namespace engine
