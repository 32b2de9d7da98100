// Stored preference values: every record the game reads back from the preference store. The
// first byte picks the key, the rest is its stored text (or, for integers, its number). The
// value goes through a real store and is read by the game's own readers.
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/world.h"
#include "game/common/helper.h"
#include "game/common/local_date_time.h"
#include "game/match/level_record_fit.h"
#include "game/progression/player_data_manager.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstring>
#include <memory>

namespace {

using brakko::PlayerDataManager;

// Lives for the whole process, while the manager inside it is replaced for each input. The store
// is declared before the world, so it is destroyed after it.
struct Rig {
    engine::PrefStore store;
    engine::World world;
    PlayerDataManager* data = nullptr;

    Rig() {
        fuzz::QuietLogs();
        (void)store.Open((fuzz::ScratchDir() / "prefs.db").string());
        // Makes PlayerPrefs use this store, so a value written to it directly is what the game's
        // readers find.
        engine::PlayerPrefs::Install(&store);
    }
    // A fresh manager per input: its caches start empty, as after a restart.
    PlayerDataManager& Fresh() {
        // The old manager goes at once, not at the end of a frame, since no frame is ever run
        // here. On the first call there is none to remove.
        if (data != nullptr) {
            world.DestroyImmediate(&data->gameObject());
        }
        data = world.CreateObject("GameManager")->AddComponent<PlayerDataManager>();
        return *data;
    }
};

// Goes one step past parsing: the record and the highest level are also fitted to a layout of 19
// scenes and 3 bonus steps, so numbers outside those ranges reach the fitting code.
void ReadLevelRecord(PlayerDataManager& data) {
    brakko::DataLevel record = data.GetDataLevel();
    brakko::LevelRanges layout;
    layout.sceneCount = 19;
    layout.bonusSteps = 3;
    (void)brakko::FitLevelRecord(record, layout);
    (void)brakko::FitMaxLevelReached(data.GetMaxLevelReached(), layout);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static Rig rig;
    if (size == 0) {
        return 0;
    }
    // The size is at least 1 here, so the subtraction cannot wrap. A lone first byte gives an
    // empty text.
    const std::string_view text = fuzz::Text(bytes + 1, size - 1);
    PlayerDataManager& data = rig.Fresh();
    engine::PrefStore& store = rig.store;
    int32_t number = 0;
    // Copies at most four bytes, and fewer when the text is shorter. The bytes not filled stay
    // zero, so an empty text gives 0.
    std::memcpy(&number, text.data(), std::min(text.size(), sizeof number));
    // The remainder maps any byte to a case: 14 % 12 = 2 picks the stats, and 11 falls to the
    // default.
    switch (bytes[0] % 12) {
        case 0:
            (void)store.SetString(brakko::Helper::DataLevel, text);
            ReadLevelRecord(data);
            break;
        // One input feeds both records: the first four bytes are the number and the rest is the
        // text. The min keeps substr from throwing on a short input: with three bytes it starts at
        // 3 and gives an empty text.
        case 1:
            (void)store.SetInt(brakko::Helper::DataMaxLevelReached, number);
            (void)store.SetString(brakko::Helper::DataLevel, text.substr(std::min<size_t>(4, text.size())));
            ReadLevelRecord(data);
            break;
        case 2:
            (void)store.SetString(brakko::Helper::Stats, text);
            (void)data.GetStats();
            break;
        case 3:
            (void)store.SetString(brakko::Helper::DragonTextureIndexes, text);
            (void)data.GetDragonTextureIndex();
            break;
        case 4:
            (void)store.SetString(brakko::Helper::CyclopsTextureIndexes, text);
            (void)data.GetCyclopsTextureIndex();
            break;
        case 5:
            (void)store.SetString("LastLevelRoles", text);
            (void)data.GetLastLevelRoles();
            break;
        // The same stored time goes through two readers, the date parser and the check for a new
        // day.
        case 6: {
            (void)store.SetString("TimeSpinFreeWheel", text);
            brakko::LocalDateTime time;
            (void)brakko::ParseDateTime(data.GetTimeLoginSpinFreeWheel(), time);
            (void)brakko::Helper::CheckNewDay(data.GetTimeLoginSpinFreeWheel(), false);
            break;
        }
        case 7:
            (void)store.SetString("TimeLoginOpenGift", text);
            (void)brakko::Helper::CheckNewDay(data.GetTimeLoginOpenGift(), false);
            break;
        case 8:
            // A wrongly typed wallet: text where a number belongs.
            (void)store.SetString(brakko::Helper::GOLD, text);
            (void)data.GetGold();
            break;
        // One number serves both integer keys, each read back right after it is written.
        case 9:
            (void)store.SetInt(brakko::Helper::KEY, number);
            (void)data.GetKey();
            (void)store.SetInt(brakko::Helper::ProcessReceiveEndGame, number);
            (void)data.GetProcessReceiveRewardEndGame();
            break;
        // Stores the gold as a float, where case 8 stores text under the same key.
        case 10:
            (void)store.SetFloat(brakko::Helper::GOLD, static_cast<float>(number));
            (void)data.GetGold();
            break;
        default:
            (void)store.SetString("NumberWatchDailyVideo", text);
            (void)data.GetNumberWatchDailyVideo();
            (void)data.GetFreeSpin();
            break;
    }
    return 0;
}
