// PlayerDataManager: every stored value of the player's progression, kept in engine::PlayerPrefs
// (reads go to the store on every call, writes at once), plus in-memory bags that deal values
// without repetition. Only the level record is cached. An absent key reads as its default; a
// stored text that does not parse is logged and read as absent, and stays until a new value is
// written. No key is ever deleted. Sits on the GameManager's object. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/component.h"
#include "game/common/local_date_time.h"
#include "game/vocabulary/appearance_enums.h"
#include "game/vocabulary/data_level.h"
#include "game/vocabulary/enums.h"
#include "game/vocabulary/stats.h"

namespace brakko {

// Catalogue assets; set in the scene.
class DataTexture;
class DataTextureSkin;
class DataRewardEndGame;
class DataLuckyWheel;
class DataRewardLeaderBoard;

class PlayerDataManager : public engine::Component {
public:
    // Raised when the coin or key count changed and the top bar should animate.
    engine::Event<TypeItem> actionUITop;
    // Not owned; null until the scene sets them.
    brakko::DataTexture* DataTexture = nullptr;
    brakko::DataTextureSkin* DataTextureSkin = nullptr;
    brakko::DataRewardEndGame* DataRewardEndGame = nullptr;
    brakko::DataLuckyWheel* DataLuckyWheel = nullptr;
    brakko::DataRewardLeaderBoard* DataRewardLeaderBoard = nullptr;
    // Role offers declined in a row; memory only.
    int32_t NumberIgnorChooseRole = 0;
    // The bot name table (bot_names.h); read on the first GetName.
    std::string botNamesPath;
    // Refreshes the player character's look after an equip change of HAT, SKIN or PET: the
    // character layer (character pool and appearance) installs it. Empty: nothing is refreshed.
    // Whatever it does, the equipped id is already stored.
    std::function<void(TypeEquipment type, int32_t id)> refreshPlayerLook;

    // --- Wallet ---
    int32_t GetGold() const;
    engine::PrefStatus SetGold(int32_t count);
    int32_t GetKey() const;
    engine::PrefStatus SetKey(int32_t count);

    // --- Level record ---
    // The cached record; on the first call read from "DataLevel" (absent or empty: a fresh one)
    // and cached. A stored text that does not parse gives a fresh record, logged, not cached.
    DataLevel GetDataLevel();
    // Caches and stores the record, then raises the maximum level reached to its level.
    engine::PrefStatus SetDataLevel(const DataLevel& dataLevel);
    // Stores the larger of the stored maximum and `currentLevel`.
    engine::PrefStatus SetMaxLevelReached(int32_t currentLevel);
    int32_t GetMaxLevelReached() const;  // 1 when absent

    // --- Upgrades ---
    // Absent, empty or white-space text gives fresh stats; bad text gives fresh stats, logged.
    Stats GetStats() const;
    engine::PrefStatus SetStats(const Stats& stats);

    // --- Items (kind spelled by its member name, id in decimal: "DataTypeSkinSKIN15") ---
    bool GetUnlockSkin(TypeEquipment type, int32_t id) const;
    // Unlocking always equips.
    engine::PrefStatus SetUnlockSkin(TypeEquipment type, int32_t id);
    int32_t GetIdEquipSkin(TypeEquipment type) const;  // -1: none
    // Stores the id, then refreshes the player's look (refreshPlayerLook) for HAT, SKIN and PET;
    // a failure of the refresh is logged and ignored.
    engine::PrefStatus SetIdEquipSkin(TypeEquipment type, int32_t id);
    int32_t GetNumberWatchVideoSkin(TypeEquipment type, int32_t id) const;
    engine::PrefStatus SetNumberWatchVideoSkin(TypeEquipment type, int32_t id, int32_t number);

    // --- Rewards and the wheel ---
    int32_t GetCurrentIndexRewardEndGame() const;
    engine::PrefStatus SetCurrentIndexRewardEndGame(int32_t index);
    int32_t GetProcessReceiveRewardEndGame() const;
    engine::PrefStatus SetProcessReceiveRewardEndGame(int32_t number);
    // Absent: DataLuckyWheel's NumberSpinDaily, or DataLuckyWheel::kDefaultNumberSpinDaily
    // (warned once) while no asset is set.
    int32_t GetNumberWatchDailyVideo();
    engine::PrefStatus SetNumberWatchDailyVideo(int32_t number);
    bool GetFreeSpin() const;  // stored value > 0; true when absent
    engine::PrefStatus SetFreeSpin(bool isFree);
    int32_t GetNumberWatchVideoSpin() const;
    engine::PrefStatus SetNumberWatchVideoSpin(int32_t count);

    // Times are stored as LocalDateTime text ("YYYY-MM-DDTHH:MM:SS"); reads give the stored text,
    // empty when absent (Helper::CheckNewDay and ParseDateTime take it from there).
    std::string GetTimeLoginSpinFreeWheel() const;
    engine::PrefStatus SetTimeLoginSpinFreeWheel(const LocalDateTime& time);
    std::string GetTimeLoginSpinVideo() const;
    engine::PrefStatus SetTimeLoginSpinVideo(const LocalDateTime& time);
    std::string GetTimeLoginOpenGift() const;
    engine::PrefStatus SetTimeLoginOpenGift(const LocalDateTime& time);

    // --- Settings ---
    bool GetSoundSetting() const;  // stored value == 1; true when absent
    engine::PrefStatus SetSoundSetting(bool isOn);
    bool GetMusicSetting() const;
    engine::PrefStatus SetMusicSetting(bool isOn);
    int32_t GetNumberPlay() const;
    engine::PrefStatus SetNumberPlay(int32_t num);

    // --- Last role offer ---
    // Stores the roles as decimal numbers joined by "," ("8,2"). `roles` is never empty.
    engine::PrefStatus SetLastLevelRoles(std::span<const Role> roles);
    // Nothing when absent or empty; a text with a piece that is no Role number is logged and
    // read as absent.
    std::optional<std::vector<Role>> GetLastLevelRoles() const;

    // --- Bags: each deals its whole set once, in random order, before any value repeats ---
    Role GetRoleRandom();              // every Role
    Skin GetIdSkinOtherPlayer();       // Skin 1..39 (never COLOR_RED)
    void ClearListIdSkin();            // a new skin cycle starts with the next deal
    std::string GetName();             // the bot name table (botNamesPath)
    int32_t GetDragonTextureIndex();   // 0..3, bag stored under "DragonTextureIndexes"
    int32_t GetCyclopsTextureIndex();  // 0..4, bag stored under "CyclopsTextureIndexes"

private:
    int32_t DealStoredBag(const char* key, int32_t count);

    std::vector<int32_t> ListRoleRandom;
    std::optional<DataLevel> dataLevel;
    std::string dataLevelText_;  // reused: the record is saved on a match's last frame
    std::vector<int32_t> listIdSkin;
    std::vector<std::string> listNamePlayer;
    std::vector<std::string> botNames_;  // the loaded table; empty until the first GetName
    bool warnedNoLuckyWheel_ = false;
};

}  // namespace brakko
