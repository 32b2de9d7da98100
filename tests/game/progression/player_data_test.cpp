// Saved player data: the defaults of a fresh store, the stored key names, the level record cache,
// and stored texts that do not parse.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "game/progression/data_lucky_wheel.h"
#include "tests/game/progression/saved_data_fixture.h"

namespace brakko::test {
namespace {

using engine::PlayerPrefs;

// Ties each getter and setter of PlayerDataManager to the exact key and text it uses in the store.
// Tables of small lambdas cover the integer values, and separate tests cover times, unlocks, the
// level record, roles and stats. Checks on writing read the store directly, so a manager that
// merely remembered a value would not pass. The level record is cached inside a manager, which is
// why tests that plant a record text and expect it to be read either do so before the first read
// or take a new manager.
struct IntDefault {
    const char* key;  // the stored key the read goes to
    std::function<int32_t(PlayerDataManager&)> read;
    int32_t expected;
};

TEST_F(SavedDataTest, FreshStoreReadsEveryDefaultAndWritesNothing) {
    using T = TypeEquipment;
    brakko::DataLuckyWheel wheel;
    // The default for the daily videos comes from this asset, so its row expects 5. With no wheel
    // set the getter would log a warning, and the check for an empty log at the end would fail.
    wheel.NumberSpinDaily = 5;
    data_->DataLuckyWheel = &wheel;
    // Booleans are cast to int32_t to fit the table, so the free spin, sound and music rows expect
    // 1 for true. Unequipped ids read -1, because 0 is a real id.
    const std::vector<IntDefault> table = {
        {"GOLD", [](auto& d) { return d.GetGold(); }, 0},
        {"KEY", [](auto& d) { return d.GetKey(); }, 0},
        {"DataMaxLevelReached", [](auto& d) { return d.GetMaxLevelReached(); }, 1},
        {"DataTypeSkinSKIN15", [](auto& d) { return int32_t{d.GetUnlockSkin(T::SKIN, 15)}; }, 0},
        {"DataTypeSkinSKILL0", [](auto& d) { return int32_t{d.GetUnlockSkin(T::SKILL, 0)}; }, 0},
        {"DataEquipSkinHAT", [](auto& d) { return d.GetIdEquipSkin(T::HAT); }, -1},
        {"DataEquipSkinSKIN", [](auto& d) { return d.GetIdEquipSkin(T::SKIN); }, -1},
        {"DataEquipSkinPET", [](auto& d) { return d.GetIdEquipSkin(T::PET); }, -1},
        {"DataEquipSkinSKILL", [](auto& d) { return d.GetIdEquipSkin(T::SKILL); }, -1},
        {"DataNumberWatchVideoPET2", [](auto& d) { return d.GetNumberWatchVideoSkin(T::PET, 2); },
         0},
        {"CurrentRewardEndGame", [](auto& d) { return d.GetCurrentIndexRewardEndGame(); }, 0},
        {"ProcessReceiveEndGame", [](auto& d) { return d.GetProcessReceiveRewardEndGame(); }, 0},
        {"NumberWatchDailyVideo", [](auto& d) { return d.GetNumberWatchDailyVideo(); }, 5},
        {"FreeSpin", [](auto& d) { return int32_t{d.GetFreeSpin()}; }, 1},
        {"NumberWatchVideoSpin", [](auto& d) { return d.GetNumberWatchVideoSpin(); }, 0},
        {"SoundSetting", [](auto& d) { return int32_t{d.GetSoundSetting()}; }, 1},
        {"MusicSetting", [](auto& d) { return int32_t{d.GetMusicSetting()}; }, 1},
        {"NumberPlay", [](auto& d) { return d.GetNumberPlay(); }, 0},
    };
    for (const IntDefault& row : table) {
        EXPECT_EQ(row.read(*data_), row.expected) << row.key;
        // The key is looked up right after its own read, so a getter that stored its default would
        // be caught on its own row.
        EXPECT_FALSE(PlayerPrefs::HasKey(row.key)) << row.key << ": a read must not write";
    }
    EXPECT_EQ(data_->GetTimeLoginSpinFreeWheel(), "");
    EXPECT_EQ(data_->GetTimeLoginSpinVideo(), "");
    EXPECT_EQ(data_->GetTimeLoginOpenGift(), "");
    // Having no stored roles is its own answer, distinct from an empty list.
    EXPECT_EQ(data_->GetLastLevelRoles(), std::nullopt);
    EXPECT_EQ(data_->GetDataLevel(), DataLevel{});
    const Stats stats = data_->GetStats();
    EXPECT_EQ(stats.speed + stats.atkSpeed + stats.size, 0);
    for (const char* key : {"TimeSpinFreeWheel", "TimeLoginSpinVideo", "TimeLoginOpenGift",
                            "LastLevelRoles", "DataLevel", "Stats"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    }
    EXPECT_TRUE(log_.lines.empty());
}

// Pairs a write with the raw integer that must then be in the store under the key. Booleans are
// stored as 0 or 1.
struct IntWrite {
    std::function<void(PlayerDataManager&)> write;
    const char* key;
    int32_t stored;
};

TEST_F(SavedDataTest, WritesGoToTheirKeysAtOnce) {
    using T = TypeEquipment;
    // The values differ from the defaults of a fresh store, so a write that did nothing cannot
    // pass. The -1 for the number of plays must be stored as given, without being raised to 0.
    const std::vector<IntWrite> table = {
        {[](auto& d) { d.SetGold(120); }, "GOLD", 120},
        {[](auto& d) { d.SetKey(2); }, "KEY", 2},
        {[](auto& d) { d.SetNumberWatchVideoSkin(T::PET, 2, 4); }, "DataNumberWatchVideoPET2", 4},
        {[](auto& d) { d.SetIdEquipSkin(T::HAT, 7); }, "DataEquipSkinHAT", 7},
        {[](auto& d) { d.SetCurrentIndexRewardEndGame(3); }, "CurrentRewardEndGame", 3},
        {[](auto& d) { d.SetProcessReceiveRewardEndGame(2); }, "ProcessReceiveEndGame", 2},
        {[](auto& d) { d.SetNumberWatchDailyVideo(0); }, "NumberWatchDailyVideo", 0},
        {[](auto& d) { d.SetFreeSpin(false); }, "FreeSpin", 0},
        {[](auto& d) { d.SetNumberWatchVideoSpin(9); }, "NumberWatchVideoSpin", 9},
        {[](auto& d) { d.SetSoundSetting(false); }, "SoundSetting", 0},
        {[](auto& d) { d.SetMusicSetting(false); }, "MusicSetting", 0},
        {[](auto& d) { d.SetNumberPlay(-1); }, "NumberPlay", -1},
    };
    for (const IntWrite& row : table) {
        row.write(*data_);
        // 12345 is what GetInt returns when the key is absent. No row stores it, so a write to the
        // wrong key shows up.
        EXPECT_EQ(store_.GetInt(row.key, 12345), row.stored) << row.key;
    }
    // After a restart the values must come from what was saved. The zeros matter most: the free
    // spin, sound and music default to 1, so a getter that took 0 for absent would switch them
    // back on.
    RestartStore();
    EXPECT_EQ(data_->GetNumberWatchDailyVideo(), 0) << "a stored 0 is not the default";
    EXPECT_FALSE(data_->GetFreeSpin());
    EXPECT_FALSE(data_->GetSoundSetting());
    EXPECT_FALSE(data_->GetMusicSetting());
    EXPECT_EQ(data_->GetIdEquipSkin(T::HAT), 7);

    // Single digits in the month, day and time show that the stored text pads them: 3 becomes 03
    // and 7 becomes 07.
    const LocalDateTime when{2024, 3, 5, 7, 8, 9};
    data_->SetTimeLoginSpinVideo(when);
    data_->SetTimeLoginSpinFreeWheel(when);
    data_->SetTimeLoginOpenGift(when);
    EXPECT_EQ(store_.GetString("TimeLoginSpinVideo"), "2024-03-05T07:08:09");
    // This key is TimeSpinFreeWheel, without the Login that the method's name has. Changing it to
    // match would orphan the times already saved.
    EXPECT_EQ(store_.GetString("TimeSpinFreeWheel"), "2024-03-05T07:08:09");
    LocalDateTime back;
    // The stored text is parsed back, so writing and reading must agree on the format down to the
    // second.
    ASSERT_TRUE(ParseDateTime(data_->GetTimeLoginOpenGift(), back));
    EXPECT_EQ(back, when);
}

TEST_F(SavedDataTest, UnlockingEquipsAndTheLookHookNeverLosesTheSave) {
    using T = TypeEquipment;
    std::vector<std::pair<T, int32_t>> refreshed;
    data_->refreshPlayerLook = [&](T type, int32_t id) {
        // The call is recorded before the throw, so the failed pet refresh still appears in the
        // list compared at the end.
        refreshed.emplace_back(type, id);
        if (type == T::PET) {
            throw std::runtime_error("no player character yet");
        }
    };
    data_->SetUnlockSkin(T::SKIN, 15);
    EXPECT_EQ(store_.GetInt("DataTypeSkinSKIN15"), 1);
    EXPECT_TRUE(data_->GetUnlockSkin(T::SKIN, 15));
    EXPECT_EQ(data_->GetIdEquipSkin(T::SKIN), 15) << "unlocking equips";

    // The exception must be caught within this call. It ends up as one warning carrying its
    // message, and the unlocked pet stays equipped.
    data_->SetUnlockSkin(T::PET, 3);
    EXPECT_EQ(data_->GetIdEquipSkin(T::PET), 3) << "a failing refresh keeps the stored id";
    EXPECT_EQ(Logged("warning", "no player character yet"), 1);

    data_->SetIdEquipSkin(T::SKILL, 2);
    // Equipping a hat after the failure shows that one throwing refresh does not disable the hook
    // for later changes.
    data_->SetIdEquipSkin(T::HAT, 4);
    const std::vector<std::pair<T, int32_t>> expected = {{T::SKIN, 15}, {T::PET, 3}, {T::HAT, 4}};
    EXPECT_EQ(refreshed, expected) << "skills change nothing of the look";
}

TEST_F(SavedDataTest, DailyVideoDefaultFallsBackWithOneWarningWhileNoWheelAsset) {
    EXPECT_EQ(data_->GetNumberWatchDailyVideo(), brakko::DataLuckyWheel::kDefaultNumberSpinDaily);
    // The second read gives the same fallback in silence, so a screen that asks for the value
    // repeatedly does not flood the log.
    EXPECT_EQ(data_->GetNumberWatchDailyVideo(), brakko::DataLuckyWheel::kDefaultNumberSpinDaily);
    EXPECT_EQ(Logged("warning", "DataLuckyWheel"), 1);
}

TEST_F(SavedDataTest, LevelRecordIsCachedAndRaisesTheMaximumLevel) {
    DataLevel record;
    record.level = 7;
    record.levelType = LevelType::NormalLevel;
    // Saving a record for level 7 also lifts the maximum from its default of 1 to 7, with no
    // separate call.
    data_->SetDataLevel(record);
    EXPECT_EQ(data_->GetMaxLevelReached(), 7);
    EXPECT_EQ(store_.GetString("DataLevel"), record.ToJson());

    // Two ways of lowering the maximum are tried, a record for level 2 and a direct call with 3.
    // Both must leave it at 7.
    record.level = 2;
    data_->SetDataLevel(record);
    data_->SetMaxLevelReached(3);
    EXPECT_EQ(data_->GetMaxLevelReached(), 7) << "the maximum never drops";

    // The store is changed behind the manager's back. This manager must go on returning its level
    // 2 record, while a new one finds the default record now stored.
    store_.SetString("DataLevel", DataLevel{}.ToJson());
    EXPECT_EQ(data_->GetDataLevel(), record) << "the record is read once, then cached";
    EXPECT_EQ(NewDataManager().GetDataLevel(), DataLevel{}) << "a new launch reads the store";
}

TEST_F(SavedDataTest, LastLevelRolesRoundTripInOrder) {
    const Role roles[] = {Role::Huggy, Role::Sword};
    data_->SetLastLevelRoles(roles);
    // Roles are stored as their enum numbers joined by commas, in the order given: Huggy is 8 and
    // Sword is 1. Renumbering the enum would change the meaning of saved texts.
    EXPECT_EQ(store_.GetString("LastLevelRoles"), "8,1");
    const Role three[] = {Role::Gunner, Role::Imposter, Role::Trapper};
    // The new list replaces the old one as a whole. The third write, with a single role, covers a
    // text without a comma.
    data_->SetLastLevelRoles(three);
    EXPECT_EQ(store_.GetString("LastLevelRoles"), "3,0,6");
    EXPECT_EQ(data_->GetLastLevelRoles(),
              (std::vector<Role>{Role::Gunner, Role::Imposter, Role::Trapper}));
    const Role one[] = {Role::Bunny};
    data_->SetLastLevelRoles(one);
    EXPECT_EQ(data_->GetLastLevelRoles(), (std::vector<Role>{Role::Bunny}));
}

// Each bad stored text reads its unusable fields as fresh values, logs each with the key, is
// kept beside the store (records) or left in the store until a new value is written, and never
// crashes.
struct BadText {
    const char* key;
    const char* text;
};

TEST_F(SavedDataTest, BadStoredTextsReadAsAbsentAndStayUntilRewritten) {
    // The record cases cover broken JSON, a wrong top-level type, and fields of the wrong type or
    // out of range. 4294967296 is 2 to the 32nd, which would wrap to 0 if cut to 32 bits, so it
    // has to be refused and not narrowed. The role cases have an empty piece, a letter and a
    // number that is no role.
    const BadText cases[] = {
        {"DataLevel", "{not json"},
        {"DataLevel", "[1,2]"},
        {"DataLevel", R"({"level":"one"})"},
        {"DataLevel", R"({"isKeyCollected":1})"},
        {"DataLevel", R"({"levelType":9})"},
        {"DataLevel", R"({"displayLevel":2.5})"},
        {"DataLevel", R"({"level":4294967296})"},
        {"Stats", "garbage"},
        {"Stats", R"({"speed":"fast"})"},
        {"Stats", R"({"size":-1})"},
        {"LastLevelRoles", "8,,2"},
        {"LastLevelRoles", "8,x"},
        {"LastLevelRoles", "99"},
    };
    for (const BadText& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.text);
        log_.lines.clear();
        store_.SetString(c.key, c.text);
        // A new manager is needed in every case, because one that had already read the level
        // record would answer from its cache.
        PlayerDataManager& data = NewDataManager();
        // The role list is plain text and not a JSON record: it is logged once and no copy of it
        // is set aside.
        const bool record = std::string(c.key) != "LastLevelRoles";
        // Copies lie next to the store file and carry its name and the key, so a bad Stats text
        // gives a name ending in .Stats.bad- plus a suffix. The suffix is not checked.
        const std::string asidePrefix =
            std::filesystem::path(path_).filename().string() + "." + c.key + ".bad-";
        // Collects the copies for this key and deletes them as it goes, so a later case with the
        // same key does not count them. A second call within one case would therefore find
        // nothing.
        const auto asideTexts = [&] {
            std::vector<std::string> texts;
            for (const auto& entry :
                 std::filesystem::directory_iterator(std::filesystem::path(path_).parent_path())) {
                if (entry.path().filename().string().starts_with(asidePrefix)) {
                    std::ifstream in(entry.path(), std::ios::binary);
                    texts.emplace_back(std::istreambuf_iterator<char>(in),
                                       std::istreambuf_iterator<char>());
                    std::filesystem::remove(entry.path());
                }
            }
            return texts;
        };
        if (std::string(c.key) == "DataLevel") {
            // Each DataLevel text here has at most one field, and that one is bad, so the whole
            // record must equal a fresh one.
            EXPECT_EQ(data.GetDataLevel(), DataLevel{});
        } else if (std::string(c.key) == "Stats") {
            const Stats stats = data.GetStats();
            EXPECT_EQ(stats.speed + stats.atkSpeed + stats.size, 0);
        } else {
            EXPECT_EQ(data.GetLastLevelRoles(), std::nullopt);
        }
        // Records: the field (or the text) that failed, then where the text was kept.
        EXPECT_EQ(Logged("error", c.key), record ? 2 : 1);
        // Reading must not repair or clear the stored text: it stays as it was until something is
        // written.
        EXPECT_EQ(store_.GetString(c.key), c.text);
        if (record) {
            // Exactly one copy is expected, equal to the bad text byte for byte.
            EXPECT_EQ(asideTexts(), std::vector<std::string>{c.text});
        }
    }

    // With garbage in the store, a write must go through and the next read must return it, so a
    // bad text cannot block later upgrades.
    store_.SetString("Stats", "garbage");
    Stats upgraded;
    upgraded.size = 2;
    data_->SetStats(upgraded);
    EXPECT_EQ(data_->GetStats().size, 2) << "a new value replaces the bad text";
}

TEST_F(SavedDataTest, BlankStatsAndMissingRecordFieldsAreNotErrors) {
    // A text that is empty or just spaces, tabs and newlines counts as no stats at all, so it must
    // not be logged as a parse error.
    for (const char* blank : {"", "   ", "\n\t "}) {
        store_.SetString("Stats", blank);
        EXPECT_EQ(data_->GetStats().speed, 0);
    }
    // Fields that are left out differ from fields that are bad: they take their defaults without a
    // log line, so a shorter record still loads.
    store_.SetString("DataLevel", R"({"level":3,"isKeyCollected":true})");
    DataLevel expected;
    expected.level = 3;
    expected.isKeyCollected = true;
    EXPECT_EQ(data_->GetDataLevel(), expected) << "missing fields keep their fresh values";
    EXPECT_TRUE(log_.lines.empty());
}

}  // namespace
// One wrongly typed field costs only that field: the rest of the record is played on.
TEST_F(SavedDataTest, ABadFieldOfTheLevelRecordKeepsTheOtherFields) {
    // The pieces join into one JSON text in which just isKeyCollected is wrong, a number where a
    // boolean belongs. The other values differ from one another where possible, so a mixed-up
    // field would show.
    store_.SetString("DataLevel", R"({"level":9,"levelType":2,"levelCountToBonus":2,)"
                                  R"("bonusStepInterstitialIndex":0,"bonusLevelIndex":1,)"
                                  R"("displayLevel":40,"isKeyCollected":0})");
    PlayerDataManager& data = NewDataManager();
    const DataLevel read = data.GetDataLevel();
    EXPECT_EQ(read.displayLevel, 40);
    EXPECT_EQ(read.level, 9);
    // The stored 2 stands for NormalLevel, so the enum field is still decoded although another
    // field of the record failed.
    EXPECT_EQ(read.levelType, LevelType::NormalLevel);
    EXPECT_EQ(read.bonusLevelIndex, 1);
    // The bad field falls back to its fresh value, false. The 0 in the text is not converted.
    EXPECT_FALSE(read.isKeyCollected);
    // The quotes are part of the search, so the line counted is the one that names the failing
    // field.
    EXPECT_EQ(Logged("error", "'isKeyCollected'"), 1);
}

}  // namespace brakko::test
