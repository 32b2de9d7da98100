// Helper: the shared storage keys and rewarded-video placements, and small text, reward and
// calendar helpers. Stateless; the reward draw takes its random source from the caller and the
// day check reads LocalNow().
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace brakko {

class Helper {
public:
    // Preference-store keys (and key prefixes: DataTypeSkin, DataEquipSkin, DataNumberWatchVideo).
    static constexpr const char* DragonTextureIndexes = "DragonTextureIndexes";
    static constexpr const char* CyclopsTextureIndexes = "CyclopsTextureIndexes";
    static constexpr const char* DataLevel = "DataLevel";
    static constexpr const char* DataMaxLevelReached = "DataMaxLevelReached";
    static constexpr const char* Stats = "Stats";
    static constexpr const char* DataTypeSkin = "DataTypeSkin";
    static constexpr const char* DataEquipSkin = "DataEquipSkin";
    static constexpr const char* DataNumberWatchVideo = "DataNumberWatchVideo";
    static constexpr const char* GOLD = "GOLD";
    static constexpr const char* KEY = "KEY";
    static constexpr const char* CurrentRewardEndGame = "CurrentRewardEndGame";
    static constexpr const char* ProcessReceiveEndGame = "ProcessReceiveEndGame";
    static constexpr const char* SoundSetting = "SoundSetting";
    static constexpr const char* MusicSetting = "MusicSetting";

    // Rewarded-video placements.
    static constexpr const char* video_shop_pet = "video_shop_pet";
    static constexpr const char* video_shop_skin = "video_shop_skin";
    static constexpr const char* video_shop_hat = "video_shop_hat";
    static constexpr const char* video_reward_end_game = "video_reward_end_game";
    static constexpr const char* video_reward_chest_key = "video_reward_chest_key";
    static constexpr const char* video_reward_lucky_wheel = "video_reward_lucky_wheel";
    static constexpr const char* video_reward_revive = "video_reward_revive";
    // The placement text differs from the constant's name; the text is what is reported.
    static constexpr const char* video_reward_x3_gold_end_game = "video_x3_gold_end_game";
    static constexpr const char* video_reward_x2_scale = "video_reward_x2_scale";
    static constexpr const char* video_reward_speedup = "video_reward_speedup";
    static constexpr const char* video_reward_gift_box = "video_reward_gift_box";
    // Pattern: "{0}" is replaced by a statistic type name (see UpgradePlacement).
    static constexpr const char* video_reward_upgrade = "video_reward_upgrade_{0}";
    static constexpr const char* video_reward_boss_fight = "video_reward_boss_fight";
    static constexpr const char* video_reward_booster = "video_reward_booster";

    // Remote configuration key.
    static constexpr const char* config_inter_ad = "config_show_inter_ads";

    // "MM:SS", or "MM" "M " "SS" "S" when isSpaceSpecial ("05M 07S"). A value of 9 or less gets
    // a leading "0"; larger values are written in full. Writes into `out` (capacity >= 32
    // fits any pair of int32 values) and returns the length, truncating like snprintf.
    static size_t FormatTime(int32_t minute, int32_t second, bool isSpaceSpecial, char* out,
                             size_t capacity);
    static std::string FormatTime(int32_t minute, int32_t second, bool isSpaceSpecial);
    // Same pattern with hours and minutes: "HH:MM" or "HHH MMM" ("03H 04M").
    static size_t FormatTimeIgnorSecond(int32_t hour, int32_t minute, bool isSpaceSpecial,
                                        char* out, size_t capacity);
    static std::string FormatTimeIgnorSecond(int32_t hour, int32_t minute, bool isSpaceSpecial);

    // A whole number of coins drawn uniformly from 100 to 249.
    static int32_t GetRandomGoldReward();

    // True when `text` is empty, is not a LocalDateTime text, or names a date at least one full
    // day before today (measured from that date's midnight to LocalNow()). A time earlier
    // today, or in the future, is false. isUnbiasedTime is accepted and ignored.
    static bool CheckNewDay(std::string_view text, bool isUnbiasedTime);

    // video_reward_upgrade with its "{0}" filled: "video_reward_upgrade_Size".
    static std::string UpgradePlacement(std::string_view statTypeName);
};

}  // namespace brakko
