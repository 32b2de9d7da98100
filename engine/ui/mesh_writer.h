// UiMeshWriter: how a widget adds its triangles to the frame's draw list. The UI system sets
// the element's transform, clip and inherited alpha before each widget; the widget picks a
// texture and adds vertices in its own space (the rect of its RectTransform, y up). Triangles
// under the same clip as the previous ones extend the same draw command unless they need
// another texture than it holds: plain colour and text fit with any texture.
#pragma once

#include "engine/ui/ui_style.h"

#include "engine/ui/draw_list.h"

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

namespace engine {

class UiFontAtlas;

class UiMeshWriter {
public:
    UiMeshWriter(UiDrawList& list, UiFontAtlas& fonts, const UiStyle& style)
        : list_(list), fonts_(fonts), style_(style) {}

    // Set by the UI system for each element.
    void BeginElement(const glm::mat3& localToScreen, const UiClipRect& clip, float alpha,
                      float canvasScale);

    // The texture of the triangles that follow.
    void SetTexture(UiTextureKind kind, uint32_t texture);
    // A vertex at a point of the element's space; `color` is multiplied by the inherited alpha.
    uint32_t AddVertex(const glm::vec2& local, const glm::vec2& uv, const glm::vec4& color);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // An axis-aligned quad; uvMin is the uv of the top-left corner (v grows down the image).
    void AddQuad(const glm::vec2& min, const glm::vec2& max, const glm::vec2& uvMin,
                 const glm::vec2& uvMax, const glm::vec4& color);

    float alpha() const { return alpha_; }
    // Screen pixels per canvas unit of the element's canvas.
    float canvasScale() const { return canvasScale_; }
    UiFontAtlas& fonts() { return fonts_; }
    const UiStyle& style() const { return style_; }

private:
    // Makes the last command take what follows, or starts a new one.
    void OpenCommand();

    UiDrawList& list_;
    UiFontAtlas& fonts_;
    const UiStyle& style_;
    glm::mat3 toScreen_{1.0f};
    UiClipRect clip_;
    float alpha_ = 1.0f;
    float canvasScale_ = 1.0f;
    UiSample sample_ = UiSample::White;
    uint32_t texture_ = 0;
    bool commandOpen_ = false;
};

}  // namespace engine
