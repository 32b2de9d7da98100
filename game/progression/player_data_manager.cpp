/*
 * Keeps the player's progress in PlayerPrefs and deals random roles, skins, names and texture
 * indices. Most getters read the store on each call with a default for an absent key, and setters
 * write the new value and return the store's status. The level record is the exception: it is
 * parsed once and then served from memory. Random picks come from bags that are emptied before
 * they are refilled, so nothing repeats within a round; the role, skin and name bags live in
 * memory, while the dragon and cyclops bags are saved between runs.
 */
#include "game/progression/player_data_manager.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/player_prefs.h"
#include "game/common/helper.h"
#include "game/progression/bot_names.h"
#include "game/progression/data_lucky_wheel.h"

namespace brakko {
namespace {

using engine::PlayerPrefs;
using engine::PrefStatus;

constexpr const char* kNumberWatchDailyVideo = "NumberWatchDailyVideo";
constexpr const char* kTimeLoginSpinVideo = "TimeLoginSpinVideo";
constexpr const char* kFreeSpin = "FreeSpin";
constexpr const char* kTimeSpinFreeWheel = "TimeSpinFreeWheel";
constexpr const char* kNumberWatchVideoSpin = "NumberWatchVideoSpin";
constexpr const char* kTimeLoginOpenGift = "TimeLoginOpenGift";
constexpr const char* kNumberPlay = "NumberPlay";
constexpr const char* kLastLevelRoles = "LastLevelRoles";
// Exclusive upper bounds for the saved bags: the dragon bag holds 0 to 3 and the cyclops bag 0 to
// 4. Lowering a count makes a saved bag that holds a dropped index invalid, and dealing then
// restarts from a full bag.
constexpr int32_t kDragonTextureCount = 4;
constexpr int32_t kCyclopsTextureCount = 5;

// The text of ToString(type) becomes part of the saved key, so changing that text would leave
// existing saves unread.
std::string KindKey(const char* prefix, TypeEquipment type) {
    return std::string(prefix) + ToString(type);
}

std::string ItemKey(const char* prefix, TypeEquipment type, int32_t id) {
    return KindKey(prefix, type) + std::to_string(id);
}

// Takes a uniformly random element out of `bag`, keeping the order of the rest.
template <class T>
T DealFrom(std::vector<T>& bag) {
    // The caller must refill an empty bag first; there is no element to return otherwise.
    assert(!bag.empty());
    const auto at = bag.begin() + engine::Random::RangeInt(0, static_cast<int>(bag.size()));
    // The value is moved out before the erase, which shifts later elements down and invalidates
    // the iterator.
    T value = std::move(*at);
    bag.erase(at);
    return value;
}

// The end is exclusive and old contents are dropped: first 1 and end 4 give 1, 2, 3.
void FillRange(std::vector<int32_t>& bag, int32_t first, int32_t end) {
    bag.clear();
    for (int32_t v = first; v < end; ++v) {
        bag.push_back(v);
    }
}

// A stored bag: a JSON list of distinct integers in [0, count). False for anything else.
bool ParseStoredBag(const std::string& text, int32_t count, std::vector<int32_t>& out) {
    // With exceptions off, malformed text yields a discarded value, which is not an array and so
    // fails the next test.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!j.is_array()) {
        return false;
    }
    std::vector<bool> seen(static_cast<size_t>(count), false);
    out.clear();
    for (const nlohmann::json& item : j) {
        if (!item.is_number_integer()) {
            return false;
        }
        const int64_t v = item.get<int64_t>();
        // The range tests must come before seen is indexed. With count 4, [2,0] is accepted, while
        // [4], [-1] and [2,2] are refused. An empty list is accepted too: it is what remains after
        // the last index was dealt. On failure out may hold the items read so far, so the caller
        // has to clear it.
        if (v < 0 || v >= count || seen[static_cast<size_t>(v)]) {
            return false;
        }
        seen[static_cast<size_t>(v)] = true;
        out.push_back(static_cast<int32_t>(v));
    }
    return true;
}

// A saved record with fields the game cannot use: each field is logged, and the text is kept
// beside the store before the next save replaces it.
void ReportBadRecord(const char* key, const std::string& text,
                     const std::vector<std::string>& problems, const char* fallback) {
    // A problem that begins with a quote names a field; any other describes the whole text, so "is
    // not a JSON object" is logged as "the text is not a JSON object".
    for (const std::string& problem : problems) {
        engine::LogError(std::string("saved data '") + key +
                         "': " + (problem.starts_with("'") ? "field " : "the text ") + problem +
                         "; using " + fallback);
    }
    // An empty name back means that no copy was kept, so the first 200 characters go to the log
    // instead.
    const std::string aside = PlayerPrefs::KeepAside(key, text);
    engine::LogError(std::string("saved data '") + key + "': " +
                     (aside.empty()
                          ? "the stored text could not be kept aside: " + text.substr(0, 200)
                          : "the stored text is kept in '" + aside + "'"));
}

PrefStatus SetFlag(const char* key, bool on) {
    return PlayerPrefs::SetInt(key, on ? 1 : 0);
}

PrefStatus SetTime(const char* key, const LocalDateTime& time) {
    char text[20];
    FormatDateTime(time, text, sizeof text);
    return PlayerPrefs::SetString(key, text);
}

}  // namespace

// --- Wallet ---

int32_t PlayerDataManager::GetGold() const {
    return PlayerPrefs::GetInt(Helper::GOLD, 0);
}
PrefStatus PlayerDataManager::SetGold(int32_t count) {
    // Stores a new total, not a change: with 100 saved, SetGold(30) leaves 30. To add coins, read
    // the total first.
    return PlayerPrefs::SetInt(Helper::GOLD, count);
}
int32_t PlayerDataManager::GetKey() const {
    return PlayerPrefs::GetInt(Helper::KEY, 0);
}
PrefStatus PlayerDataManager::SetKey(int32_t count) {
    return PlayerPrefs::SetInt(Helper::KEY, count);
}

// --- Level record ---

DataLevel PlayerDataManager::GetDataLevel() {
    // Once loaded, the record is served from memory, so a change made straight in PlayerPrefs is
    // not seen; go through SetDataLevel.
    if (dataLevel) {
        return *dataLevel;
    }
    const std::string text = PlayerPrefs::GetString(Helper::DataLevel);
    // No stored text means nothing was saved yet, which is normal, so the fresh record is used
    // without a log entry.
    if (text.empty()) {
        dataLevel = DataLevel{};
        return *dataLevel;
    }
    std::vector<std::string> problems;
    // A record can parse and still report bad fields, so problems are checked apart from the
    // missing result.
    std::optional<DataLevel> parsed = DataLevel::FromJson(text, &problems);
    if (!parsed) {
        problems.push_back("is not a JSON object");
    }
    if (!problems.empty()) {
        ReportBadRecord(Helper::DataLevel, text, problems, "its fresh value");
    }
    // The repaired record is cached but not written back; the stored text changes at the next
    // SetDataLevel.
    dataLevel = parsed.value_or(DataLevel{});
    return *dataLevel;
}

PrefStatus PlayerDataManager::SetDataLevel(const DataLevel& record) {
    // The cache is updated before the write, so GetDataLevel returns the new record even if saving
    // fails.
    dataLevel = record;
    record.WriteJson(dataLevelText_);
    const PrefStatus status = PlayerPrefs::SetString(Helper::DataLevel, dataLevelText_);
    // Each save also raises the highest level reached, which is stored under its own key.
    SetMaxLevelReached(record.level);
    return status;
}

PrefStatus PlayerDataManager::SetMaxLevelReached(int32_t currentLevel) {
    // The mark never goes down here: with 7 stored, level 5 leaves 7. An absent key reads as 1, so
    // the first save stores at least 1.
    const int32_t stored = GetMaxLevelReached();
    return PlayerPrefs::SetInt(Helper::DataMaxLevelReached, std::max(stored, currentLevel));
}

int32_t PlayerDataManager::GetMaxLevelReached() const {
    return PlayerPrefs::GetInt(Helper::DataMaxLevelReached, 1);
}

// --- Upgrades ---

Stats PlayerDataManager::GetStats() const {
    const std::string text = PlayerPrefs::GetString(Helper::Stats);
    Stats stats;
    std::vector<std::string> problems;
    if (!Stats::FromJson(text, stats, &problems)) {
        problems.push_back("is not a JSON object");
        // Drops whatever a failed parse may have left in stats, so the caller gets all defaults.
        stats = Stats{};
    }
    if (!problems.empty()) {
        ReportBadRecord(Helper::Stats, text, problems, "level 0");
    }
    return stats;
}

PrefStatus PlayerDataManager::SetStats(const Stats& stats) {
    return PlayerPrefs::SetString(Helper::Stats, stats.ToJson());
}

// --- Items ---

bool PlayerDataManager::GetUnlockSkin(TypeEquipment type, int32_t id) const {
    return PlayerPrefs::GetInt(ItemKey(Helper::DataTypeSkin, type, id), 0) != 0;
}

PrefStatus PlayerDataManager::SetUnlockSkin(TypeEquipment type, int32_t id) {
    const PrefStatus status = PlayerPrefs::SetInt(ItemKey(Helper::DataTypeSkin, type, id), 1);
    // Unlocking also equips the item, even if the unlock write failed. The status returned is the
    // unlock's if that failed, otherwise the equip's.
    const PrefStatus equipped = SetIdEquipSkin(type, id);
    return status == PrefStatus::Ok ? equipped : status;
}

int32_t PlayerDataManager::GetIdEquipSkin(TypeEquipment type) const {
    // The default of -1 means nothing of this kind is equipped; 0 would be a real item id.
    return PlayerPrefs::GetInt(KindKey(Helper::DataEquipSkin, type), -1);
}

PrefStatus PlayerDataManager::SetIdEquipSkin(TypeEquipment type, int32_t id) {
    const PrefStatus status = PlayerPrefs::SetInt(KindKey(Helper::DataEquipSkin, type), id);
    // The id is already saved at this point. Skills do not refresh the look, and the callback is
    // optional.
    if (type == TypeEquipment::SKILL || !refreshPlayerLook) {
        return status;
    }
    // The look is cosmetic and may not exist yet (no player character): never lose the save.
    try {
        refreshPlayerLook(type, id);
    } catch (const std::exception& e) {
        engine::LogWarning(std::string("equip ") + ToString(type) + " " + std::to_string(id) +
                           ": refreshing the player's look failed (" + e.what() +
                           "); the equipped id is saved");
    } catch (...) {
        engine::LogWarning(std::string("equip ") + ToString(type) + " " + std::to_string(id) +
                           ": refreshing the player's look failed; the equipped id is saved");
    }
    return status;
}

int32_t PlayerDataManager::GetNumberWatchVideoSkin(TypeEquipment type, int32_t id) const {
    return PlayerPrefs::GetInt(ItemKey(Helper::DataNumberWatchVideo, type, id), 0);
}

PrefStatus PlayerDataManager::SetNumberWatchVideoSkin(TypeEquipment type, int32_t id,
                                                      int32_t number) {
    return PlayerPrefs::SetInt(ItemKey(Helper::DataNumberWatchVideo, type, id), number);
}

// --- Rewards and the wheel ---

int32_t PlayerDataManager::GetCurrentIndexRewardEndGame() const {
    return PlayerPrefs::GetInt(Helper::CurrentRewardEndGame, 0);
}
// The track index and the win progress have separate keys and neither setter touches the other, so
// a caller that changes both must store both.
PrefStatus PlayerDataManager::SetCurrentIndexRewardEndGame(int32_t index) {
    return PlayerPrefs::SetInt(Helper::CurrentRewardEndGame, index);
}
int32_t PlayerDataManager::GetProcessReceiveRewardEndGame() const {
    return PlayerPrefs::GetInt(Helper::ProcessReceiveEndGame, 0);
}
PrefStatus PlayerDataManager::SetProcessReceiveRewardEndGame(int32_t number) {
    return PlayerPrefs::SetInt(Helper::ProcessReceiveEndGame, number);
}

int32_t PlayerDataManager::GetNumberWatchDailyVideo() {
    // HasKey separates a stored 0, meaning no video spins left, from no value at all, which gives
    // the full daily allowance.
    if (PlayerPrefs::HasKey(kNumberWatchDailyVideo)) {
        return PlayerPrefs::GetInt(kNumberWatchDailyVideo, 0);
    }
    if (DataLuckyWheel != nullptr) {
        return DataLuckyWheel->NumberSpinDaily;
    }
    // The flag limits the warning to one for this manager, as the getter may be called often.
    if (!warnedNoLuckyWheel_) {
        warnedNoLuckyWheel_ = true;
        engine::LogWarning(
            "PlayerDataManager: no DataLuckyWheel asset set; daily video spins "
            "default to " +
            std::to_string(brakko::DataLuckyWheel::kDefaultNumberSpinDaily));
    }
    // The member DataLuckyWheel hides the class of the same name here, so the namespace qualifier
    // is needed to reach the constant.
    return brakko::DataLuckyWheel::kDefaultNumberSpinDaily;
}
PrefStatus PlayerDataManager::SetNumberWatchDailyVideo(int32_t number) {
    return PlayerPrefs::SetInt(kNumberWatchDailyVideo, number);
}
bool PlayerDataManager::GetFreeSpin() const {
    // The default of 1 gives a player with no saved value a free spin.
    return PlayerPrefs::GetInt(kFreeSpin, 1) > 0;
}
PrefStatus PlayerDataManager::SetFreeSpin(bool isFree) {
    return SetFlag(kFreeSpin, isFree);
}
int32_t PlayerDataManager::GetNumberWatchVideoSpin() const {
    return PlayerPrefs::GetInt(kNumberWatchVideoSpin, 0);
}
PrefStatus PlayerDataManager::SetNumberWatchVideoSpin(int32_t count) {
    return PlayerPrefs::SetInt(kNumberWatchVideoSpin, count);
}

// The saved time comes back as plain text; parsing and comparing it is up to the caller.
std::string PlayerDataManager::GetTimeLoginSpinFreeWheel() const {
    return PlayerPrefs::GetString(kTimeSpinFreeWheel);
}
PrefStatus PlayerDataManager::SetTimeLoginSpinFreeWheel(const LocalDateTime& time) {
    return SetTime(kTimeSpinFreeWheel, time);
}
std::string PlayerDataManager::GetTimeLoginSpinVideo() const {
    return PlayerPrefs::GetString(kTimeLoginSpinVideo);
}
PrefStatus PlayerDataManager::SetTimeLoginSpinVideo(const LocalDateTime& time) {
    return SetTime(kTimeLoginSpinVideo, time);
}
std::string PlayerDataManager::GetTimeLoginOpenGift() const {
    return PlayerPrefs::GetString(kTimeLoginOpenGift);
}
PrefStatus PlayerDataManager::SetTimeLoginOpenGift(const LocalDateTime& time) {
    return SetTime(kTimeLoginOpenGift, time);
}

// --- Settings ---

bool PlayerDataManager::GetSoundSetting() const {
    // Sound and music are on until a setting is saved. Only exactly 1 reads as on, unlike
    // GetFreeSpin, which accepts any positive number.
    return PlayerPrefs::GetInt(Helper::SoundSetting, 1) == 1;
}
PrefStatus PlayerDataManager::SetSoundSetting(bool isOn) {
    return SetFlag(Helper::SoundSetting, isOn);
}
bool PlayerDataManager::GetMusicSetting() const {
    return PlayerPrefs::GetInt(Helper::MusicSetting, 1) == 1;
}
PrefStatus PlayerDataManager::SetMusicSetting(bool isOn) {
    return SetFlag(Helper::MusicSetting, isOn);
}
int32_t PlayerDataManager::GetNumberPlay() const {
    return PlayerPrefs::GetInt(kNumberPlay, 0);
}
PrefStatus PlayerDataManager::SetNumberPlay(int32_t num) {
    return PlayerPrefs::SetInt(kNumberPlay, num);
}

// --- Last role offer ---

PrefStatus PlayerDataManager::SetLastLevelRoles(std::span<const Role> roles) {
    // Where asserts are compiled out, an empty offer is stored as empty text, which
    // GetLastLevelRoles reads as no offer.
    assert(!roles.empty() && "a role offer has at least one role");
    std::string text;
    for (size_t i = 0; i < roles.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        // Roles are saved by number, for example "2,0,5", so renumbering Role would change what
        // existing saves mean.
        text += std::to_string(static_cast<int32_t>(roles[i]));
    }
    return PlayerPrefs::SetString(kLastLevelRoles, text);
}

std::optional<std::vector<Role>> PlayerDataManager::GetLastLevelRoles() const {
    const std::string text = PlayerPrefs::GetString(kLastLevelRoles);
    if (text.empty()) {
        return std::nullopt;
    }
    std::vector<Role> roles;
    size_t start = 0;
    // Each pass reads one piece between commas; the loop ends at the piece with no comma after it,
    // or at the first bad piece.
    while (true) {
        const size_t comma = text.find(',', start);
        const size_t end = comma == std::string::npos ? text.size() : comma;
        int32_t number = 0;
        const auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + end, number);
        Role role{};
        // The number must fill its whole piece and name a known role. "3a" stops short of the end,
        // and "1,,2" or a trailing comma leaves an empty piece. One bad piece rejects the whole
        // list, so a partial offer is never returned.
        if (start == end || ec != std::errc() || ptr != text.data() + end ||
            !TryFromValue(number, role)) {
            engine::LogError(
                std::string("saved data '") + kLastLevelRoles +
                "' is not a list of role numbers; read as none: " + text.substr(0, 200));
            return std::nullopt;
        }
        roles.push_back(role);
        if (comma == std::string::npos) {
            return roles;
        }
        start = comma + 1;
    }
}

// --- Bags ---

Role PlayerDataManager::GetRoleRandom() {
    // Every role number from 0 to kRoleCount - 1 is dealt once before any returns. The last of one
    // round can still equal the first of the next.
    if (ListRoleRandom.empty()) {
        FillRange(ListRoleRandom, 0, kRoleCount);
    }
    return static_cast<Role>(DealFrom(ListRoleRandom));
}

Skin PlayerDataManager::GetIdSkinOtherPlayer() {
    if (listIdSkin.empty()) {
        FillRange(listIdSkin, 1, kSkinCount);  // COLOR_RED is the player's own
    }
    return static_cast<Skin>(DealFrom(listIdSkin));
}

// The next GetIdSkinOtherPlayer then starts from a full bag, so a skin dealt just before can come
// up again.
void PlayerDataManager::ClearListIdSkin() {
    listIdSkin.clear();
}

std::string PlayerDataManager::GetName() {
    // botNames_ is the full list, kept after loading; listNamePlayer is a copy that dealing uses
    // up, so a refill needs no second load.
    if (botNames_.empty()) {
        LoadBotNames(botNamesPath, botNames_);  // logs and falls back on failure
    }
    if (listNamePlayer.empty()) {
        listNamePlayer = botNames_;
    }
    return DealFrom(listNamePlayer);
}

int32_t PlayerDataManager::GetDragonTextureIndex() {
    return DealStoredBag(Helper::DragonTextureIndexes, kDragonTextureCount);
}

int32_t PlayerDataManager::GetCyclopsTextureIndex() {
    return DealStoredBag(Helper::CyclopsTextureIndexes, kCyclopsTextureCount);
}

int32_t PlayerDataManager::DealStoredBag(const char* key, int32_t count) {
    const std::string text = PlayerPrefs::GetString(key);
    std::vector<int32_t> bag;
    // Empty text means the bag was never saved and is not an error. ParseStoredBag also checks
    // against count, so a bag saved under a larger count may be refused.
    if (!text.empty() && !ParseStoredBag(text, count, bag)) {
        engine::LogError(std::string("saved data '") + key +
                         "' is not a list of distinct indices " + "below " + std::to_string(count) +
                         "; starting a full bag: " + text.substr(0, 200));
        bag.clear();
    }
    // First use, refused text and a used-up bag all meet here and start a full round.
    if (bag.empty()) {
        FillRange(bag, 0, count);
    }
    const int32_t dealt = DealFrom(bag);
    // What remains is saved so the round continues in the next run. With count 4, a stored [1,3]
    // may deal 3 and save [1]; the next call deals 1 and saves [], and the one after refills.
    PlayerPrefs::SetString(key, nlohmann::json(bag).dump());
    return dealt;
}

}  // namespace brakko
