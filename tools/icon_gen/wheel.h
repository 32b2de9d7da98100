// The lucky wheel's picture: eight 45-degree slots in four alternating colours, slot i centred
// i steps clockwise from the top (where the pointer sits), a gold rim with studs between the
// slots and a hub. One large sprite in its own image, so it stays sharp on a full-height wheel.
#pragma once

#include "tools/icon_gen/icons.h"

namespace icon_gen {

inline constexpr int kWheelSlots = 8;

// The wheel, `size` pixels square, as a one-cell atlas named "wheel".
IconAtlas DrawWheelAtlas(int size = 1024);

}  // namespace icon_gen
