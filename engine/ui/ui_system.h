// UiSystem: the frame system that lays out, draws and hit-tests every enabled Canvas. Add it to
// the World before the renderer (its Render builds the draw list the renderer then reads), and
// tell it the window's size in pixels whenever that changes.
// Rules: layout is recomputed only where something changed; the draw list is rebuilt only in a
// frame where something it draws from changed (what is shown, layout, transforms, group alpha,
// the widgets' values: a hash over them is compared with the one of the last build, and a
// widget's SetDirty changes it), into buffers reserved up front (a frame past them grows them
// once and logs it).
// Draw order: canvases by sortOrder, then depth first, a parent under its children and later
// siblings over earlier ones; Raycast answers with the topmost target in that same order, and
// never with a hidden one (inactive, disabled, scaled to nothing or under a group at alpha 0).
#pragma once

#include "engine/ui/ui_style.h"

#include "engine/scene/world.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/draw_state_hash.h"
#include "engine/ui/font_atlas.h"

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class Canvas;
class Graphic;
class RectTransform;

struct UiCapacity {
    int vertices = 16384;
    int indices = 24576;
    int commands = 512;
    int canvases = 32;
};

class UiSystem : public FrameSystem {
public:
    explicit UiSystem(const UiCapacity& capacity = UiCapacity{});
    ~UiSystem() override;

    // The window's drawable size in pixels, both > 0 (default 1080 x 1920).
    void SetScreenSize(const glm::ivec2& pixels);
    glm::ivec2 screenSize() const { return screen_; }
    // Pixels per inch of that screen, for physical sizes (touch_metrics.h); 160 until set.
    void SetScreenDpi(float dpi) { dpi_ = dpi; }
    float screenDpi() const { return dpi_; }

    // Rebuilds the draw list when it is wanted and something in it changed.
    void Render() override;
    // Rebuilds drawList() from the enabled canvases, changed or not.
    void BuildDrawList();
    // How many times the list was built (tests and benchmarks watch it).
    uint64_t drawListBuilds() const { return builds_; }
    // Off when nothing draws the list (a headless run): Render then builds nothing. Hit tests
    // lay out what they touch themselves, so taps work either way.
    void SetDrawListWanted(bool wanted) { drawListWanted_ = wanted; }
    bool drawListWanted() const { return drawListWanted_; }
    const UiDrawList& drawList() const { return list_; }

    // The topmost raycast target under a screen point (pixels, top-left origin), or null.
    Graphic* Raycast(const glm::vec2& screenPoint);

    UiFontAtlas& fonts() { return fonts_; }
    // How panels and labels are drawn (the engine's plain look until the game sets it).
    UiStyle& style() { return style_; }
    // The player's text size: every Text's fontSize is multiplied by it at layout (0.5 to 2).
    void SetTextScale(float scale) { fonts_.SetTextScale(scale); }
    float textScale() const { return fonts_.textScale(); }
    // The UI system of the current World, or null (logged by the caller that needs one).
    static UiSystem* Current();

private:
    friend class Canvas;
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void SortCanvases();
    void DrawElement(RectTransform& rt, RectTransform* parent, const glm::mat3& parentMatrix,
                     float alpha, UiClipRect clip, float scale);
    Graphic* HitElement(RectTransform& rt, RectTransform* parent, const glm::mat3& parentMatrix,
                        const glm::vec2& canvasPoint);
    void WarnOnGrowth();
    // What the next BuildDrawList would draw from, hashed: walks the shown elements like it.
    uint64_t HashDrawInputs();
    void HashElement(RectTransform& rt, UiStateHash& hash);

    glm::ivec2 screen_{1080, 1920};
    float dpi_ = 160.0f;
    std::vector<Canvas*> canvases_;  // enabled canvases, kept sorted by sortOrder
    UiDrawList list_;
    UiFontAtlas fonts_;
    UiStyle style_;
    size_t reserved_[3] = {0, 0, 0};
    bool drawListWanted_ = true;
    bool built_ = false;
    uint64_t builtFrom_ = 0;  // HashDrawInputs at the last build
    uint64_t builtFontVersion_ = 0;
    uint64_t builds_ = 0;
};

}  // namespace engine
