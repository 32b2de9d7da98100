// StealthBox: the box a stealth holder wears and hides under. One box per character at most,
// taken from the shared object pool on Equip and returned after Despawn's shrink; the box rides
// on the character's moving part. Its height and scale animate on every step (appear, sink to
// hide, rise, despawn); each step first stops the box's running animations.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <string_view>
#include <unordered_map>

namespace engine {
class Animator;
}

namespace brakko {

class Character;

class StealthBox : public engine::Component {
public:
    static constexpr float kHeightOnStealth = -0.75f;  // local metres: sunk over the holder
    static constexpr float kHeightOnNormal = 0.6f;     // local metres: riding above the waist
    static constexpr float kAppearScale = 0.8f;
    static constexpr float kHiddenScale = 0.92f;
    static constexpr float kRisenScale = 0.72f;
    static constexpr std::string_view kTemplatePath = "templates/level_objects/stealth_box.json";

    engine::Ref<engine::Animator> animator;  // [opt] plays "Open" on appearing

    // The character's box: its current one, or a new one from the pool appearing on it. Null
    // (logged) without the box template or an object pool.
    static StealthBox* Equip(Character& character);
    // False when the character wears no box; otherwise the box despawns.
    static bool Unequip(Character& character);
    // The box the character wears, or null.
    static StealthBox* Of(const Character& character);

    void Appear(Character& character);
    // Sinks over the holder; only while not hiding.
    void EnterStealthMode();
    // Rises again; only while hiding.
    void DisableStealthMode();
    // Sinks and shrinks away, then goes back to the pool; the holder is free of it at once.
    void Despawn();

    bool IsInStealthMode() const { return isInStealthMode; }
    Character* User() const { return user.Get(); }

    void OnDestroy() override;

private:
    void StopAnimations();

    bool isInStealthMode = false;
    engine::Ref<Character> user;
    static std::unordered_map<const Character*, engine::Ref<StealthBox>>& StealthUsers();
};

}  // namespace brakko
