// CooldownSprite: a bar or radial fill shown over the match (a boss's health).
// TODO(hud): drawing arrives with the in-match display; until then it keeps its fill.
#pragma once

#include "engine/scene/component.h"

namespace brakko {

class CooldownSprite : public engine::Component {
public:
    // 0 (empty) to 1 (full).
    float fillAmount = 1.0f;
    void SetFill(float fill) { fillAmount = fill; }
};

}  // namespace brakko
