/*
 * Moves the player's preferences between a PlayerSettings value and PlayerPrefs, with one entry
 * per setting and two per input action. Load limits the floats to their ranges as it reads; Save
 * writes the fields as they stand. Both use the same key constants and helpers, so reading and
 * writing stay matched, but values stored under a former key are no longer found once it changes.
 */
#include "game/progression/player_settings.h"

#include "engine/prefs/player_prefs.h"

#include <algorithm>
#include <string>

namespace brakko {
namespace {

constexpr const char* kMusicVolume = "SettingMusicVolume";
constexpr const char* kEffectsVolume = "SettingEffectsVolume";
constexpr const char* kLookSpeed = "SettingLookSpeed";
constexpr const char* kInvertY = "SettingInvertY";
constexpr const char* kVibration = "OnVibration";  // the key the sound manager reads
constexpr const char* kTextSize = "SettingTextSize";
constexpr const char* kPatterns = "SettingAttackPatterns";

// The text ActionName returns is part of the saved key: if it changes, that binding reads as
// absent and takes its default.
std::string KeyPref(engine::Action a) {
    return std::string("SettingKey") + engine::KeyBindings::ActionName(a);
}

std::string PadPref(engine::Action a) {
    return std::string("SettingPad") + engine::KeyBindings::ActionName(a);
}

}  // namespace

PlayerSettings PlayerSettings::Load() {
    using engine::PlayerPrefs;
    PlayerSettings s;
    s.musicVolume = std::clamp(PlayerPrefs::GetFloat(kMusicVolume, 1.0f), 0.0f, 1.0f);
    s.effectsVolume = std::clamp(PlayerPrefs::GetFloat(kEffectsVolume, 1.0f), 0.0f, 1.0f);
    s.lookSpeed = std::clamp(PlayerPrefs::GetFloat(kLookSpeed, 1.0f), kMinLookSpeed, kMaxLookSpeed);
    // Stored flags count as on at exactly 1; a 2 reads as off, here and for vibration.
    s.invertY = PlayerPrefs::GetInt(kInvertY, 0) == 1;
    s.vibration = PlayerPrefs::GetInt(kVibration, 1) == 1;
    s.textSize = std::clamp(PlayerPrefs::GetFloat(kTextSize, 1.0f), kMinTextSize, kMaxTextSize);
    s.patternedAttackAreas = PlayerPrefs::GetInt(kPatterns, 0) == 1;
    // Kept apart from s.bindings, which changes as the loop binds: an absent entry must fall back
    // to the action's own default.
    const engine::KeyBindings defaults = engine::KeyBindings::Defaults();
    for (size_t i = 0; i < size_t(engine::Action::Count); ++i) {
        const auto a = engine::Action(i);
        // Bound in order, so a damaged store with one key twice keeps it on the later action.
        s.bindings.BindKey(a, PlayerPrefs::GetInt(KeyPref(a), defaults.Key(a)));
        s.bindings.BindPad(a, PlayerPrefs::GetInt(PadPref(a), defaults.Pad(a)));
    }
    return s;
}

bool PlayerSettings::Save() const {
    using engine::PlayerPrefs;
    using engine::PrefStatus;
    // A refused write does not stop the later ones: &= still runs its right side, where && would
    // skip it.
    bool ok = PlayerPrefs::SetFloat(kMusicVolume, musicVolume) == PrefStatus::Ok;
    ok &= PlayerPrefs::SetFloat(kEffectsVolume, effectsVolume) == PrefStatus::Ok;
    ok &= PlayerPrefs::SetFloat(kLookSpeed, lookSpeed) == PrefStatus::Ok;
    ok &= PlayerPrefs::SetInt(kInvertY, invertY ? 1 : 0) == PrefStatus::Ok;
    ok &= PlayerPrefs::SetInt(kVibration, vibration ? 1 : 0) == PrefStatus::Ok;
    ok &= PlayerPrefs::SetFloat(kTextSize, textSize) == PrefStatus::Ok;
    ok &= PlayerPrefs::SetInt(kPatterns, patternedAttackAreas ? 1 : 0) == PrefStatus::Ok;
    for (size_t i = 0; i < size_t(engine::Action::Count); ++i) {
        const auto a = engine::Action(i);
        ok &= PlayerPrefs::SetInt(KeyPref(a), bindings.Key(a)) == PrefStatus::Ok;
        ok &= PlayerPrefs::SetInt(PadPref(a), bindings.Pad(a)) == PrefStatus::Ok;
    }
    return ok;
}

}  // namespace brakko
