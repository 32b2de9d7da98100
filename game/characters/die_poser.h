// DiePoser: the death pose left where a character died (a ragdoll, a squashed copy, a struck
// body). It wears the victim's appearance and size, faces the killer, and destroys itself when
// the victim is renewed (next level or revive); the level's tear-down destroys every pose left.
// The two spawn operations choose the template from the killer's role data, the victim's body
// and the killer's role; missing optional parts (appearance, blood, animator) are skipped.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
class Template;
}  // namespace engine

namespace brakko {

class BloodController;
class Character;
class SkinChanger;

// Which template a kill leaves, in the order the rules are tried (first match wins).
enum class DiePoseChoice {
    Boss,         // the victim carries its own pose (OwnDiePoser)
    Default,      // no killer, or the killer's role data names no diePoser
    BunnySquash,  // the killer plays the Bunny
    Mommy,        // victim is a CharacterMommy: the killer's dieMommy
    Bunny,        // victim plays the Bunny: the killer's dieBunny
    Huggy,        // victim is another CharacterHuggy: the killer's diePoserHuggy
    Sexy,         // victim is a CharacterSexy: the killer's dieBonusSexy
    Own,          // otherwise: the killer's diePoser
};

class DiePoser : public engine::Component {
public:
    static constexpr float kHatImpulse = 10.0f;  // upwards, when the hat falls with physics

    // --- Template values ---
    engine::Ref<engine::Animator> animator;        // [opt] plays "Die" at once
    engine::Ref<SkinChanger> skinChanger;          // [opt] dressed as the victim
    engine::Ref<BloodController> bloodController;  // [opt]
    bool isHatUseGravity = false;
    // The victim; set at spawn.
    engine::Ref<Character> decendent;

    static DiePoseChoice ChoosePose(const Character* killer, const Character& victim);
    // The template a choice names (null when the store or the role data lacks it).
    static engine::Template* TemplateFor(DiePoseChoice choice, const Character* killer,
                                         const Character& victim);
    // The pose of a kill, or null for the Bunny squash (which lasts until the level ends) and
    // when no template is found.
    static DiePoser* SpawnDiePoser(Character* killer, Character& victim);
    // The lightning pose of the victim's body kind; sets the time scale back to 1.
    static DiePoser* SpawnDiePoserLighting(Character& victim);
    // Destroys every pose and squashed copy in the world (the level's tear-down).
    static int DestroyAllPoses();

    virtual void Initialize(Character* killer, Character& decedent);
    void OnDecedentRenew();

    void OnDestroy() override;

private:
    static DiePoser* Place(engine::Template& source, Character& victim);
    void ListenToRenew(Character& victim);

    engine::EventToken renewToken_;
};

// On a character whose death leaves a pose of its own (the cyclops boss): tried before every
// role rule.
class OwnDiePoser : public engine::Component {
public:
    engine::Template* diePoser = nullptr;
};

}  // namespace brakko
