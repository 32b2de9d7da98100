// KillFeedback: what a strike and a kill look like, on the main camera. Every landed strike
// sprays hit sparks where it meets the victim, back towards the striker; every death leaves a
// burst where the victim stood (a pooled effect). The player's kills kick the field of view out
// and back and shake the picture a little; a hit the player takes shakes it harder. Effects
// only: nothing here touches a character, the game's random draws or the camera's Transform
// (the shake is the Camera's render-only jolt), so matches play the same with or without it.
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
    engine::Template* killBurst = nullptr;  // [opt] effect made at each victim's death
    float fovKickDegrees = 7.0f;            // added at a player's kill, >= 0
    float fovKickSeconds = 0.35f;           // back to normal over this (unscaled), > 0
    int32_t sparkCount = 22;                // hit sparks per landed strike, >= 0
    float killShake = 0.35f;                // shake strength at the player's kill, 0..1
    float hitShake = 0.75f;                 // shake strength when the player is hit, 0..1

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Seconds left of the current kick (0: none); tests read it.
    float kickLeft() const { return kickLeft_; }

private:
    void OnKill(Character& killer, Character& victim);
    void OnDie(Character& victim);
    void Spark(const Character& killer, const Character& victim) const;
    void Shake(float strength);

    engine::EventToken killToken_;
    engine::EventToken dieToken_;
    bool subscribed_ = false;
    float kickLeft_ = 0.0f;
    float baseFov_ = 0.0f;
};

}  // namespace brakko
