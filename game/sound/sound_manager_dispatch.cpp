// SoundManager: sounds chosen by an enumeration value, and the enumerations' text.
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/sound/sound_data.h"
#include "game/sound/sound_manager.h"
#include "game/vocabulary/enum_table.h"

namespace brakko {
namespace {

using GameSound = SoundManager::GameSound;
using Other = SoundManager::Other;
using BreakableObjectSound = SoundManager::BreakableObjectSound;
using Boss = SoundManager::Boss;
using ClipList = std::vector<engine::AudioClipPtr>;

// A new GameSound value needs a row here for its text and also a case in both PlayFxSound and
// StopSound, which otherwise just log it.
const enum_table::Entry kTable_GameSound[] = {
    BRAKKO_ENUM_ENTRY(GameSound, BGM),         BRAKKO_ENUM_ENTRY(GameSound, BGM_BONUS),
    BRAKKO_ENUM_ENTRY(GameSound, BGM_BONUS_2), BRAKKO_ENUM_ENTRY(GameSound, Footstep),
    BRAKKO_ENUM_ENTRY(GameSound, Spin),        BRAKKO_ENUM_ENTRY(GameSound, Lobby),
};
// Having a row here does not mean a value can be played everywhere: FireExtinguished has text, yet
// the overload of PlayFxSound that takes no source reports it as out of range.
const enum_table::Entry kTable_Other[] = {
    BRAKKO_ENUM_ENTRY(Other, MineExplode),
    BRAKKO_ENUM_ENTRY(Other, FireExtinguished),
    BRAKKO_ENUM_ENTRY(Other, ObjectExploded),
};
// These values double as positions in BreakableObjectSounds, so renumbering them changes which
// clip is heard.
const enum_table::Entry kTable_BreakableObjectSound[] = {
    BRAKKO_ENUM_ENTRY(BreakableObjectSound, SmallObject),
    BRAKKO_ENUM_ENTRY(BreakableObjectSound, BigObject),
};
// The values index AudioBossClips directly, so the clips in the sound data have to stand in the
// order of the enumerators' values.
const enum_table::Entry kTable_Boss[] = {
    BRAKKO_ENUM_ENTRY(Boss, cyclops_attack_1), BRAKKO_ENUM_ENTRY(Boss, cyclops_attack_2),
    BRAKKO_ENUM_ENTRY(Boss, cyclops_attack_3), BRAKKO_ENUM_ENTRY(Boss, cyclops_die),
    BRAKKO_ENUM_ENTRY(Boss, cyclops_footstep), BRAKKO_ENUM_ENTRY(Boss, dragon_attack_1),
    BRAKKO_ENUM_ENTRY(Boss, dragon_attack_2),  BRAKKO_ENUM_ENTRY(Boss, dragon_die),
};

// Logs and returns instead of throwing, so a bad value costs one missing sound and the caller
// carries on.
void LogOutOfRange(const char* operation, const std::string& what) {
    engine::LogError(std::string("SoundManager.") + operation +
                     ": specified argument was out of the range of valid values (" + what + ")");
}

// Turns the value into text and passes it to the overload above. The type name comes in as a
// string because C++ has no portable, readable name for E.
template <class E>
void LogOutOfRange(const char* operation, const char* typeName, E value) {
    LogOutOfRange(operation, std::string(typeName) + " " + sound_detail::ValueText(value));
}

// The clip at `index` of `list`, or null after logging when there is none.
const engine::AudioClipPtr* At(const char* operation, const char* listName, const ClipList& list,
                               int64_t index) {
    // The size is cast to the signed type of `index`. In an unsigned comparison a negative index
    // would count as a huge number, and the message could not show it as it was given.
    if (index < 0 || index >= static_cast<int64_t>(list.size())) {
        LogOutOfRange(operation, std::string(listName) + " index " + std::to_string(index) +
                                     " of " + std::to_string(list.size()));
        return nullptr;
    }
    // Points into the list itself, so the result holds only while the list is unchanged; the
    // callers here use it at once. Just the position has been checked, not the clip stored there.
    return &list[size_t(index)];
}

// A signed 64-bit result can go below zero, which PlaySoundCollectible needs when it subtracts 1
// from it.
int64_t IndexOf(auto value) {
    return static_cast<int64_t>(value);
}

}  // namespace

BRAKKO_ENUM_TEXT_DEFINE(GameSound)
BRAKKO_ENUM_TEXT_DEFINE(Other)
BRAKKO_ENUM_TEXT_DEFINE(BreakableObjectSound)
BRAKKO_ENUM_TEXT_DEFINE(Boss)

namespace sound_detail {

// Takes the type and the value as finished text, so unlike LogOutOfRange it needs no template. The
// operation in the message is fixed, which ties it to PlayFxSound.
void LogInvalidArgument(const std::string& typeName, const std::string& valueText) {
    engine::LogError("SoundManager.PlayFxSound: value does not fall within the expected range (" +
                     typeName + " " + valueText + ")");
}

void LogNotSupported(const std::string& valueText) {
    engine::LogError("SoundManager.StopSound: " + valueText + " is not supported");
}

}  // namespace sound_detail

// --- On the effects source ---

void SoundManager::PlayFxSound(SingleKill value) {
    // The kill praise casts the index of its word to SingleKill. With 3 clips and a fourth word,
    // index 3 is logged as "AudioSingleKills index 3 of 3" and the word appears without a sound.
    if (const auto* clip =
            At("PlayFxSound", "AudioSingleKills", Data().AudioSingleKills, IndexOf(value))) {
        OneShot(*clip);
    }
}

// A double kill arrives as value 0, because the kill praise subtracts 2 from its count before the
// cast. The first clip of the list therefore belongs to two kills.
void SoundManager::PlayFxSound(MultiKill value) {
    if (const auto* clip =
            At("PlayFxSound", "AudioMultiKills", Data().AudioMultiKills, IndexOf(value))) {
        OneShot(*clip);
    }
}

void SoundManager::PlayFxSound(LevelResult value) {
    switch (value) {
        case LevelResult::Win:
            PlaySoundWinCrewmate();
            return;
        case LevelResult::Lose:
            PlaySoundWinImposter();
            return;
        case LevelResult::NotDecided:
            break;
    }
    // Reached by NotDecided and by numbers cast from outside the enumeration. The switch has no
    // default label, so a compiler that checks switches can point out an enumerator without a
    // case.
    LogOutOfRange("PlayFxSound", "LevelResult", value);
}

void SoundManager::PlayFxSound(GameSound value) {
    // Converted to int so that `tracks - 1` is signed arithmetic. The upper bound of RangeInt is
    // exclusive: with 4 tracks, BGM and BGM_BONUS_2 draw from 0 to 2 and BGM_BONUS plays 3.
    const int tracks = static_cast<int>(Data().AudioBgs.size());
    switch (value) {
        case GameSound::BGM:
        case GameSound::BGM_BONUS_2:
            // Every track but the last, which belongs to bonus levels.
            PlayBGM(engine::Random::RangeInt(0, tracks - 1));
            return;
        case GameSound::BGM_BONUS:
            PlayBGM(tracks - 1);
            return;
        case GameSound::Footstep:
            PlayFootStep();
            return;
        case GameSound::Spin:
            PlaySoundSpin();
            return;
        case GameSound::Lobby:
            // The lobby music is a field of its own, outside AudioBgs, so the random draw above
            // does not cover it.
            PlayBGM(Data().AudioLobby);
            return;
    }
    LogOutOfRange("PlayFxSound", "GameSound", value);
}

void SoundManager::PlayFxSound(Other value) {
    switch (value) {
        case Other::MineExplode:
            OneShot(Data().AudioMineExplode);
            return;
        case Other::ObjectExploded:
            OneShot(Data().ObjectExploded);
            return;
        case Other::FireExtinguished:  // played only on a source of its own
            break;
    }
    LogOutOfRange("PlayFxSound", "Other", value);
}

void SoundManager::PlayFxSound(TypeSoundIngame value) {
    PlaySoundCollectible(value);
}

// The values of this enumeration count from 1 and the list from 0, hence the subtraction. Value 1
// plays clip 0, while value 0 becomes index -1, which At logs and refuses.
void SoundManager::PlaySoundCollectible(TypeSoundIngame type) {
    if (const auto* clip = At("PlaySoundCollectible", "ListAudioCollects", Data().ListAudioCollects,
                              IndexOf(type) - 1)) {
        OneShot(*clip);
    }
}

// --- On a given source ---

void SoundManager::PlayFxSound(TypeAttackHuggy value, engine::AudioSource& source) {
    if (const auto* clip =
            At("PlayFxSound", "AudioAttacksHuggy", Data().AudioAttacksHuggy, IndexOf(value))) {
        // `*clip` is a clip pointer, not an enumeration value, so this picks the overload for
        // clips and does not recurse.
        PlayFxSound(*clip, source);
    }
}

void SoundManager::PlayFxSound(WeaponType value, engine::AudioSource& source) {
    // Checks the range itself instead of calling At, which would log an error at each attack by a
    // weapon outside the list.
    const ClipList& attacks = Data().AudioAttacks;
    const int64_t index = IndexOf(value);
    // Weapons past the list (the monsters' own, bunny at 220) have no attack sound.
    if (index >= 0 && index < static_cast<int64_t>(attacks.size())) {
        PlayFxSound(attacks[size_t(index)], source);
    }
}

void SoundManager::PlayFxSound(BreakableObjectSound value, engine::AudioSource& source) {
    if (const auto* clip = At("PlayFxSound", "BreakableObjectSounds", Data().BreakableObjectSounds,
                              IndexOf(value))) {
        PlayFxSound(*clip, source);
    }
}

// Accepts all three enumerators, unlike the overload without a source. The final log is left for
// numbers that match none of them.
void SoundManager::PlayFxSound(Other value, engine::AudioSource& source) {
    switch (value) {
        case Other::MineExplode:
            PlayFxSound(Data().AudioMineExplode, source);
            return;
        case Other::FireExtinguished:
            PlayFxSound(Data().AudioFireExtinguished, source);
            return;
        case Other::ObjectExploded:
            PlayFxSound(Data().ObjectExploded, source);
            return;
    }
    LogOutOfRange("PlayFxSound", "Other", value);
}

void SoundManager::PlayFxSound(Boss value, engine::AudioSource& source) {
    if (const auto* clip =
            At("PlayFxSound", "AudioBossClips", Data().AudioBossClips, IndexOf(value))) {
        PlayFxSound(*clip, source);
    }
}

// --- Stopping ---

void SoundManager::StopSound(GameSound value) {
    // Each sound is stopped by the means that fits how it was started: music is faded, footsteps
    // have their own stop, and the spin goes through the effects source. The two bonus values are
    // reported and leave the playback as it is.
    switch (value) {
        case GameSound::BGM:
        case GameSound::Lobby:
            FadeMusic(0.0f, true);
            return;
        case GameSound::Footstep:
            StopFootStep();
            return;
        case GameSound::Spin:
            // StopFxSound takes no argument, so it cannot pick out the spin among other effects.
            StopFxSound();
            return;
        case GameSound::BGM_BONUS:
        case GameSound::BGM_BONUS_2:
            break;
    }
    LogOutOfRange("StopSound", "GameSound", value);
}

// The parameter has no name because only its type matters, to choose the overload. This one and
// the next three all stop the effects source, whatever value is passed.
void SoundManager::StopSound(LevelResult) {
    StopFxSound();
}
void SoundManager::StopSound(WeaponType) {
    StopFxSound();
}
void SoundManager::StopSound(TypeAttackHuggy) {
    StopFxSound();
}
void SoundManager::StopSound(TypeSoundIngame) {
    StopFxSound();
}

// Stops playback for MineExplode alone; the other two values are logged and nothing is stopped.
void SoundManager::StopSound(Other value) {
    if (value == Other::MineExplode) {
        StopFxSound();
        return;
    }
    LogOutOfRange("StopSound", "Other", value);
}

}  // namespace brakko
