// UiStyle: how the UI system draws plain panels and text, for every canvas at once. The engine's
// defaults draw exactly the rects and glyphs asked for; a game turns the polish on: rounded
// panels with a gradient and a drop shadow (rounded_panel.h), and a soft shadow under labels.
#pragma once

#include <algorithm>
#include <array>

namespace engine {

// The type scale: the only text sizes screens use, in canvas units of the reference resolution
// (tools/ui_layout/type_scale.py gives the screen generators the same steps; a content test
// holds every screen to them).
struct UiTypeScale {
    static constexpr float kCaption = 30.0f;   // small print: hints, tile names, row details
    static constexpr float kBody = 40.0f;      // labels, buttons, list rows
    static constexpr float kHeading = 56.0f;   // panel headings, big buttons
    static constexpr float kTitle = 80.0f;     // screen titles
    static constexpr float kNumber = 120.0f;   // the numbers a screen is about
    static constexpr float kDisplay = 220.0f;  // the countdown
    static constexpr std::array<float, 6> kSteps{kCaption, kBody,   kHeading,
                                                 kTitle,   kNumber, kDisplay};
    static constexpr bool OnScale(float size) {
        return std::find(kSteps.begin(), kSteps.end(), size) != kSteps.end();
    }
};

struct UiStyle {
    float panelCornerRadius = 0.0f;  // canvas units; an Image's own cornerRadius >= 0 wins
    bool panelShadows = false;       // under large opaque panels whose Image allows it
    bool textShadows = false;        // under text of Text::kShadowMinFontSize and up
};

}  // namespace engine
