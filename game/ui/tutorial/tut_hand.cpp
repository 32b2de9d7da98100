/*
 * Moves a hand along its waypoints by distance, so its speed is even however far apart they lie.
 * The first OnEnable records positions and running lengths; a looping tween then feeds its
 * progress to PlaceAt, and Update switches the object off once the stick moves.
 */
#include "game/ui/tutorial/tut_hand.h"

#include "engine/input/input.h"
#include "engine/input/joystick.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/vocabulary/constants.h"

#include <glm/geometric.hpp>

namespace brakko {

void TutHand::OnEnable() {
    // Waypoints moved after the first show are not picked up. Points (0,0), (30,0), (30,60) give
    // lengths 0, 30, 90; null references are skipped.
    if (!built_) {
        built_ = true;
        float total = 0.0f;
        for (const engine::Ref<engine::RectTransform>& ref : listTransPoint) {
            if (const engine::RectTransform* point = ref.Get()) {
                if (!paths.empty()) {
                    total += glm::distance(paths.back(), point->anchoredPosition);
                }
                paths.push_back(point->anchoredPosition);
                lengths.push_back(total);
            }
        }
    }
    tween.Kill();
    PlaceAt(0.0f);
    if (paths.size() < 2) {
        return;
    }
    tween = engine::Tween::Float(0.0f, 1.0f, kPathSeconds, [this](float k) { PlaceAt(k); })
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1)
                .SetLink(&gameObject());
}

void TutHand::OnDisable() {
    tween.Kill();
    PlaceAt(0.0f);
}

void TutHand::PlaceAt(float k) {
    engine::RectTransform* hand = transHands.Get();
    if (hand == nullptr || paths.empty()) {
        return;
    }
    const float at = k * lengths.back();
    size_t i = 1;
    // With those points k = 0.5 gives at = 45, so i stops at 2 and t = 15 / 60 = 0.25, which puts
    // the hand at (30,15). With a single point the loop ends before reading lengths[1].
    while (i + 1 < paths.size() && lengths[i] < at) {
        ++i;
    }
    if (paths.size() == 1) {
        hand->anchoredPosition = paths[0];
        return;
    }
    const float span = lengths[i] - lengths[i - 1];
    // Two waypoints on the same spot make a zero span; t = 1 avoids dividing by it.
    const float t = span > 0.0f ? (at - lengths[i - 1]) / span : 1.0f;
    hand->anchoredPosition = glm::mix(paths[i - 1], paths[i], glm::clamp(t, 0.0f, 1.0f));
}

void TutHand::Update() {
    engine::Input* input = engine::Input::Current();
    engine::Joystick* stick =
        input != nullptr ? input->FindJoystick(Constants::MAIN_JOINSTICK) : nullptr;
    if (stick != nullptr && (stick->Horizontal() != 0.0f || stick->Vertical() != 0.0f)) {
        gameObject().SetActive(false);
    }
}

}  // namespace brakko
