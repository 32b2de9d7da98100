// AutoDestructorFX: returns its object to the effect pool once its particle effect has played
// out (stopped and no particle left).
#pragma once

#include "engine/scene/component.h"

namespace brakko {

class AutoDestructorFX : public engine::Component {
public:
    void LateUpdate() override;
};

}  // namespace brakko
