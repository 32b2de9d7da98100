/*
 * Turns queued pointer, key and stick events into per-frame touch and key state. Push only stores
 * events; BeginFrame first ages last frame's state and then applies the queue in order. A press
 * goes to the UI, or else to the topmost stick or region under it, and the touch slot remembers
 * that target until EndTouch releases it. Region and UI handlers run synchronously inside
 * BeginFrame, so they may change regions and sticks while a touch is being processed.
 */
#include "engine/input/input.h"

#include "engine/core/log.h"
#include "engine/core/string_hash.h"
#include "engine/core/time.h"

#include <algorithm>
#include <cassert>

namespace engine {

Input::Input() {
    // Slot 0 is a placeholder that is never handed out, so a slot number of 0 can mean "no region"
    // in handles and in Press.
    regions_.push_back(std::make_unique<Region>());
}
Input::~Input() = default;

Input* Input::Current() {
    return World::HasCurrent() ? World::Current().GetSystem<Input>() : nullptr;
}

void Input::SetScreenSize(int width, int height) {
    screenWidth_ = std::max(width, 1);
    screenHeight_ = std::max(height, 1);
}

// Returns false and drops the new event when the ring is full; events already queued are kept.
bool Input::Push(const InputEvent& event) {
    if (queueCount_ == kMaxQueuedEvents) {
        return false;
    }
    queue_[size_t((queueHead_ + queueCount_) % kMaxQueuedEvents)] = event;
    ++queueCount_;
    return true;
}

const Touch& Input::GetTouch(int index) const {
    assert(index >= 0 && index < touchCount_);
    return touches_[size_t(index)].touch;
}

// --- Sticks ---

Joystick* Input::AddJoystick(std::string_view name, const JoystickDef& def) {
    if (FindJoystick(name) != nullptr) {
        EngineLogError("input: a joystick named '" + std::string(name) + "' already exists");
        // The existing stick keeps its own definition; the one passed in is ignored.
        return FindJoystick(name);
    }
    // Touch slots hold raw Joystick pointers, so sticks live behind unique_ptr and don't move when
    // the vector grows. The order counter is shared with regions, which lets Press compare the
    // two.
    sticks_.push_back(StickEntry{StringHash(name),
                                 std::make_unique<Joystick>(std::string(name), def), nextOrder_++});
    return sticks_.back().stick.get();
}

Joystick* Input::FindJoystick(std::string_view name) const {
    const int32_t hash = StringHash(name);
    for (const StickEntry& s : sticks_) {
        // The hash is a quick filter; the name comparison settles collisions.
        if (s.hash == hash && s.stick->name() == name) {
            return s.stick.get();
        }
    }
    return nullptr;
}

void Input::RemoveJoystick(std::string_view name) {
    Joystick* stick = FindJoystick(name);
    // Touches must let go of the stick before it is destroyed, or a later move or release would
    // use a dangling pointer. With an unknown name, stick is null and nothing changes.
    for (int i = 0; i < touchCount_; ++i) {
        if (touches_[size_t(i)].stick == stick) {
            touches_[size_t(i)].stick = nullptr;
        }
    }
    std::erase_if(sticks_, [&](const StickEntry& s) { return s.stick.get() == stick; });
}

// --- Regions ---

RegionHandle Input::AddRegion(RegionDef def) {
    // Takes the lowest unused slot from 1 up and grows the list only when all are in use.
    uint32_t slot = 1;
    while (slot < regions_.size() && regions_[slot]->used) {
        ++slot;
    }
    if (slot == regions_.size()) {
        regions_.push_back(std::make_unique<Region>());
    }
    Region& r = *regions_[slot];
    r.def = std::move(def);
    r.used = true;
    r.active = true;
    r.addedOrder = nextOrder_++;
    return RegionHandle{slot, r.generation};
}

Input::Region* Input::Resolve(RegionHandle handle) {
    if (handle.slot == 0 || handle.slot >= regions_.size()) {
        return nullptr;
    }
    Region& r = *regions_[handle.slot];
    // The generation rejects handles from a slot's earlier use: after slot 3 is removed at
    // generation 5 it moves to 6, and {3, 5} no longer resolves.
    return r.used && r.generation == handle.generation ? &r : nullptr;
}

void Input::RemoveRegion(RegionHandle& handle) {
    // The handlers stay until the slot is reused: a handler may remove its own region.
    if (Region* r = Resolve(handle)) {
        r->used = false;
        // Touches still holding the old handle stop resolving as well, so a removed region gets no
        // onUp.
        ++r->generation;
    }
    handle = RegionHandle{};
}

void Input::SetRegionRect(RegionHandle handle, const ScreenRect& rect) {
    if (Region* r = Resolve(handle)) {
        r->def.rect = rect;
    }
}

void Input::SetRegionActive(RegionHandle handle, bool active) {
    if (Region* r = Resolve(handle)) {
        // Only new presses look at this flag; a touch already on the region still reports its
        // release.
        r->active = active;
    }
}

// --- The frame ---

std::optional<Input::Rumble> Input::TakeRumble() {
    // Reading clears the stored value, so one request is handed out once.
    std::optional<Rumble> r = rumble_;
    rumble_.reset();
    return r;
}

std::optional<Input::Captured> Input::TakeCaptured() {
    std::optional<Captured> c = captured_;
    captured_.reset();
    return c;
}

void Input::BeginFrame() {
    const double now = Time::unscaledTimeAsDouble();
    // Must run before the events are applied, because it clears the one-frame flags that they set.
    RollOver(now);
    // Events pushed by handlers wait for the next frame.
    for (int n = queueCount_; n > 0; --n) {
        // Copied and taken off the queue before Apply, since a handler may call Push and reuse
        // this place in the ring.
        const InputEvent e = queue_[size_t(queueHead_)];
        queueHead_ = (queueHead_ + 1) % kMaxQueuedEvents;
        --queueCount_;
        Apply(e, now);
    }
}

void Input::RollOver(double now) {
    int kept = 0;
    for (int i = 0; i < touchCount_; ++i) {
        TouchSlot& s = touches_[size_t(i)];
        // An ended touch stays readable for the frame in which it ended and is dropped here, with
        // the survivors moved down to close the gap.
        if (s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled) {
            continue;
        }
        s.touch.deltaPosition = glm::vec2(0.0f);
        s.touch.deltaTime = float(now - s.lastTime);
        s.lastTime = now;
        s.touch.phase = TouchPhase::Stationary;
        touches_[size_t(kept++)] = s;
    }
    touchCount_ = kept;
    anyBegan_ = false;
    anyEnded_ = false;
    for (KeyState& k : keys_) {
        k.down = false;
        k.up = false;
    }
    for (int i = 0; i < touchCount_; ++i) {
        // Completes taps that began and ended within one frame. With both events in frame 10, that
        // frame shows Began, frame 11 shows Ended, and frame 12 drops the touch. This follows the
        // flag reset because EndTouch sets anyEnded_.
        if (touches_[size_t(i)].endPending) {
            EndTouch(touches_[size_t(i)], TouchPhase::Ended);
        }
    }
}

void Input::Apply(const InputEvent& e, double now) {
    switch (e.type) {
        case InputEventType::PointerDown:
            PointerDown(e, now);
            break;
        case InputEventType::PointerMove:
            PointerMove(e);
            break;
        case InputEventType::PointerUp:
            PointerUp(e);
            break;
        case InputEventType::CancelAll:
            for (int i = 0; i < touchCount_; ++i) {
                TouchSlot& s = touches_[size_t(i)];
                if (s.touch.phase != TouchPhase::Ended && s.touch.phase != TouchPhase::Canceled) {
                    s.region = RegionHandle{};  // no release is reported
                    EndTouch(s, TouchPhase::Canceled);
                }
            }
            for (KeyState& k : keys_) {
                k.up = k.held;
                k.held = false;
            }
            break;
        case InputEventType::KeyDown:
        case InputEventType::KeyUp: {
            // The key indexes keys_, so None and values past the end are ignored.
            if (e.key == Key::None || e.key >= Key::Count) {
                break;
            }
            KeyState& k = keys_[size_t(e.key)];
            const bool down = e.type == InputEventType::KeyDown;
            // Only a change counts, so repeated KeyDown events for a held key don't set down
            // again. A press and release within one frame leave both flags set.
            if (down != k.held) {
                k.held = down;
                (down ? k.down : k.up) = true;
            }
            break;
        }
        case InputEventType::StickAxes:
            for (StickEntry& s : sticks_) {
                if (s.hash == e.stick && e.source < StickSource::Count) {
                    // Each source has its own entry, so one source's axes don't overwrite
                    // another's.
                    s.stick->external_[size_t(e.source)] = e.axes;
                }
            }
            break;
    }
}

Input::TouchSlot* Input::FindByPointer(int64_t pointer) {
    for (int i = 0; i < touchCount_; ++i) {
        TouchSlot& s = touches_[size_t(i)];
        // Finished touches and those waiting to end don't match, so a pointer that goes down again
        // in the same frame gets a new slot.
        if (s.pointer == pointer && s.touch.phase != TouchPhase::Ended &&
            s.touch.phase != TouchPhase::Canceled && !s.endPending) {
            return &s;
        }
    }
    return nullptr;
}

void Input::PointerDown(const InputEvent& e, double now) {
    // A repeated down, or one beyond the touch limit, is ignored. Later moves and ups of a pointer
    // dropped for the limit find no slot and do nothing.
    if (FindByPointer(e.pointer) != nullptr || touchCount_ == kMaxTouches) {
        return;
    }
    const auto inUse = [&](int finger) {
        for (int i = 0; i < touchCount_; ++i) {
            if (touches_[size_t(i)].touch.fingerId == finger) {
                return true;
            }
        }
        return false;
    };
    // Picks the lowest free finger id: with 0 and 2 in use, the new touch gets 1. Touches that
    // have ended but are still listed keep theirs.
    int finger = 0;
    while (inUse(finger)) {
        ++finger;
    }
    TouchSlot& s = touches_[size_t(touchCount_++)];
    s = TouchSlot{};
    s.touch = Touch{finger, e.position, glm::vec2(0.0f), 0.0f, TouchPhase::Began, false};
    s.pointer = e.pointer;
    s.lastTime = now;
    anyBegan_ = true;
    Press(s);
}

void Input::Press(TouchSlot& slot) {
    const glm::vec2 p = slot.touch.position;
    if (ui_ != nullptr && ui_->OnFingerDown(slot.touch.fingerId, p)) {
        slot.touch.onUi = true;
        return;
    }
    int bestOrder = 0;
    uint64_t bestAdded = 0;
    uint32_t bestRegion = 0;
    Joystick* bestStick = nullptr;
    const auto better = [&](int order, uint64_t added) {
        // The higher order wins, and on a tie the one added later: at order 5, a stick added as
        // number 7 beats a region added as number 3. A bestAdded of 0 means no candidate yet, so
        // real numbers must not be 0.
        return bestAdded == 0 || order > bestOrder || (order == bestOrder && added > bestAdded);
    };
    for (uint32_t i = 1; i < regions_.size(); ++i) {
        const Region& r = *regions_[i];
        if (r.used && r.active && r.def.rect.Contains(p) && better(r.def.order, r.addedOrder)) {
            bestOrder = r.def.order;
            bestAdded = r.addedOrder;
            bestRegion = i;
            bestStick = nullptr;
        }
    }
    for (StickEntry& s : sticks_) {
        Joystick& j = *s.stick;
        // A held stick is passed over, so a second finger reaches whatever else lies under it.
        if (j.enabled() && !j.isHeld() && j.def().area.Contains(p) &&
            better(j.def().order, s.addedOrder)) {
            bestOrder = j.def().order;
            bestAdded = s.addedOrder;
            bestRegion = 0;
            bestStick = &j;
        }
    }
    if (bestStick != nullptr) {
        slot.stick = bestStick;
        bestStick->Grab(slot.touch.fingerId, p);
    } else if (bestRegion != 0) {
        Region& r = *regions_[bestRegion];
        // Stored before onDown runs, so if the handler removes the region the handle is stale and
        // no onUp follows.
        slot.region = RegionHandle{bestRegion, r.generation};
        if (r.def.onDown) {
            r.def.onDown(PointerEvent{slot.touch.fingerId, p});
        }
    }
}

void Input::PointerMove(const InputEvent& e) {
    TouchSlot* s = FindByPointer(e.pointer);
    if (s == nullptr) {
        return;
    }
    // A touch that began this frame stays Began with a zero delta, so readers don't miss the
    // start; only its position follows.
    if (s->touch.phase != TouchPhase::Began) {
        // Several moves in one frame add up: x going 10, 14, 20 gives 4 + 6 = 10.
        s->touch.deltaPosition += e.position - s->touch.position;
        s->touch.phase = TouchPhase::Moved;
    }
    s->touch.position = e.position;
    if (s->stick != nullptr && s->stick->finger_ == s->touch.fingerId) {
        s->stick->Drag(e.position);
    }
    if (ui_ != nullptr) {
        ui_->OnFingerMove(s->touch.fingerId, e.position);
    }
}

void Input::PointerUp(const InputEvent& e) {
    TouchSlot* s = FindByPointer(e.pointer);
    if (s == nullptr) {
        return;
    }
    s->touch.position = e.position;
    if (s->touch.phase == TouchPhase::Began) {
        // Ending now would overwrite Began before anyone could read it, so the release waits for
        // the next RollOver.
        s->endPending = true;
        return;
    }
    EndTouch(*s, TouchPhase::Ended);
}

// Shared by releases and cancels. It notifies the stick, region and UI, but leaves the slot listed
// until the next RollOver.
void Input::EndTouch(TouchSlot& slot, TouchPhase phase) {
    slot.touch.phase = phase;
    slot.endPending = false;
    anyEnded_ = true;
    if (slot.stick != nullptr && slot.stick->finger_ == slot.touch.fingerId) {
        slot.stick->Release();
    }
    slot.stick = nullptr;
    // Resolved afresh because the region may have been removed during the touch. There is no check
    // of the rectangle, so a finger that slid off still reports its release.
    if (Region* r = Resolve(slot.region); r != nullptr && r->def.onUp) {
        r->def.onUp(PointerEvent{slot.touch.fingerId, slot.touch.position});
    }
    slot.region = RegionHandle{};
    if (ui_ != nullptr) {
        ui_->OnFingerUp(slot.touch.fingerId, slot.touch.position, phase == TouchPhase::Canceled);
    }
}

}  // namespace engine
