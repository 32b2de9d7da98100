#include "game/sound/sound_data.h"

#include "engine/audio/audio_mixer.h"
#include "engine/content/asset_database.h"
#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <unordered_map>

namespace brakko {
namespace {

using ClipPtr = engine::AudioClipPtr;
using ClipList = std::vector<engine::AudioClipPtr>;

// One manifest key: exactly one of the members is set.
struct ClipField {
    const char* name;
    ClipPtr SoundData::*single;
    ClipList SoundData::*list;
};

#define BRAKKO_CLIP(Name) \
    { #Name, &SoundData::Name, nullptr }
#define BRAKKO_CLIPS(Name) \
    { #Name, nullptr, &SoundData::Name }
const ClipField kFields[] = {
    BRAKKO_CLIP(AudioClickBtn),
    BRAKKO_CLIP(AudioFootStep),
    BRAKKO_CLIP(AudioRevive),
    BRAKKO_CLIP(AudioReward),
    BRAKKO_CLIP(AudioSpinWheel),
    BRAKKO_CLIP(AudioStartCrewmate),
    BRAKKO_CLIP(AudioStartZezidera),
    BRAKKO_CLIP(AudioWin),
    BRAKKO_CLIP(AudioLose),
    BRAKKO_CLIP(AudioLobby),
    BRAKKO_CLIPS(AudioBgs),
    BRAKKO_CLIP(AudioOverTime),
    BRAKKO_CLIPS(AudioSingleKills),
    BRAKKO_CLIPS(AudioMultiKills),
    BRAKKO_CLIPS(AudioBossClips),
    BRAKKO_CLIPS(AudioAttacks),
    BRAKKO_CLIPS(AudioAttacksHuggy),
    BRAKKO_CLIP(AudioAttackBunny),
    BRAKKO_CLIP(AudioMineExplode),
    BRAKKO_CLIP(AudioFireExtinguished),
    BRAKKO_CLIP(ObjectExploded),
    BRAKKO_CLIP(AudioBadBoy),
    BRAKKO_CLIP(AudioFrezze),
    BRAKKO_CLIP(AudioLighting),
    BRAKKO_CLIP(AudioSlomo),
    BRAKKO_CLIPS(ListAudioCollects),
    BRAKKO_CLIPS(BreakableObjectSounds),
};
#undef BRAKKO_CLIP
#undef BRAKKO_CLIPS

std::string& Folder() {
    static std::string folder;
    return folder;
}

// Loads each file once per manifest read: many fields share a file, and a missing file is
// reported once however many fields name it.
class ClipLoader {
public:
    ClipLoader(engine::AudioMixer* mixer, std::string_view manifest)
        : mixer_(mixer), manifest_(manifest) {}

    ClipPtr Get(const nlohmann::json& entry, const char* field) {
        if (!entry.is_string()) {
            engine::LogError("SoundData: '" + manifest_ + "' field '" + field +
                             "' holds no file name; it plays silence");
            return nullptr;
        }
        const std::string file = entry.get<std::string>();
        const auto found = loaded_.find(file);
        if (found != loaded_.end()) {
            return found->second;
        }
        ClipPtr clip;
        if (mixer_ != nullptr) {
            const std::string path = (std::filesystem::path(Folder()) / file).string();
            std::string error;
            clip = mixer_->LoadClip(path, error);
            if (!clip) {
                engine::LogError("SoundData: clip '" + path + "' (" + field + " in '" + manifest_ +
                                 "') did not load: " + error + "; it plays silence");
            }
        }
        loaded_.emplace(file, clip);
        return clip;
    }

private:
    engine::AudioMixer* mixer_;
    std::string manifest_;
    std::unordered_map<std::string, ClipPtr> loaded_;
};

}  // namespace

void SoundData::SetSoundFolder(std::string folder) {
    Folder() = std::move(folder);
}

const std::string& SoundData::SoundFolder() {
    return Folder();
}

void SoundData::Awake() {
    Load(manifestPath);
}

void SoundData::Load(std::string_view path) {
    for (const ClipField& f : kFields) {
        if (f.single != nullptr) {
            (this->*f.single).reset();
        } else {
            (this->*f.list).clear();
        }
    }
    const std::string manifest(path);
    const engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    nlohmann::json doc;
    std::string error;
    if (assets == nullptr) {
        engine::LogError("SoundData: no content database to read '" + manifest +
                         "'; every clip plays silence");
        return;
    }
    if (!assets->ReadJson(manifest, doc, error) || !doc.is_object()) {
        engine::LogError("SoundData: manifest '" + manifest + "' unusable (" +
                         (error.empty() ? "not a JSON object" : error) +
                         "); every clip plays silence");
        return;
    }
    engine::AudioMixer* mixer = engine::AudioMixer::Current();
    if (mixer == nullptr) {
        engine::LogError("SoundData: no AudioMixer in the World for '" + manifest +
                         "'; every clip plays silence");
    }
    ClipLoader loader(mixer, manifest);
    for (const ClipField& f : kFields) {
        const auto entry = doc.find(f.name);
        if (entry == doc.end()) {
            engine::LogError("SoundData: '" + manifest + "' has no field '" + f.name +
                             "'; it plays silence");
            continue;
        }
        if (f.single != nullptr) {
            this->*f.single = loader.Get(*entry, f.name);
            continue;
        }
        if (!entry->is_array()) {
            engine::LogError("SoundData: '" + manifest + "' field '" + f.name +
                             "' is not a list; it plays silence");
            continue;
        }
        ClipList& list = this->*f.list;
        for (const nlohmann::json& item : *entry) {
            // Null entries keep their place: the lists are indexed by enumeration values.
            list.push_back(loader.Get(item, f.name));
        }
    }
}

}  // namespace brakko
