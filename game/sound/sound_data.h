// SoundData: the game's clip catalogue, a component beside the SoundManager. On Awake it reads
// the manifest (content JSON mapping every field below to a file name) and loads each file from
// the sound folder through the World's AudioMixer. A missing manifest, field or file is logged
// once, naming the file, and that clip stays null: playing it is silence. Main thread only.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

#include <string>
#include <string_view>
#include <vector>

namespace brakko {

class SoundData : public engine::Component {
public:
    // The folder the clip files are read from (absolute, or relative to the working folder).
    // Set once by the app before the main scene loads; every SoundData loads from it.
    static void SetSoundFolder(std::string folder);
    static const std::string& SoundFolder();

    // Content path of the manifest, set in the scene.
    static constexpr const char* kManifestPath = "sounds/sound_data.json";
    std::string manifestPath = kManifestPath;

    // The catalogue, in manifest order. Lists indexed by an enumeration say which one.
    engine::AudioClipPtr AudioClickBtn;
    engine::AudioClipPtr AudioFootStep;
    engine::AudioClipPtr AudioRevive;
    engine::AudioClipPtr AudioReward;
    engine::AudioClipPtr AudioSpinWheel;
    engine::AudioClipPtr AudioStartCrewmate;
    engine::AudioClipPtr AudioStartZezidera;
    engine::AudioClipPtr AudioWin;
    engine::AudioClipPtr AudioLose;
    engine::AudioClipPtr AudioLobby;
    std::vector<engine::AudioClipPtr> AudioBgs;  // match music; the last is the bonus track
    engine::AudioClipPtr AudioOverTime;
    std::vector<engine::AudioClipPtr> AudioSingleKills;   // by SingleKill
    std::vector<engine::AudioClipPtr> AudioMultiKills;    // by MultiKill
    std::vector<engine::AudioClipPtr> AudioBossClips;     // by SoundManager::Boss
    std::vector<engine::AudioClipPtr> AudioAttacks;       // by WeaponType; shorter than its range
    std::vector<engine::AudioClipPtr> AudioAttacksHuggy;  // by TypeAttackHuggy
    engine::AudioClipPtr AudioAttackBunny;
    engine::AudioClipPtr AudioMineExplode;
    engine::AudioClipPtr AudioFireExtinguished;
    engine::AudioClipPtr AudioFireExtinguisherSpray;  // a loop, while the extinguisher is open
    engine::AudioClipPtr AudioDragonWings;            // a loop, while the dragon is in the fight
    engine::AudioClipPtr AudioTeleportDrop;           // a character drops into a hole
    engine::AudioClipPtr AudioTeleportJump;           // and jumps out of its pair
    engine::AudioClipPtr AudioPuddleSplash;           // stepping into a puddle
    engine::AudioClipPtr AudioPuddleStep;             // a wet step as a footprint is left
    engine::AudioClipPtr AudioStealthHide;            // the stealth box sinks over its holder
    engine::AudioClipPtr AudioVentOpen;               // a vent's grille swings open
    engine::AudioClipPtr ObjectExploded;
    engine::AudioClipPtr AudioBadBoy;
    engine::AudioClipPtr AudioFrezze;
    engine::AudioClipPtr AudioLighting;
    engine::AudioClipPtr AudioSlomo;
    std::vector<engine::AudioClipPtr> ListAudioCollects;  // entry k-1 for TypeSoundIngame k
    std::vector<engine::AudioClipPtr>
        BreakableObjectSounds;  // by SoundManager::BreakableObjectSound

    void Awake() override;

    // Reloads every clip from the manifest at `path` (a content path); clears the catalogue
    // first. Used by Awake with manifestPath.
    void Load(std::string_view path);

    // The content check of the manifest at `path`: every field present, every entry a file
    // name under the sound folder (the content path rule) naming a readable sound file of at
    // most the content file size. Logs each problem once; returns how many there were.
    static int CheckManifest(std::string_view path);
};

}  // namespace brakko
