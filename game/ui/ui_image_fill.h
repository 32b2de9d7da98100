// UIImageFill: a fillable image whose fill moves to a value at once or over time.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
}

namespace brakko {

class UIImageFill : public engine::Component {
public:
    engine::Ref<engine::Image> image;

    // `percent` is clamped to 0..1; 0 s (or a fill that is not a number) sets it at once,
    // otherwise it eases there (in-out cubic) over `valueChangeTime` seconds.
    void SetValue(float percent, float valueChangeTime);
    float value() const;

    void OnDestroy() override;

private:
    engine::TweenHandle tween;
};

}  // namespace brakko
