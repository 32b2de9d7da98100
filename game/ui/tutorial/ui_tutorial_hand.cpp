/*
 * Each enable rebuilds the pulse as one looping tween sequence whose setters write the picture's
 * alpha and scale, and disable kills it.
 */
#include "game/ui/tutorial/ui_tutorial_hand.h"

#include "engine/scene/transform.h"
#include "engine/ui/image.h"

namespace brakko {

void UITutorialHand::SetAlpha(float alpha) {
    if (engine::Image* hand = imgHand.Get()) {
        hand->color.w = alpha;
    }
}

void UITutorialHand::SetScale(float scale) {
    if (engine::Image* hand = imgHand.Get()) {
        hand->transform().SetLocalScale(glm::vec3(scale));
    }
}

void UITutorialHand::OnEnable() {
    sequence.Kill();
    // A run can be cut off partway, so both values are reset here before the new sequence starts.
    SetAlpha(0.0f);
    SetScale(1.0f);
    sequence = engine::Tween::NewSequence();
    sequence
        .Append(engine::Tween::Float(0.0f, 1.0f, kFadeInSeconds, [this](float a) { SetAlpha(a); }))
        .AppendInterval(kHoldSeconds)
        .Append(engine::Tween::Float(1.0f, 0.0f, kFadeOutSeconds, [this](float a) { SetAlpha(a); })
                    .SetEase(engine::Ease::InOutQuad))
        .Join(engine::Tween::Float(1.0f, kGrownScale, kFadeOutSeconds, [this](float s) {
                  SetScale(s);
              }).SetEase(engine::Ease::InOutQuad));
    // One cycle lasts 0.3 + 0.5 + 1.0 = 1.8 s, since the joined growth runs beside the fade-out;
    // -1 repeats it without end.
    sequence.SetLoops(-1).SetUpdate(true).SetLink(&gameObject());
}

void UITutorialHand::OnDisable() {
    sequence.Kill();
}

}  // namespace brakko
