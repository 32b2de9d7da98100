// Image: a sprite (or plain colour, with no sprite) stretched over its rect. Simple images may
// keep the sprite's aspect inside the rect (placed by the pivot); Filled images show only a
// part: a horizontal or vertical band from one edge, or a pie swept from the middle of an edge
// (Radial360), fillAmount (0..1) of the way. The radial sweep is measured in the rect's own
// proportions, so a quarter fill covers exactly a quarter of the rect. A Simple image with no
// sprite is a panel, drawn as the UI style says: square by default, or with rounded corners, a
// gentle gradient and a drop shadow (rounded_panel.h); cornerRadius 0 keeps it square.
#pragma once

#include "engine/ui/graphic.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>

namespace engine {

// A sprite as the renderer knows it: the region of one of its textures. The texture id is the
// renderer's (0: none, drawn white); uvMin is the region's top-left corner (v grows down).
struct SpriteRef {
    std::string name;
    uint32_t texture = 0;
    glm::vec2 uvMin{0.0f, 0.0f};
    glm::vec2 uvMax{1.0f, 1.0f};
    glm::vec2 size{0.0f, 0.0f};  // pixels; the native size
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where the fill starts: Left/Right for horizontal, Bottom/Top for vertical, any for radial.
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public Graphic {
public:
    SpriteRef sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Radial360;
    FillOrigin fillOrigin = FillOrigin::Bottom;
    float fillAmount = 1.0f;  // 0..1
    bool fillClockwise = true;
    float cornerRadius = -1.0f;  // canvas units, panels only; < 0: the UI style's
    bool dropShadow = true;      // panels only, where the UI style has shadows

    void SetSprite(const SpriteRef& s) { sprite = s; }
    // Resizes the RectTransform's sizeDelta to the sprite's pixel size (nothing without one).
    void SetNativeSize();

    void Populate(UiMeshWriter& writer, const UiRect& rect) override;
    void HashDrawState(UiStateHash& hash) const override;

private:
    void PopulateFilled(UiMeshWriter& writer, const UiRect& rect);
    void PopulateRadial(UiMeshWriter& writer, const UiRect& rect, float amount);
};

}  // namespace engine
