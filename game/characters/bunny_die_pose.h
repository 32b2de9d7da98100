// BunnyDiePose: what a Bunny's kill leaves: a copy of the victim's model flattened to a fifth
// of its width that tips over onto its side, with a burst of blood at its middle. It is not tied
// to the victim's renew (a revived player's squashed copy stays on the floor) and lasts until
// the level's tear-down.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class ParticleSystem;
class Template;
}  // namespace engine

namespace brakko {

class Character;

class BunnyDiePose : public engine::Component {
public:
    static constexpr float kFlatWidth = 0.2f;  // x scale of the copy's parent
    static constexpr float kTipDelay = 0.5f;   // seconds before it tips over
    static constexpr float kTipSeconds = 2.0f;
    static constexpr float kBloodScale = 3.0f;  // times the victim's ScaleRatio

    // --- Template values ---
    engine::Ref<engine::GameObject> modelParent;
    engine::Ref<engine::ParticleSystem> bloodFX;  // [opt]
    // The copy of the victim's model; set by RegisterModel.
    engine::Ref<engine::GameObject> model;

    // Turns the victim to the killer and leaves a squashed copy from `source` (the store's
    // Bunny pose); nothing when `source` is null.
    static BunnyDiePose* Squash(Character& killer, Character& victim, engine::Template* source);
    void RegisterModel(Character& victim);
};

}  // namespace brakko
