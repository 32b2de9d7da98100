// Pointer events: what the EventSystem tells widgets about a finger or the mouse. A component
// takes an event by deriving from the handler interface; the event goes to the nearest object,
// from the topmost raycast target up through its parents, that has an enabled component taking
// it, and to every such component there. A press that turns into a drag of some other object
// (a button inside a scroll view) is released at once and makes no click.
// PointerEvents is the no-subclass form: multicast events to subscribe to.
// Event data is valid during the call only.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace engine {

class GameObject;

struct PointerEventData {
    int64_t pointerId = 0;
    glm::vec2 position{0.0f};       // screen pixels, top-left origin
    glm::vec2 delta{0.0f};          // since this pointer's previous event
    glm::vec2 pressPosition{0.0f};  // where it went down
    // The raycast target under it at a press, a drag's start and a release (null elsewhere,
    // and during a drag, which would cost a raycast per move).
    GameObject* target = nullptr;
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
// Sent to the object that took the press, wherever the pointer is when it lifts.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
// A press and a release over the same clickable object.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
// Dragging starts once the pointer has moved the EventSystem's threshold from its press.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

// Takes every kind of event (drags included, so it holds drags away from a scroll view above).
class PointerEvents : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler {
public:
    Event<const PointerEventData&> onDown;
    Event<const PointerEventData&> onUp;
    Event<const PointerEventData&> onClick;
    Event<const PointerEventData&> onBeginDrag;
    Event<const PointerEventData&> onDrag;
    Event<const PointerEventData&> onEndDrag;

    void OnPointerDown(const PointerEventData& e) override { onDown.Raise(e); }
    void OnPointerUp(const PointerEventData& e) override { onUp.Raise(e); }
    void OnPointerClick(const PointerEventData& e) override { onClick.Raise(e); }
    void OnBeginDrag(const PointerEventData& e) override { onBeginDrag.Raise(e); }
    void OnDrag(const PointerEventData& e) override { onDrag.Raise(e); }
    void OnEndDrag(const PointerEventData& e) override { onEndDrag.Raise(e); }
};

}  // namespace engine
