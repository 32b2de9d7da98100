/*
 * Sets or eases an image's fill through a single tween handle, which is killed before a new value
 * is applied and on destruction.
 */
#include "game/ui/ui_image_fill.h"

#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace brakko {

void UIImageFill::SetValue(float percent, float valueChangeTime) {
    engine::Image* target = image.Get();
    if (target == nullptr) {
        return;
    }
    percent = std::clamp(percent, 0.0f, 1.0f);
    // Needed on both paths: a tween still running would overwrite a value set at once.
    tween.Kill();
    // Easing from a fill that is not a number would give no usable in-between values.
    if (valueChangeTime == 0.0f || std::isnan(target->fillAmount)) {
        target->fillAmount = percent;
        return;
    }
    // The callbacks hold this reference and test it at each use, so they can outlast the image.
    engine::Ref<engine::Image> ref = target;
    tween = engine::Tween::To([ref] { return ref.Get() != nullptr ? ref.Get()->fillAmount : 0.0f; },
                              [ref](float v) {
                                  if (engine::Image* i = ref.Get()) {
                                      i->fillAmount = v;
                                  }
                              },
                              percent, valueChangeTime)
                .SetEase(engine::Ease::InOutCubic);
}

float UIImageFill::value() const {
    // During a tween this is the current in-between fill, not the target.
    const engine::Image* target = image.Get();
    return target != nullptr ? target->fillAmount : 0.0f;
}

void UIImageFill::OnDestroy() {
    tween.Kill();
}

}  // namespace brakko
