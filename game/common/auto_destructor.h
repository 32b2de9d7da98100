// AutoDestructor: ends its object's life `timeDestroy` seconds (game time) after it is enabled:
// back to its effect pool when isPutToPool, else switched off, pooled or destroyed by
// typeDestroy. Disabling it (or its object) first cancels; enabling again restarts the clock.
// An object that no pool made is switched off where a pool return is asked for.
#pragma once

#include "engine/scene/component.h"

namespace brakko {

enum class TypeDestroy { Disable = 0, PutToPool = 1, Destroy = 2 };

class AutoDestructor : public engine::Component {
public:
    float timeDestroy = 1.5f;  // seconds, >= 0
    bool isPutToPool = true;
    TypeDestroy typeDestroy = TypeDestroy::Disable;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void EndLife();

    double deadline_ = 0.0;  // game time
    bool armed_ = false;
};

}  // namespace brakko
