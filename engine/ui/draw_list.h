// The UI's draw list (the types live with the renderer, which consumes them) and the packing of
// widget colours into its vertices.
#pragma once

#include "engine/render/ui_draw_list.h"

namespace engine {

// Straight-alpha colour in [0, 1] to the packed vertex colour (clamped).
uint32_t PackUiColor(const glm::vec4& color);

}  // namespace engine
