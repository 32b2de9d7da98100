// SkillAnimTrigger: beside a character's animator; it takes the attack animation's hit event
// ("OnAttackFrame") and hands it to the character's weapon.
// TODO(weapons): showing the weapon model as an attack starts arrives with the melee feature.
#pragma once

#include "engine/anim/animation_event_receiver.h"
#include "engine/scene/component.h"

namespace brakko {

class SkillAnimTrigger : public engine::Component, public engine::AnimationEventReceiver {
public:
    void OnAnimationEvent(std::string_view function) override;
};

}  // namespace brakko
