// Canvas: the root of a screen-space UI tree. Its object's RectTransform covers the whole
// screen, measured in canvas units: with ScaleWithScreenSize one canvas unit is one pixel of the
// reference resolution, blended between matching the width (0) and the height (1) on a log
// scale, so layouts made for one phone keep their proportions on another. Canvases draw in
// ascending sortOrder (ties: the order they were enabled), each over the ones before.
// A Canvas below another canvas is only a plain element of the outer one. The canvas object
// needs a RectTransform (add it first); without one nothing of the canvas is drawn.
#pragma once

#include "engine/scene/component.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace engine {

class UiSystem;

enum class CanvasScaleMode {
    ConstantPixelSize,    // scaleFactor screen pixels per canvas unit
    ScaleWithScreenSize,  // from referenceResolution and matchWidthOrHeight
    // The whole reference resolution fits the screen: min(width / ref x, height / ref y), so on
    // a landscape screen of 16:9 or wider the scale follows the height (the shorter side) and
    // the extra width goes to the sides; on 4:3 it follows the width and the extra is height.
    // Layouts made for the reference are never cut and keep their margins at every aspect.
    FitReference,
};

class Canvas : public Component {
public:
    int sortOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};  // canvas units, both > 0
    float matchWidthOrHeight = 0.5f;                  // 0 width .. 1 height
    float scaleFactor = 1.0f;                         // ConstantPixelSize only, > 0

    // Screen pixels per canvas unit, and the screen's size in canvas units.
    float scale();
    glm::vec2 size();
    glm::vec2 screenSize();
    // Screen pixels (top-left origin, y down) to canvas units (y up) and back.
    glm::vec2 ScreenToCanvas(const glm::vec2& screen);
    glm::vec2 CanvasToScreen(const glm::vec2& canvasPoint);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RectTransform;
    // Recomputes the scale from the screen size; the stamp changes when the scale or size does.
    void Refresh();
    uint64_t stamp();

    UiSystem* system_ = nullptr;
    float scale_ = 1.0f;
    glm::vec2 size_{0.0f};
    glm::vec2 screen_{0.0f};
    uint64_t stamp_ = 0;
};

}  // namespace engine
