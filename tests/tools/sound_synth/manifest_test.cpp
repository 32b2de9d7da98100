// The committed sound manifest against the synthesiser and the game's enumerations: every
// field the sound catalogue has, lists as long as the enumerations that index them, and only
// files the synthesiser makes, each of them used.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "game/vocabulary/enums.h"
#include "game/vocabulary/weapon_type.h"
#include "tools/sound_synth/catalogue.h"

namespace brakko::synth {
namespace {

using Json = nlohmann::ordered_json;

Json LoadManifest() {
    std::ifstream in(std::string(BRAKKO_CONTENT_DIR) + "/sounds/sound_data.json");
    return Json::parse(in, nullptr, false);
}

// How many consecutive values an enumeration has, counting up from `first`.
template <typename E>
size_t CountFrom(int32_t first) {
    E unused{};
    int32_t v = first;
    while (TryFromValue(v, unused)) {
        ++v;
    }
    return size_t(v - first);
}

constexpr size_t kSingleKills = 4;      // GOOD, GREAT, PERFECT, TOTAL
constexpr size_t kMultiKills = 3;       // DOUBLE_KILL, MULTI_KILL, ULTRA_KILL
constexpr size_t kBossClips = 8;        // cyclops_attack_1 .. dragon_die
constexpr size_t kBreakableSounds = 2;  // SmallObject, BigObject

TEST(SoundManifest, HasEveryFieldInOrderWithListsSizedByTheirEnumerations) {
    const Json manifest = LoadManifest();
    ASSERT_TRUE(manifest.is_object());
    struct Field {
        const char* name;
        size_t listLength;  // 0: a single clip
    };
    const Field fields[] = {
        {"AudioClickBtn", 0},
        {"AudioFootStep", 0},
        {"AudioRevive", 0},
        {"AudioReward", 0},
        {"AudioSpinWheel", 0},
        {"AudioStartCrewmate", 0},
        {"AudioStartZezidera", 0},
        {"AudioWin", 0},
        {"AudioLose", 0},
        {"AudioLobby", 0},
        {"AudioBgs", manifest.value("AudioBgs", Json::array()).size()},
        {"AudioOverTime", 0},
        {"AudioSingleKills", kSingleKills},
        {"AudioMultiKills", kMultiKills},
        {"AudioBossClips", kBossClips},
        // Indexed by value; bunny (220) is meant to fall past the end and stay silent.
        {"AudioAttacks", CountFrom<WeaponType>(0)},
        {"AudioAttacksHuggy", CountFrom<TypeAttackHuggy>(0)},
        {"AudioAttackBunny", 0},
        {"AudioMineExplode", 0},
        {"AudioFireExtinguished", 0},
        {"AudioFireExtinguisherSpray", 0},
        {"AudioDragonWings", 0},
        {"AudioTeleportDrop", 0},
        {"AudioTeleportJump", 0},
        {"AudioPuddleSplash", 0},
        {"AudioPuddleStep", 0},
        {"AudioStealthHide", 0},
        {"AudioVentOpen", 0},
        {"ObjectExploded", 0},
        {"AudioBadBoy", 0},
        {"AudioFrezze", 0},
        {"AudioLighting", 0},
        {"AudioSlomo", 0},
        {"ListAudioCollects", CountFrom<TypeSoundIngame>(1)},  // entry k-1 for value k
        {"BreakableObjectSounds", kBreakableSounds},
    };
    ASSERT_EQ(manifest.size(), std::size(fields));
    size_t at = 0;
    for (const auto& [key, value] : manifest.items()) {
        const Field& field = fields[at++];
        ASSERT_EQ(key, field.name);
        if (field.listLength == 0) {
            EXPECT_TRUE(value.is_string()) << key;
            continue;
        }
        ASSERT_TRUE(value.is_array()) << key;
        EXPECT_EQ(value.size(), field.listLength) << key;
    }
    EXPECT_EQ(manifest["AudioAttacks"].size(), size_t(WeaponType::poppy) + 1);
    EXPECT_GE(manifest["AudioBgs"].size(), 2u) << "match tracks and the bonus track";
}

TEST(SoundManifest, NamesExactlyTheSynthesisedFilesAndLoopsWhereItLoops) {
    const Json manifest = LoadManifest();
    ASSERT_TRUE(manifest.is_object());
    std::set<std::string> named;
    for (const auto& [key, value] : manifest.items()) {
        if (value.is_string()) {
            named.insert(value.get<std::string>());
        }
        for (const Json& entry : value.is_array() ? value : Json::array()) {
            named.insert(entry.get<std::string>());
        }
    }
    std::set<std::string> made;
    for (const ClipSpec& clip : Clips()) {
        made.insert(clip.fileName);
    }
    EXPECT_EQ(named, made);

    auto loops = [](const std::string& name) {
        for (const ClipSpec& clip : Clips()) {
            if (name == clip.fileName) {
                return RangeOf(clip.length).loops;
            }
        }
        return false;
    };
    EXPECT_TRUE(loops(manifest["AudioFootStep"].get<std::string>()));
    EXPECT_TRUE(loops(manifest["AudioLobby"].get<std::string>()));
    for (const Json& track : manifest["AudioBgs"]) {
        EXPECT_TRUE(loops(track.get<std::string>())) << track;
    }
}

}  // namespace
}  // namespace brakko::synth
