// Rounded panels: how an Image with no sprite is drawn. A rounded rectangle (the radius is
// clamped to half the shorter side, so bars become pills) with a soft top-to-bottom gradient
// of its colour, an edge feathered over about one screen pixel (no jagged corners at any
// resolution) and, for large opaque panels, a soft drop shadow below it. All of it is plain
// coloured triangles: it batches with every other untextured widget.
#pragma once

#include "engine/ui/ui_rect.h"

#include <glm/vec4.hpp>

namespace engine {

class UiMeshWriter;

struct RoundedPanelStyle {
    float radius = 0.0f;  // canvas units; 0 draws a plain quad
    bool shadow = false;  // drawn only under large, mostly opaque panels
};

void AddRoundedPanel(UiMeshWriter& writer, const UiRect& rect, const glm::vec4& color,
                     const RoundedPanelStyle& style);

// Whether a panel of this size and colour casts the drop shadow when asked to.
bool PanelCastsShadow(const UiRect& rect, const glm::vec4& color);

}  // namespace engine
