/*
 * Connects animation clips to the weapon code. Awake writes the start and end events into the
 * controller's weapon clips; when an event fires, OnAnimationEvent turns its name into a call. A
 * hit goes through the skin's game object to the Character and on to its current weapon, while a
 * start asks the SkinChanger to show the weapon model.
 */
#include "game/weapons/skill_anim_trigger.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "game/appearance/skin_changer.h"
#include "game/characters/character.h"
#include "game/weapons/weapon.h"

#include <algorithm>

namespace brakko {
namespace {

// Animators share controllers: an event already there (same time and function) is not added.
void AddOnce(engine::AnimatorController& controller, const engine::AnimatorStateDef& state,
             float time, std::string_view function) {
    // Exact float comparison is enough, because a second trigger on the same controller passes the
    // same 0 or the same state length.
    const bool present = std::any_of(state.events.begin(), state.events.end(), [&](auto& e) {
        return e.function == function && e.time == time;
    });
    if (!present) {
        controller.AddClipEvent(state.clip.empty() ? state.name : state.clip, time, function);
    }
}

}  // namespace

void SkillAnimTrigger::Awake() {
    engine::Animator* a = animator.Get();
    if (a == nullptr || a->controller() == nullptr) {
        return;
    }
    engine::AnimatorController& controller = *a->controller();
    for (const engine::AnimatorLayerDef& layer : controller.layers) {
        for (size_t i = 0; i < layer.states.size(); ++i) {
            // Re-read by index: adding an event rewrites the state's event list.
            const engine::AnimatorStateDef& state = layer.states[i];
            // A state without a clip name goes by its own name, the same fallback AddOnce uses
            // when it adds the event.
            const std::string clip = state.clip.empty() ? state.name : state.clip;
            if (clip.find("weapon") == std::string::npos) {
                continue;
            }
            // The draw clip gets a start event alone and the withdraw clip an end event alone; the
            // other weapon clips get both.
            if (clip != "weapon_WithdrawFireExtinguisher") {
                AddOnce(controller, layer.states[i], 0.0f, "StartAnimation");
            }
            if (clip != "weapon_DrawFireExtinguisher") {
                AddOnce(controller, layer.states[i], layer.states[i].length, "EndAnimation");
            }
        }
    }
}

Character* SkillAnimTrigger::OwnerCharacter() const {
    SkinChanger* skin = skinCharacter.Get();
    // The Character is looked up on the object that carries the SkinChanger, not on this
    // component's own object.
    return skin != nullptr ? skin->gameObject().GetComponent<Character>() : nullptr;
}

void SkillAnimTrigger::OnAttackFrame(int) {
    if (activeObjects.empty()) {
        return;
    }
    Character* character = OwnerCharacter();
    // A hit event may arrive while the character holds no weapon; it is then dropped.
    if (character != nullptr && character->GetWeapon() != nullptr) {
        character->GetWeapon()->OnAttackFrame();
    }
}

void SkillAnimTrigger::StartAnimation() {
    if (SkinChanger* skin = skinCharacter.Get()) {
        skin->ActiveWeapon();
    }
}

void SkillAnimTrigger::OnAnimationEvent(std::string_view function) {
    // Events with other names are ignored.
    if (function == "OnAttackFrame") {
        OnAttackFrame(0);
    } else if (function == "StartAnimation") {
        StartAnimation();
    } else if (function == "EndAnimation") {
        EndAnimation();
    }
}

void SkillAnimHuggyTrigger::OnAttackFrame(int) {
    engine::LogInfo("attack huggy");
}

void SkillAnimHuggyTrigger::OnAnimationEvent(std::string_view function) {
    // Start and end events are ignored here, as this trigger has no weapon model to show.
    if (function == "OnAttackFrame") {
        OnAttackFrame(0);
    }
}

}  // namespace brakko
