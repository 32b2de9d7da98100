// PlayerSettings: the player's own settings beyond music and sound on/off, kept in the
// preference store under their own keys; the settings screen applies them (ApplyPlayerSettings)
// and the sound manager reads its volumes at start. Every default keeps the game as it played
// before the setting existed. Values read back are clamped to their ranges, so a damaged store
// cannot break the controls.
#pragma once

#include "engine/input/key_bindings.h"

namespace brakko {

struct PlayerSettings {
    static constexpr float kMinLookSpeed = 0.25f;
    static constexpr float kMaxLookSpeed = 2.0f;
    static constexpr float kMinTextSize = 0.75f;
    static constexpr float kMaxTextSize = 1.5f;

    float musicVolume = 1.0f;    // 0..1, times the music's own level
    float effectsVolume = 1.0f;  // 0..1
    float lookSpeed = 1.0f;      // times the look pad's turning speed
    bool invertY = false;        // the look pad tilts the other way
    bool vibration = true;
    float textSize = 1.0f;              // the UI's text scale
    bool patternedAttackAreas = false;  // attack areas striped as well as coloured
    engine::KeyBindings bindings = engine::KeyBindings::Defaults();

    // The saved settings (defaults for what was never saved).
    static PlayerSettings Load();
    // Saves every value; false when the store refused a write (it logs why).
    bool Save() const;
};

}  // namespace brakko
