/*
 * Fills a SoundData's clip members from a JSON manifest, driven by one table that pairs each key
 * with a pointer to its member. Load and CheckManifest both walk that table and share EntryFile's
 * rule for names, so a key is loaded and checked on the same terms. Load goes on through
 * ClipLoader to the audio mixer and stores the clips; CheckManifest needs no component and no
 * mixer, reads the files itself and counts problems. Both resolve names against one process-wide
 * folder, which has to be set before either runs.
 */
#include "game/sound/sound_data.h"

#include "engine/audio/audio_mixer.h"
#include "engine/audio/sound_file.h"
#include "engine/content/asset_database.h"
#include "engine/content/content_path.h"
#include "engine/core/file_read.h"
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
    // Load and CheckManifest test this one for null and take the list member otherwise, so a row
    // with both unset would dereference a null member pointer.
    ClipPtr SoundData::*single;
    ClipList SoundData::*list;
};

// The key is the member's own spelling: BRAKKO_CLIP(AudioWin) gives { "AudioWin",
// &SoundData::AudioWin, nullptr }. Renaming a member therefore also renames its key in the
// manifest.
#define BRAKKO_CLIP(Name) \
    { #Name, &SoundData::Name, nullptr }
#define BRAKKO_CLIPS(Name) \
    { #Name, nullptr, &SoundData::Name }
// A member without a row here is not cleared, loaded or checked. The order of rows is also the
// order of loading and of log messages.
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
    BRAKKO_CLIP(AudioFireExtinguisherSpray),
    BRAKKO_CLIP(AudioDragonWings),
    BRAKKO_CLIP(AudioTeleportDrop),
    BRAKKO_CLIP(AudioTeleportJump),
    BRAKKO_CLIP(AudioPuddleSplash),
    BRAKKO_CLIP(AudioPuddleStep),
    BRAKKO_CLIP(AudioStealthHide),
    BRAKKO_CLIP(AudioVentOpen),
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

// A manifest entry's file, relative to the sound folder by the content path rule (no absolute
// path, no "..", no empty name). False (logged) for anything else.
bool EntryFile(const nlohmann::json& entry, const std::string& manifest, const char* field,
               std::string& file) {
    std::string error;
    if (!entry.is_string()) {
        error = "holds no file name";
    } else if (engine::NormaliseContentPath(entry.get<std::string>(), file, error)) {
        return true;
    } else {
        // The right-hand side is built before the assignment, so the reason NormaliseContentPath
        // gave is kept at the end of the new text.
        error = "names '" + entry.get<std::string>() + "': " + error;
    }
    engine::LogError("SoundData: '" + manifest + "' field '" + field + "' " + error +
                     "; it plays silence");
    return false;
}

// Loads each file once per manifest read: many fields share a file, and a missing file is
// reported once however many fields name it.
class ClipLoader {
public:
    ClipLoader(engine::AudioMixer* mixer, std::string_view manifest)
        : mixer_(mixer), manifest_(manifest) {}

    ClipPtr Get(const nlohmann::json& entry, const char* field) {
        std::string file;
        if (!EntryFile(entry, manifest_, field, file)) {
            return nullptr;
        }
        // The key is the name NormaliseContentPath produced, not the raw entry text. A hit may be
        // null: a file that failed to load is not tried again.
        const auto found = loaded_.find(file);
        if (found != loaded_.end()) {
            return found->second;
        }
        ClipPtr clip;
        if (mixer_ != nullptr) {
            // An absolute right operand would replace the folder in this join, which is why
            // EntryFile has to accept the name first.
            const std::string path = (std::filesystem::path(Folder()) / file).string();
            std::string error;
            clip = mixer_->LoadClip(path, error);
            if (!clip) {
                engine::LogError("SoundData: clip '" + path + "' (" + field + " in '" + manifest_ +
                                 "') did not load: " + error + "; it plays silence");
            }
        }
        // Failures are stored too, which keeps three fields naming one broken file to one load
        // attempt and one message.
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
    // Clearing comes before the early returns, so a failed reload leaves silence and not clips
    // from the previous manifest.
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
    // On a JSON array or plain value, find would return end for each key and log one line per
    // field; the object test turns that into a single message.
    if (!assets->ReadJson(manifest, doc, error) || !doc.is_object()) {
        engine::LogError("SoundData: manifest '" + manifest + "' unusable (" +
                         (error.empty() ? "not a JSON object" : error) +
                         "); every clip plays silence");
        return;
    }
    // A missing mixer does not end the load: bad names are still logged, and lists still get one
    // null entry per item, so their lengths match the manifest.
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
        // Iterating a JSON string yields the string itself once, and an object yields its values,
        // so without this test either would pass for a list.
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

// An unusable manifest counts as one problem, since no field can be examined.
int SoundData::CheckManifest(std::string_view path) {
    const std::string manifest(path);
    const engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    nlohmann::json doc;
    std::string error;
    if (assets == nullptr || !assets->ReadJson(manifest, doc, error) || !doc.is_object()) {
        engine::LogError("SoundData: manifest '" + manifest + "' unusable (" +
                         (error.empty() ? "not a JSON object" : error) + ")");
        return 1;
    }
    int problems = 0;
    std::unordered_map<std::string, bool> checked;  // file -> readable
    const auto check = [&](const nlohmann::json& entry, const char* field) {
        std::string file;
        if (!EntryFile(entry, manifest, field, file)) {
            ++problems;
            return;
        }
        if (const auto it = checked.find(file); it != checked.end()) {
            // A bad file counts once per mention but is logged once: named by three fields, it
            // adds 3 to the result with one message.
            problems += it->second ? 0 : 1;
            return;
        }
        std::vector<uint8_t> bytes;
        std::string readError;
        const std::string full = (std::filesystem::path(Folder()) / file).string();
        // The probe runs only on bytes that were read. A negative length means no recognised
        // sound; a length of zero passes.
        const bool ok =
            engine::ReadRegularFile(full, engine::kMaxContentFileBytes, bytes, readError) &&
            engine::ProbeSoundLength(bytes) >= 0.0f;
        if (!ok) {
            engine::LogError(
                "SoundData: '" + manifest + "' field '" + field + "': " +
                (readError.empty() ? "'" + full + "' is not a WAV or Ogg sound" : readError));
            ++problems;
        }
        checked.emplace(file, ok);
    };
    for (const ClipField& f : kFields) {
        const auto entry = doc.find(f.name);
        if (entry == doc.end()) {
            engine::LogError("SoundData: '" + manifest + "' has no field '" + f.name + "'");
            ++problems;
        } else if (f.single != nullptr) {
            check(*entry, f.name);
        } else if (!entry->is_array()) {
            engine::LogError("SoundData: '" + manifest + "' field '" + f.name + "' is not a list");
            ++problems;
        } else {
            for (const nlohmann::json& item : *entry) {
                if (!item.is_null()) {  // null keeps an index silent on purpose
                    check(item, f.name);
                }
            }
        }
    }
    return problems;
}

}  // namespace brakko
