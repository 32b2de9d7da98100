// TutHand: a hand that traces a path over the movement stick until the player first moves.
// Shown, it walks its waypoints (recorded once, in order) as straight segments in 2 s, looping;
// hidden, its path rewinds. The slightest input on the "Movement" stick hides it for good, until
// it is shown again.
#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {
class RectTransform;
}

namespace brakko {

class TutHand : public engine::Component {
public:
    static constexpr float kPathSeconds = 2.0f;

    // --- Scene values ---
    std::vector<engine::Ref<engine::RectTransform>> listTransPoint;  // waypoints, same parent
    engine::Ref<engine::RectTransform> transHands;                   // the moving hand

    const std::vector<glm::vec2>& Paths() const { return paths; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // The hand at `k` (0..1) of the path's length.
    void PlaceAt(float k);

    std::vector<glm::vec2> paths;  // waypoint positions, built on the first show
    std::vector<float> lengths;    // path length up to each waypoint
    bool built_ = false;
    engine::TweenHandle tween;
};

}  // namespace brakko
