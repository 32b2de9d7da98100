// A World with tweens, the UI system (screen 1080 x 1920 unless a test changes it) and the
// event system, plus helpers that build canvases, elements and widgets and feed pointers.
#pragma once

#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        world.AddSystem(std::make_unique<TweenManager>());
        ui = world.AddSystem(std::make_unique<UiSystem>());
        events = world.AddSystem(std::make_unique<EventSystem>(*ui));
        ui->SetScreenSize({1080, 1920});
    }

    Canvas* MakeCanvas(int sortOrder = 0, float match = 0.5f) {
        GameObject* o = world.CreateObject("canvas");
        o->AddComponent<RectTransform>();
        Canvas* c = o->AddComponent<Canvas>();
        c->referenceResolution = {1080, 1920};
        c->matchWidthOrHeight = match;
        c->sortOrder = sortOrder;
        return c;
    }

    // An element with point anchors at the parent's centre: `center` and `size` in canvas units.
    template <class Widget = RectTransform>
    Widget* Make(const char* name, Component* parent, glm::vec2 center = {0, 0},
                 glm::vec2 size = {100, 100}) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetParent(&parent->transform(), false);
        RectTransform* rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition = center;
        rt->sizeDelta = size;
        if constexpr (std::is_same_v<Widget, RectTransform>) {
            return rt;
        } else {
            return o->AddComponent<Widget>();
        }
    }

    // Screen point of a canvas point (scale 1 on the default screen).
    static glm::vec2 Screen(glm::vec2 canvasPoint) { return {canvasPoint.x, 1920 - canvasPoint.y}; }
    // The centre of the default canvas plus an offset, in screen pixels.
    static glm::vec2 AtCenter(glm::vec2 offset = {0, 0}) {
        return Screen(glm::vec2(540, 960) + offset);
    }

    bool Pointer(UiPointerPhase phase, glm::vec2 screen, int64_t id = 1) {
        return events->Process(UiPointerInput{id, screen, phase});
    }
    void Tap(glm::vec2 screen, int64_t id = 1) {
        Pointer(UiPointerPhase::Down, screen, id);
        Pointer(UiPointerPhase::Up, screen, id);
    }

    World world;
    UiSystem* ui = nullptr;
    EventSystem* events = nullptr;
};

}  // namespace engine
