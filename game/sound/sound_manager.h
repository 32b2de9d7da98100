// SoundManager: the game's one sound player, a Singleton in the main scene. It owns three
// sources on its object (music, shared effects, footsteps) and plays SoundData clips by name or
// by an enumeration value whose type picks the clip list. The player's sound and music settings
// mute and unmute the sources; music always fades in and out over 1 second.
// A value outside its enumeration or its clip list logs an error and plays nothing: no failure
// leaves a call. Main thread only.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/tween/tween.h"
#include "game/common/singleton.h"
#include "game/vocabulary/enum_text.h"
#include "game/vocabulary/enums.h"
#include "game/vocabulary/kill_announcements.h"
#include "game/vocabulary/weapon_type.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {
class AudioSource;
}

namespace brakko {

class SoundData;

namespace sound_detail {
// The member name of `value`, or its number when it has no name.
template <class E>
std::string ValueText(E value) {
    if constexpr (requires { ToString(value); }) {
        const char* name = ToString(value);
        if (name != nullptr && name[0] != '\0') {
            return name;
        }
    }
    return std::to_string(static_cast<int64_t>(value));
}
void LogInvalidArgument(const std::string& typeName, const std::string& valueText);
void LogNotSupported(const std::string& valueText);
}  // namespace sound_detail

// The empty marker of objects whose sounds are in-match effects.
class SoundFxIngame : public engine::Component {};

class SoundManager : public Singleton<SoundManager> {
public:
    enum class GameSound : int32_t {
        BGM = 0,
        BGM_BONUS = 1,
        BGM_BONUS_2 = 2,
        Footstep = 3,
        Spin = 4,
        Lobby = 5,
    };
    enum class Other : int32_t {
        MineExplode = 0,
        FireExtinguished = 1,
        ObjectExploded = 2,
    };
    // The level objects' one-shots.
    enum class LevelObjectSound : int32_t {
        TeleportDrop = 0,
        TeleportJump = 1,
        PuddleSplash = 2,
        PuddleStep = 3,
        StealthHide = 4,
        VentOpen = 5,
    };
    enum class BreakableObjectSound : int32_t {
        SmallObject = 0,
        BigObject = 1,
    };
    enum class Boss : int32_t {
        cyclops_attack_1 = 0,
        cyclops_attack_2 = 1,
        cyclops_attack_3 = 2,
        cyclops_die = 3,
        cyclops_footstep = 4,
        dragon_attack_1 = 5,
        dragon_attack_2 = 6,
        dragon_die = 7,
    };

    // The catalogue, set in the scene; when unset, the SoundData on this object.
    engine::Ref<SoundData> soundData;
    // Made on Awake on this object: music loops, footsteps loop, effects play once.
    engine::Ref<engine::AudioSource> bgMusic;
    engine::Ref<engine::AudioSource> fxSound;
    engine::Ref<engine::AudioSource> fxSoundFootStep;
    // The music volume fades go to: 1 with music on, 0 off.
    float bgVol = 1.0f;
    bool isPlayFootStep = false;
    float musicVolume = 1.0f;  // the player's sliders
    float effectsVolume = 1.0f;

    // The preference "OnVibration" (default 1) is 1.
    bool IsOnVibration() const;
    // A kill's announcement buzzes briefly, a loss longer, when vibration is on.
    static constexpr float kKillRumble = 0.5f;
    static constexpr float kKillRumbleSeconds = 0.15f;
    static constexpr float kLoseRumble = 0.9f;
    static constexpr float kLoseRumbleSeconds = 0.4f;
    void Vibrate(float strength, float seconds) const;

    void OnAwake() override;
    // Applies the saved sound and music settings.
    void Start() override;

    // --- Settings ---
    // Effects and footsteps: volume 1 and unmuted, or volume 0 and muted.
    void SettingFxSound(bool on);
    // Music: bgVol 1 and unmuted, or 0 and muted; a running fade keeps going, scaled.
    void SettingMusic(bool on);
    // The players' volume sliders (0..1), under the on/off switches: an off switch stays off.
    void SetVolumes(float music, float effects);

    // --- Music: loops, fading in from 0 to bgVol over 1 s; a new call cuts any fade ---
    void PlayBGM(const engine::AudioClipPtr& clip);
    // AudioBgs[index]; out of the list: logged, nothing changes.
    void PlayBGM(int index);

    // --- One-shots on the effects source, over whatever else plays ---
    void PlaySoundButton();
    void PlaySoundSpin();
    void PlaySoundRevive();
    void PlaySoundReward();
    void PlaySoundStartCrewmate();
    void PlaySoundStartZezidera();
    void PlaySoundWinCrewmate();
    void PlaySoundWinImposter();
    void PlaySoundOverTime();
    void PlaySoundFrezze();
    void PlaySoundLighting();
    void PlaySlomo();
    void PlayFxSound(const engine::AudioClipPtr& clip);
    // ListAudioCollects[type - 1].
    void PlaySoundCollectible(TypeSoundIngame type);
    void StopFxSound();

    // --- On a character's own source: effects volume, the clip replaces what it played ---
    void PlayFxSound(const engine::AudioClipPtr& clip, engine::AudioSource& source);
    void PlaySoundBadBoy(engine::AudioSource& source);
    void PlaySoundBunnyAttack(engine::AudioSource& source);

    // --- Footsteps: one loop at a time; the first start logs the first-joystick event ---
    void PlayFootStep();
    // The extinguisher's spray, looping on `source` until it is stopped.
    void PlayExtinguisherSpray(engine::AudioSource& source);
    // The dragon's wing beats on its own source, looping; nothing when already playing.
    void PlayDragonWings(engine::AudioSource& source);
    // A level object's clip on `source` (the object's or the character's own, so it is heard
    // where it happens), at the effects volume × `volumeScale`, over what the source plays: two
    // characters through one hole do not cut each other off.
    void PlayLevelObjectSound(LevelObjectSound value, engine::AudioSource& source,
                              float volumeScale = 1.0f);
    void StopFootStep();

    // --- By enumeration value on the effects source ---
    void PlayFxSound(SingleKill value);
    void PlayFxSound(MultiKill value);
    void PlayFxSound(LevelResult value);
    void PlayFxSound(GameSound value);
    void PlayFxSound(Other value);
    void PlayFxSound(TypeSoundIngame value);
    // Every other type plays as on a source, on the effects source.
    template <class E>
    requires std::is_enum_v<E>
    void PlayFxSound(E value);

    // --- By enumeration value on `source` (replacing what it played) ---
    void PlayFxSound(TypeAttackHuggy value, engine::AudioSource& source);
    // Silent for values past AudioAttacks (bunny, 220).
    void PlayFxSound(WeaponType value, engine::AudioSource& source);
    void PlayFxSound(BreakableObjectSound value, engine::AudioSource& source);
    void PlayFxSound(Other value, engine::AudioSource& source);
    void PlayFxSound(Boss value, engine::AudioSource& source);
    // Any other type is an invalid argument: logged, nothing plays.
    template <class E>
    requires std::is_enum_v<E>
    void PlayFxSound(E value, engine::AudioSource& source);

    // --- Stopping by enumeration value ---
    // BGM and Lobby fade the music out over 1 s, then stop it; Footstep: StopFootStep; Spin
    // stops the effects source.
    void StopSound(GameSound value);
    // These stop the effects source.
    void StopSound(LevelResult value);
    void StopSound(WeaponType value);
    void StopSound(TypeAttackHuggy value);
    void StopSound(TypeSoundIngame value);
    void StopSound(Other value);  // MineExplode only
    // Any other type: logged as "<value> is not supported".
    template <class E>
    requires std::is_enum_v<E>
    void StopSound(E value) { sound_detail::LogNotSupported(sound_detail::ValueText(value)); }

private:
    SoundData& Data();
    engine::AudioSource& Music() const;
    engine::AudioSource& Fx() const;
    engine::AudioSource& Footsteps() const;
    void OneShot(const engine::AudioClipPtr& clip);
    // Music volume from the fade level (0 to 1) and bgVol.
    void ApplyMusicVolume();
    void FadeMusic(float to, bool stopAtEnd);

    engine::TweenHandle musicFade_;
    float musicFadeLevel_ = 1.0f;
};

BRAKKO_ENUM_TEXT_DECLARE(SoundManager::GameSound)
BRAKKO_ENUM_TEXT_DECLARE(SoundManager::Other)
BRAKKO_ENUM_TEXT_DECLARE(SoundManager::BreakableObjectSound)
BRAKKO_ENUM_TEXT_DECLARE(SoundManager::Boss)

template <class E>
requires std::is_enum_v<E>
void SoundManager::PlayFxSound(E value) {
    PlayFxSound(value, Fx());
}

template <class E>
requires std::is_enum_v<E>
void SoundManager::PlayFxSound(E value, engine::AudioSource&) {
    sound_detail::LogInvalidArgument(singleton_detail::TypeName(typeid(E)),
                                     sound_detail::ValueText(value));
}

}  // namespace brakko
