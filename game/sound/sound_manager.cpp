/*
 * Plays catalogue clips on sources this component adds to its own object, or on a source the
 * caller passes in. The named one-shot calls fetch a clip through Data() and go through OneShot to
 * the shared effects source; PlayFxSound and PlayLevelObjectSound with a source copy the effects
 * source's volume, so the sound settings reach them too. Music loudness is the product of a fade
 * level and bgVol, joined only in ApplyMusicVolume, so fades and settings changes do not overwrite
 * each other. OnAwake has to run before anything plays, since it creates the sources; Start then
 * applies the saved settings.
 */
#include "game/sound/sound_manager.h"

#include "game/progression/player_settings.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "game/progression/player_data_manager.h"
#include "game/services/analytics.h"
#include "game/sound/sound_data.h"

#include <cassert>

#include <algorithm>

namespace brakko {
namespace {

constexpr float kMusicFadeSeconds = 1.0f;

}  // namespace

void SoundManager::Vibrate(float strength, float seconds) const {
    if (!IsOnVibration()) {
        return;
    }
    if (engine::Input* input = engine::Input::Current()) {
        input->RequestRumble(strength, seconds);
    }
}

bool SoundManager::IsOnVibration() const {
    return engine::PlayerPrefs::GetInt("OnVibration", 1) == 1;
}

void SoundManager::OnAwake() {
    if (isDestroy()) {
        return;
    }
    engine::GameObject& object = gameObject();
    // A catalogue set in the scene wins over one on this object. If neither exists, one is added
    // so that Data() has something to return.
    if (!soundData) {
        soundData = object.GetComponent<SoundData>();
    }
    if (!soundData) {
        engine::LogError("SoundManager: '" + object.name() +
                         "' has no SoundData; every sound plays silence");
        soundData = object.AddComponent<SoundData>();
    }
    auto makeSource = [&object](bool loop) {
        engine::AudioSource* source = object.AddComponent<engine::AudioSource>();
        source->SetLoop(loop);
        source->SetPlayOnAwake(false);
        return source;
    };
    bgMusic = makeSource(true);
    fxSound = makeSource(false);
    fxSoundFootStep = makeSource(true);
}

void SoundManager::Start() {
    bool soundOn = true;
    bool musicOn = true;
    if (const PlayerDataManager* data =
            engine::World::Current().FindObjectOfType<PlayerDataManager>()) {
        soundOn = data->GetSoundSetting();
        musicOn = data->GetMusicSetting();
    } else {
        engine::LogWarning("SoundManager: no PlayerDataManager found; sound and music stay on");
    }
    const PlayerSettings settings = PlayerSettings::Load();
    // The volumes have to be in place first, because SettingFxSound and SettingMusic below read
    // them: music on with a slider of 0.6 gives bgVol 0.6.
    musicVolume = settings.musicVolume;
    effectsVolume = settings.effectsVolume;
    SettingFxSound(soundOn);
    SettingMusic(musicOn);
    isPlayFootStep = false;
}

SoundData& SoundManager::Data() {
    assert(soundData && "SoundManager used before Awake");
    return *soundData;
}

engine::AudioSource& SoundManager::Music() const {
    assert(bgMusic && "SoundManager used before Awake");
    return *bgMusic;
}

engine::AudioSource& SoundManager::Fx() const {
    assert(fxSound && "SoundManager used before Awake");
    return *fxSound;
}

engine::AudioSource& SoundManager::Footsteps() const {
    assert(fxSoundFootStep && "SoundManager used before Awake");
    return *fxSoundFootStep;
}

// --- Settings ---

void SoundManager::SettingFxSound(bool on) {
    for (engine::AudioSource* source : {&Fx(), &Footsteps()}) {
        source->SetVolume(on ? effectsVolume : 0.0f);
        source->SetMute(!on || effectsVolume <= 0.0f);
    }
}

void SoundManager::SettingMusic(bool on) {
    bgVol = on ? musicVolume : 0.0f;
    ApplyMusicVolume();
    Music().SetMute(!on || musicVolume <= 0.0f);
}

void SoundManager::SetVolumes(float music, float effects) {
    // Out-of-range input is pulled to the nearest end: 1.3 becomes 1, -0.2 becomes 0.
    musicVolume = std::clamp(music, 0.0f, 1.0f);
    effectsVolume = std::clamp(effects, 0.0f, 1.0f);
    const PlayerDataManager* data = engine::World::Current().FindObjectOfType<PlayerDataManager>();
    // The switches are read again so that moving a slider does not turn on something the player
    // switched off. Without player data both count as on.
    SettingFxSound(data == nullptr || data->GetSoundSetting());
    SettingMusic(data == nullptr || data->GetMusicSetting());
}

// --- Music ---

void SoundManager::ApplyMusicVolume() {
    // With a fade at 0.5 and bgVol at 0.8 the source plays at 0.4.
    Music().SetVolume(musicFadeLevel_ * bgVol);
}

void SoundManager::FadeMusic(float to, bool stopAtEnd) {
    // An earlier fade would go on writing musicFadeLevel_, and the pending stop of a fade-out
    // could end the track that has just started.
    musicFade_.Kill();
    // The fade moves a level that bgVol scales, so a settings change mid-fade is kept.
    musicFade_ = engine::Tween::Float(musicFadeLevel_, to, kMusicFadeSeconds,
                                      [this](float level) {
                                          musicFadeLevel_ = level;
                                          ApplyMusicVolume();
                                      })
                     .SetEase(engine::Ease::Linear)
                     .SetLink(&gameObject());
    if (stopAtEnd) {
        // The level returns to 1 after the stop, so a later SettingMusic gives the source the full
        // bgVol and not zero.
        musicFade_.OnComplete([this] {
            Music().Stop();
            musicFadeLevel_ = 1.0f;
        });
    }
    if (musicFade_.IsNull()) {
        // No tween manager (already logged): jump to the end rather than stay half-faded.
        musicFadeLevel_ = stopAtEnd ? 1.0f : to;
        ApplyMusicVolume();
        if (stopAtEnd) {
            Music().Stop();
        }
    }
}

void SoundManager::PlayBGM(const engine::AudioClipPtr& clip) {
    engine::AudioSource& music = Music();
    // The level is zeroed and applied before Play, so the new track does not begin at the old
    // loudness, and FadeMusic takes this zero as its starting point. Playing the current track
    // again also starts over from silence.
    musicFadeLevel_ = 0.0f;
    ApplyMusicVolume();
    music.SetClip(clip);
    music.SetLoop(true);
    music.Play();
    FadeMusic(1.0f, false);
}

void SoundManager::PlayBGM(int index) {
    const std::vector<engine::AudioClipPtr>& tracks = Data().AudioBgs;
    if (index < 0 || index >= static_cast<int>(tracks.size())) {
        engine::LogError(
            "SoundManager.PlayBGM: specified argument was out of the range of valid "
            "values (AudioBgs index " +
            std::to_string(index) + " of " + std::to_string(tracks.size()) + ")");
        return;
    }
    PlayBGM(tracks[size_t(index)]);
}

// --- One-shots ---

void SoundManager::OneShot(const engine::AudioClipPtr& clip) {
    Fx().PlayOneShot(clip);
}

void SoundManager::PlaySoundButton() {
    OneShot(Data().AudioClickBtn);
}
void SoundManager::PlaySoundSpin() {
    OneShot(Data().AudioSpinWheel);
}
void SoundManager::PlaySoundRevive() {
    OneShot(Data().AudioRevive);
}
void SoundManager::PlaySoundReward() {
    OneShot(Data().AudioReward);
}
void SoundManager::PlaySoundStartCrewmate() {
    OneShot(Data().AudioStartCrewmate);
}
void SoundManager::PlaySoundStartZezidera() {
    OneShot(Data().AudioStartZezidera);
}
void SoundManager::PlaySoundWinCrewmate() {
    OneShot(Data().AudioWin);
}
void SoundManager::PlaySoundWinImposter() {
    OneShot(Data().AudioLose);
}
void SoundManager::PlaySoundOverTime() {
    OneShot(Data().AudioOverTime);
}
void SoundManager::PlaySoundFrezze() {
    OneShot(Data().AudioFrezze);
}
void SoundManager::PlaySoundLighting() {
    OneShot(Data().AudioLighting);
}
void SoundManager::PlaySlomo() {
    OneShot(Data().AudioSlomo);
}
void SoundManager::PlayFxSound(const engine::AudioClipPtr& clip) {
    OneShot(clip);
}

void SoundManager::StopFxSound() {
    Fx().Stop();
}

// --- On a character's source ---

void SoundManager::PlayFxSound(const engine::AudioClipPtr& clip, engine::AudioSource& source) {
    // The volume is copied once, when the clip starts, so a later settings change does not reach
    // this source until the next call. The mute flag is not copied; with effects off the copied
    // volume is already 0.
    source.SetVolume(Fx().volume());
    source.SetClip(clip);
    source.Play();
}

void SoundManager::PlaySoundBadBoy(engine::AudioSource& source) {
    PlayFxSound(Data().AudioBadBoy, source);
}

void SoundManager::PlaySoundBunnyAttack(engine::AudioSource& source) {
    PlayFxSound(Data().AudioAttackBunny, source);
}

// --- Footsteps ---

void SoundManager::PlayFootStep() {
    engine::AudioSource& steps = Footsteps();
    // Repeated calls while walking leave the running loop alone. The test asks the source, not
    // isPlayFootStep.
    if (steps.isPlaying()) {
        return;
    }
    steps.SetClip(Data().AudioFootStep);
    steps.SetLoop(true);
    steps.Play();
    isPlayFootStep = true;
    // Runs at each start of the loop; no first-time test is made here.
    Analytics::LogFirstLogJoystick();
}

void SoundManager::PlayExtinguisherSpray(engine::AudioSource& source) {
    // Any clip playing on this source blocks the spray, so it needs a source of its own. The
    // volume is left as the caller set it, unlike in PlayFxSound.
    if (source.isPlaying()) {
        return;
    }
    source.SetClip(Data().AudioFireExtinguisherSpray);
    source.SetLoop(true);
    source.Play();
}

void SoundManager::PlayDragonWings(engine::AudioSource& source) {
    if (source.isPlaying()) {
        return;
    }
    source.SetClip(Data().AudioDragonWings);
    source.SetLoop(true);
    source.Play();
}

void SoundManager::PlayLevelObjectSound(LevelObjectSound value, engine::AudioSource& source,
                                        float volumeScale) {
    const SoundData& data = Data();
    // Null here means that no case matched, such as a value of 9 cast to the enumeration. A
    // matched case whose clip failed to load gives a non-null address of a null pointer and is not
    // logged as invalid.
    const engine::AudioClipPtr* clip = nullptr;
    switch (value) {
        case LevelObjectSound::TeleportDrop:
            clip = &data.AudioTeleportDrop;
            break;
        case LevelObjectSound::TeleportJump:
            clip = &data.AudioTeleportJump;
            break;
        case LevelObjectSound::PuddleSplash:
            clip = &data.AudioPuddleSplash;
            break;
        case LevelObjectSound::PuddleStep:
            clip = &data.AudioPuddleStep;
            break;
        case LevelObjectSound::StealthHide:
            clip = &data.AudioStealthHide;
            break;
        case LevelObjectSound::VentOpen:
            clip = &data.AudioVentOpen;
            break;
    }
    if (clip == nullptr) {
        sound_detail::LogInvalidArgument("LevelObjectSound", sound_detail::ValueText(value));
        return;
    }
    // The settings go into the source's volume and volumeScale into this one shot: effects at 0.8
    // with a scale of 0.5 are heard at 0.4.
    source.SetVolume(Fx().volume());
    source.PlayOneShot(*clip, volumeScale);
}

void SoundManager::StopFootStep() {
    Footsteps().Stop();
    isPlayFootStep = false;
}

}  // namespace brakko
