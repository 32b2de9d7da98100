/*
 * Turns each raw pointer event into calls on the handler components of UI objects. A press
 * raycasts once and stores in a Pointer slot which objects take the release, the click and the
 * drag; later events of that id go to those stored objects, wherever the pointer has moved.
 * Handlers run inside these calls and may change the scene or press again, so Down fills its slot
 * and Release clears it before calling them.
 */
#include "engine/ui/event_system.h"

#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

#include <glm/geometric.hpp>

namespace engine {

namespace {

// Only an enabled handler counts, so a disabled one lets the search in FindHandler go on to the
// parent.
template <class Handler>
bool TakesEvent(const GameObject& o) {
    for (const auto& c : o.components()) {
        if (dynamic_cast<Handler*>(c.get()) != nullptr && c->isActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

// The nearest object from `o` up through its parents with an enabled handler, or null.
template <class Handler>
GameObject* FindHandler(GameObject* o) {
    for (Transform* t = o != nullptr ? &o->transform() : nullptr; t != nullptr; t = t->parent()) {
        if (TakesEvent<Handler>(t->gameObject())) {
            return &t->gameObject();
        }
    }
    return nullptr;
}

// Calls every enabled handler of `o`. Handlers may add components: index, not iterators.
template <class Handler, class Call>
void Send(GameObject* o, Call call) {
    // Checked at delivery, since the object may have been deactivated or lost after the press
    // stored it.
    if (o == nullptr || !o->activeInHierarchy()) {
        return;
    }
    // The size is read again on each pass, so a handler component added during the loop gets the
    // event too.
    for (size_t i = 0; i < o->components().size(); ++i) {
        Component* c = o->components()[i].get();
        if (auto* h = dynamic_cast<Handler*>(c); h != nullptr && c->isActiveAndEnabled()) {
            call(*h);
        }
    }
}

GameObject* TargetObject(Graphic* g) {
    return g != nullptr ? &g->gameObject() : nullptr;
}

}  // namespace

EventSystem::Pointer* EventSystem::Find(int64_t id) {
    for (Pointer& p : pointers_) {
        // A released slot goes back to id 0, so the id alone could match a free slot.
        if (p.used && p.id == id) {
            return &p;
        }
    }
    return nullptr;
}

bool EventSystem::Process(const UiPointerInput& input) {
    if (input.phase == UiPointerPhase::Down) {
        // The old press gets its release, and the end of its drag, at the new position but no
        // click. This frees its slot before Down looks for one.
        if (Pointer* old = Find(input.id)) {
            Release(*old, input, false);
        }
        Down(input);
        // Looked up afresh because Down takes no slot when all are in use, and a handler may have
        // released this one already; both cases return false.
        const Pointer* p = Find(input.id);
        return p != nullptr && p->overUi;
    }
    Pointer* p = Find(input.id);
    if (p == nullptr) {
        return false;
    }
    // Read before Release, which resets the slot.
    const bool overUi = p->overUi;
    if (input.phase == UiPointerPhase::Move) {
        Move(*p, input);
    } else {
        Release(*p, input, input.phase == UiPointerPhase::Up);
    }
    return overUi;
}

void EventSystem::Down(const UiPointerInput& input) {
    Pointer* slot = nullptr;
    for (Pointer& p : pointers_) {
        if (!p.used) {
            slot = &p;
            break;
        }
    }
    if (slot == nullptr) {
        EngineLogWarning("EventSystem: more than " + std::to_string(kMaxPointers) +
                         " pointers down; pointer " + std::to_string(input.id) + " ignored");
        return;
    }
    GameObject* hit = TargetObject(ui_.Raycast(input.position));
    *slot = Pointer{};
    slot->used = true;
    slot->id = input.id;
    slot->overUi = hit != nullptr;
    slot->pressPosition = input.position;
    slot->lastPosition = input.position;
    // A press that misses the UI keeps its slot, so its later events are recognised and return
    // false, and it counts in pressedPointerCount.
    if (hit == nullptr) {
        return;
    }
    // Each role is searched for separately from the hit object, so a button inside a scroll view
    // can take the press while the view takes the drag.
    GameObject* down = FindHandler<IPointerDownHandler>(hit);
    GameObject* click = FindHandler<IPointerClickHandler>(hit);
    // Without a press handler the click object stands in, so it can still be sent the release.
    slot->press = down != nullptr ? down : click;
    slot->click = click;
    slot->clickable = click != nullptr;
    slot->drag = FindHandler<IDragHandler>(hit);

    PointerEventData e;
    e.pointerId = input.id;
    e.position = input.position;
    e.pressPosition = input.position;
    e.target = hit;
    Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void EventSystem::Move(Pointer& p, const UiPointerInput& input) {
    PointerEventData e;
    e.pointerId = p.id;
    e.position = input.position;
    e.delta = input.position - p.lastPosition;
    e.pressPosition = p.pressPosition;
    // Updated even when nothing is dragged, so delta covers one step while the threshold below
    // uses the distance from the press.
    p.lastPosition = input.position;
    GameObject* drag = p.drag.Get();
    if (drag == nullptr) {
        return;
    }
    // With a threshold of 10, a press at (100, 100) moved to (106, 108) is exactly 10 away and
    // begins the drag. The same move then sends OnDrag as well.
    if (!p.dragging && glm::distance(input.position, p.pressPosition) >= dragThreshold) {
        e.target = TargetObject(ui_.Raycast(input.position));
        p.dragging = true;
        e.dragging = true;
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        if (p.press.Get() != drag) {
            // The drag belongs to something else (a scroll view): the press ends here.
            Send<IPointerUpHandler>(p.press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            p.press.Reset();
            p.clickable = false;
        }
    }
    if (p.dragging) {
        e.dragging = true;
        // Fetched again because handlers may have run since `drag` was read.
        Send<IDragHandler>(p.drag.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
    }
}

void EventSystem::Release(Pointer& p, const UiPointerInput& input, bool allowClick) {
    PointerEventData e;
    e.pointerId = p.id;
    e.position = input.position;
    e.delta = input.position - p.lastPosition;
    e.pressPosition = p.pressPosition;
    e.dragging = p.dragging;
    // A press that began off the UI has no stored objects to notify, so it needs no raycast.
    GameObject* hit = p.overUi ? TargetObject(ui_.Raycast(input.position)) : nullptr;
    e.target = hit;
    // Copied first: a handler may press again with the same id and reuse this slot.
    const Pointer released = p;
    p = Pointer{};
    Send<IPointerUpHandler>(released.press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    GameObject* click = released.click.Get();
    // A click needs the release to lead to the same click object as the press. A miss gets a
    // second try at the rest size before the click is dropped; e.target keeps the first result.
    if (allowClick && released.clickable && click != nullptr &&
        FindHandler<IPointerClickHandler>(hit) != click && released.overUi) {
        hit = RaycastAtRest(*click, input.position);
    }
    if (allowClick && released.clickable && click != nullptr &&
        FindHandler<IPointerClickHandler>(hit) == click) {
        Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    if (released.dragging) {
        Send<IEndDragHandler>(released.drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    }
}

GameObject* EventSystem::RaycastAtRest(GameObject& click, const glm::vec2& position) {
    // The pressed button shrank under the finger: judge the release against its rest size.
    Selectable* pressed = click.GetComponent<Selectable>();
    if (pressed == nullptr || pressed->pressFactor() == 1.0f) {
        return TargetObject(ui_.Raycast(position));
    }
    Transform& t = click.transform();
    const glm::vec3 shrunk = t.localScale();
    // The rest scale is in place for this one raycast only and is put back before any handler
    // runs.
    t.SetLocalScale(pressed->restScale());
    GameObject* hit = TargetObject(ui_.Raycast(position));
    t.SetLocalScale(shrunk);
    return hit;
}

bool EventSystem::IsPointerOverUi(const glm::vec2& screenPoint) const {
    return ui_.Raycast(screenPoint) != nullptr;
}

int EventSystem::pressedPointerCount() const {
    int n = 0;
    for (const Pointer& p : pointers_) {
        n += p.used ? 1 : 0;
    }
    return n;
}

}  // namespace engine
