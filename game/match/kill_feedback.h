// KillFeedback: what a kill looks like, on the main camera. Every kill leaves a burst (flash,
// sparks and bits) where the victim stood; a kill by the player also kicks the camera's field
// of view out and back. Effects only: nothing here touches a character, a random draw or the
// camera's pose, so matches play the same with or without it.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
class Template;
}  // namespace engine

namespace brakko {

class Character;

class KillFeedback : public engine::Component {
public:
    engine::Template* killBurst = nullptr;  // [opt] effect made at each victim
    float fovKickDegrees = 7.0f;            // added at a player's kill, >= 0
    float fovKickSeconds = 0.35f;           // back to normal over this (unscaled), > 0

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Seconds left of the current kick (0: none); tests read it.
    float kickLeft() const { return kickLeft_; }

private:
    void OnKill(Character& killer, Character& victim);

    engine::EventToken killToken_;
    bool subscribed_ = false;
    float kickLeft_ = 0.0f;
    float baseFov_ = 0.0f;
};

}  // namespace brakko
