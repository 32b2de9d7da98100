// SkillAnimTrigger: beside a character's animator. It takes the attack animation's hit event
// ("OnAttackFrame") and hands it to the character's weapon (only while activeObjects is not
// empty), and shows the weapon model of the current skill when a weapon clip starts. On
// creation it adds the start and end events to the controller's "weapon" clips, once per
// shared controller.
#pragma once

#include "engine/anim/animation_event_receiver.h"
#include "engine/scene/component.h"

#include <vector>

namespace engine {
class Animator;
}

namespace brakko {

class Character;
class SkinChanger;

class SkillAnimTrigger : public engine::Component, public engine::AnimationEventReceiver {
public:
    engine::Ref<engine::Animator> animator;  // [opt]
    std::vector<engine::Ref<engine::GameObject>> activeObjects;
    engine::Ref<SkinChanger> skinCharacter;  // the character's appearance

    // `index` is not used.
    void OnAttackFrame(int index);
    void StartAnimation();
    void EndAnimation() {}

    void Awake() override;
    void OnAnimationEvent(std::string_view function) override;

private:
    Character* OwnerCharacter() const;
};

// The Huggy character's counterpart: the hit event is only logged.
class SkillAnimHuggyTrigger : public engine::Component, public engine::AnimationEventReceiver {
public:
    void OnAttackFrame(int index);
    void OnAnimationEvent(std::string_view function) override;
};

}  // namespace brakko
