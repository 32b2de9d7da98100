// RectMask: clips the children of its object to its rectangle (the screen bounds of the rect,
// so rotate masks at your peril); the masked parts neither draw nor take pointers. The masking
// object itself is not clipped. Masks inside masks clip to their intersection.
#pragma once

#include "engine/scene/component.h"

namespace engine {

class RectMask final : public Component {};

}  // namespace engine
