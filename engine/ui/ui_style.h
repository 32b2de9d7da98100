// UiStyle: how the UI system draws plain panels and text, for every canvas at once. The engine's
// defaults draw exactly the rects and glyphs asked for; a game turns the polish on: rounded
// panels with a gradient and a drop shadow (rounded_panel.h), and a soft shadow under labels.
#pragma once

namespace engine {

struct UiStyle {
    float panelCornerRadius = 0.0f;  // canvas units; an Image's own cornerRadius >= 0 wins
    bool panelShadows = false;       // under large opaque panels whose Image allows it
    bool textShadows = false;        // under text of Text::kShadowMinFontSize and up
};

}  // namespace engine
