/*
 * Checks the preference store on a sound file: typed values, deletion, odd keys, and reads of
 * content it did not write. Several tests write through one store object and read after a
 * reopening, so that a value has to come from disk and not from memory. Where the store's own
 * calls cannot produce a state, a raw SQLite connection plants it, or a forked child writes and is
 * killed. Recorded errors are part of the result: a missing key must be silent, an unreadable
 * value must be logged.
 */
#include "engine/prefs/pref_store.h"

#include "tests/engine/prefs/pref_test_support.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace {

using engine::PrefStatus;
using engine::PrefStore;
using prefs_test::ScratchTest;

class PrefStoreTest : public ScratchTest {};

// -0.0f and 0.0f compare equal, so the round trip compares bit patterns: 0x80000000 against 0.
uint32_t Bits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

TEST_F(PrefStoreTest, FreshStoreGivesDefaultsAndCreatesTheFile) {
    PrefStore store;
    ASSERT_EQ(store.Open(Path()), PrefStatus::Ok);
    EXPECT_TRUE(store.IsOpen());
    EXPECT_TRUE(std::filesystem::exists(Path()));
    EXPECT_EQ(store.GetInt("GOLD"), 0);
    EXPECT_EQ(store.GetInt("DataEquipSkinHAT", -1), -1);
    EXPECT_EQ(store.GetFloat("revenueAdBanner", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("LastLevelRoles"), "");
    EXPECT_EQ(store.GetString("VarnokPromoJsonCache", "[]"), "[]");
    EXPECT_FALSE(store.HasKey("GOLD"));
    EXPECT_TRUE(log_.errors.empty());
}

TEST_F(PrefStoreTest, ValuesRoundTripAcrossCloseAndReopen) {
    const int32_t ints[] = {0, 1, -1, std::numeric_limits<int32_t>::min(),
                            std::numeric_limits<int32_t>::max()};
    // SQLite keeps a REAL in eight bytes; widening a float to that and narrowing it again gives
    // back the same bits, down to the smallest denormal.
    const float floats[] = {
        0.1f, -0.0f, 1.0f, FLT_MAX, std::numeric_limits<float>::denorm_min(), INFINITY, -INFINITY};
    // The empty text must come back as stored and not as missing, and the text with a zero byte
    // has an explicit length of 3 so that the zero does not end it.
    const std::string texts[] = {"",
                                 "8,2",
                                 "{\"level\":3,\"isKeyCollected\":true}",
                                 "монета 🪙 コイン",
                                 std::string("a\0b", 3),
                                 std::string(100000, 'x')};
    {
        PrefStore store;
        ASSERT_EQ(store.Open(Path()), PrefStatus::Ok);
        for (size_t i = 0; i < std::size(ints); ++i) {
            ASSERT_EQ(store.SetInt("i" + std::to_string(i), ints[i]), PrefStatus::Ok);
        }
        for (size_t i = 0; i < std::size(floats); ++i) {
            ASSERT_EQ(store.SetFloat("f" + std::to_string(i), floats[i]), PrefStatus::Ok);
        }
        for (size_t i = 0; i < std::size(texts); ++i) {
            ASSERT_EQ(store.SetString("s" + std::to_string(i), texts[i]), PrefStatus::Ok);
        }
    }
    PrefStore store;
    ASSERT_EQ(store.Open(Path()), PrefStatus::Ok);
    for (size_t i = 0; i < std::size(ints); ++i) {
        // 12345 is not among the written values, so a lost key cannot look like a good read.
        EXPECT_EQ(store.GetInt("i" + std::to_string(i), 12345), ints[i]) << i;
    }
    for (size_t i = 0; i < std::size(floats); ++i) {
        EXPECT_EQ(Bits(store.GetFloat("f" + std::to_string(i), 12345.0f)), Bits(floats[i])) << i;
    }
    for (size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(store.GetString("s" + std::to_string(i), "default"), texts[i]) << i;
        EXPECT_TRUE(store.HasKey("s" + std::to_string(i)));
    }
}

// The process dies right after the call returns: no Close, no checkpoint, no destructors.
TEST_F(PrefStoreTest, WriteSurvivesTheProcessBeingKilledRightAfterItReturns) {
    // The store is opened only in the child, since an SQLite connection must not be carried across
    // a fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PrefStore store;
        const bool ok = store.Open(Path()) == PrefStatus::Ok &&
                        store.SetInt("GOLD", 250) == PrefStatus::Ok &&
                        store.SetString("DataLevel", "{\"level\":4}") == PrefStatus::Ok &&
                        store.DeleteKey("GOLD") == PrefStatus::Ok &&
                        store.SetInt("GOLD", 260) == PrefStatus::Ok;
        if (!ok) {
            _exit(1);
        }
        raise(SIGKILL);
        // Exit codes 1 and 2 mean a failed write and a kill that did not take effect; the parent
        // accepts only death by SIGKILL.
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child failed to write";
    // The writes live only in the WAL at this point.
    ASSERT_TRUE(std::filesystem::exists(Path("prefs.db-wal")));

    PrefStore store;
    ASSERT_EQ(store.Open(Path()), PrefStatus::Ok);
    // GOLD went 250, deleted, 260, so 260 shows that the last write was recovered after the
    // delete.
    EXPECT_EQ(store.GetInt("GOLD"), 260);
    EXPECT_EQ(store.GetString("DataLevel"), "{\"level\":4}");
}

// Values that SQLite would happily convert between types: an integral float and numeric text.
TEST_F(PrefStoreTest, ReadingAnotherTypeGivesTheDefaultEvenAfterReopen) {
    // The enumerators index keys and also name the type each key was written with.
    enum Kind { Int, Float, Text };
    const char* keys[] = {"asInt", "asFloat", "asText"};
    {
        PrefStore store;
        ASSERT_EQ(store.Open(Path()), PrefStatus::Ok);
        ASSERT_EQ(store.SetInt(keys[Int], 7), PrefStatus::Ok);
        ASSERT_EQ(store.SetFloat(keys[Float], 7.0f), PrefStatus::Ok);
        ASSERT_EQ(store.SetString(keys[Text], "7"), PrefStatus::Ok);
    }
    PrefStore store;
    ASSERT_EQ(store.Open(Path()), PrefStatus::Ok);
    // Each key is read as all three types and only the written one gives its value: asFloat holds
    // 7.0, so GetInt gives -9, GetFloat 7 and GetString d.
    for (int written = Int; written <= Text; ++written) {
        const char* key = keys[written];
        SCOPED_TRACE(key);
        EXPECT_TRUE(store.HasKey(key));
        EXPECT_EQ(store.GetInt(key, -9), written == Int ? 7 : -9);
        EXPECT_EQ(store.GetFloat(key, -9.0f), written == Float ? 7.0f : -9.0f);
        EXPECT_EQ(store.GetString(key, "d"), written == Text ? "7" : "d");
    }

    // A write of another type replaces the type too.
    ASSERT_EQ(store.SetString(keys[Int], "now text"), PrefStatus::Ok);
    // A key holds one value of one type, so the text has replaced the 7 instead of standing beside
    // it.
    EXPECT_EQ(store.GetInt(keys[Int], -9), -9);
    EXPECT_EQ(store.GetString(keys[Int]), "now text");
}

TEST_F(PrefStoreTest, NaNIsRefusedAndLeavesTheOldValue) {
    PrefStore store;
    ASSERT_EQ(store.Open(Path()), PrefStatus::Ok);
    ASSERT_EQ(store.SetFloat("revenueAdBanner", 1.5f), PrefStatus::Ok);
    // SQLite turns a bound NaN into NULL, so the store has to refuse it before writing, and 1.5
    // stays.
    EXPECT_EQ(store.SetFloat("revenueAdBanner", std::nanf("")), PrefStatus::InvalidValue);
    EXPECT_EQ(store.GetFloat("revenueAdBanner"), 1.5f);
    EXPECT_TRUE(LogMentions("revenueAdBanner", "NaN"));
}

TEST_F(PrefStoreTest, DeleteKeyAndDeleteAllRemoveOnlyWhatTheyNameAndPersist) {
    {
        PrefStore store;
        ASSERT_EQ(store.Open(Path()), PrefStatus::Ok);
        ASSERT_EQ(store.SetInt("GOLD", 5), PrefStatus::Ok);
        ASSERT_EQ(store.SetInt("KEY", 2), PrefStatus::Ok);
        ASSERT_EQ(store.SetString("Stats", "{}"), PrefStatus::Ok);
        EXPECT_EQ(store.DeleteKey("GOLD"), PrefStatus::Ok);
        // Deleting a key that is not there counts as success: the wanted state already holds.
        EXPECT_EQ(store.DeleteKey("never written"), PrefStatus::Ok);
        EXPECT_FALSE(store.HasKey("GOLD"));
        EXPECT_EQ(store.GetInt("GOLD", -1), -1);
        EXPECT_TRUE(store.HasKey("KEY"));
    }
    PrefStore store;
    ASSERT_EQ(store.Open(Path()), PrefStatus::Ok);
    EXPECT_FALSE(store.HasKey("GOLD"));
    EXPECT_EQ(store.GetInt("KEY"), 2);
    EXPECT_EQ(store.DeleteAll(), PrefStatus::Ok);
    EXPECT_FALSE(store.HasKey("KEY"));
    EXPECT_FALSE(store.HasKey("Stats"));
    // The second reopening tells a committed DeleteAll from one that only changed what this
    // connection sees.
    store.Close();
    ASSERT_EQ(store.Open(Path()), PrefStatus::Ok);
    EXPECT_FALSE(store.HasKey("KEY"));
    // DeleteAll empties the store but leaves it usable for new writes.
    ASSERT_EQ(store.SetInt("GOLD", 1), PrefStatus::Ok);
    EXPECT_EQ(store.GetInt("GOLD"), 1);
}

// Keys are data: quotes, comment markers and LIKE wildcards must name exactly one key each.
TEST_F(PrefStoreTest, KeysWithSqlMetacharactersAreOrdinaryDistinctKeys) {
    // Several entries differ from GOLD in one way each: case, a trailing space, or a zero byte
    // followed by more text. The zero-byte key is built with length 6; cut at the zero it would be
    // GOLD again, and its value 12 would replace GOLD's 8.
    const std::string keys[] = {"'",
                                "\"",
                                "a' OR '1'='1",
                                "x'); DROP TABLE prefs; --",
                                "%",
                                "_",
                                "\\",
                                "?1",
                                "GOLD",
                                "gold",
                                "GOLD ",
                                "",
                                std::string("GOLD\0x", 6),
                                "ключ 🗝"};
    PrefStore store;
    ASSERT_EQ(store.Open(Path()), PrefStatus::Ok);
    for (size_t i = 0; i < std::size(keys); ++i) {
        ASSERT_EQ(store.SetInt(keys[i], static_cast<int32_t>(i)), PrefStatus::Ok) << keys[i];
    }
    // As SQL text this key would match every row, and as a LIKE pattern so would the next one.
    ASSERT_EQ(store.DeleteKey("a' OR '1'='1"), PrefStatus::Ok);
    ASSERT_EQ(store.DeleteKey("%"), PrefStatus::Ok);
    store.Close();
    ASSERT_EQ(store.Open(Path()), PrefStatus::Ok);
    for (size_t i = 0; i < std::size(keys); ++i) {
        const bool deleted = keys[i] == "a' OR '1'='1" || keys[i] == "%";
        EXPECT_EQ(store.HasKey(keys[i]), !deleted) << keys[i];
        // Each key stored its own index, so a value from another key would show up as a wrong
        // number.
        EXPECT_EQ(store.GetInt(keys[i], -1), deleted ? -1 : static_cast<int32_t>(i)) << keys[i];
    }
}

// Values written by hand or by another build: each unreadable read names its key once.
TEST_F(PrefStoreTest, UnreadableStoredValuesAreLoggedNamingTheKey) {
    {
        // Opening once creates the prefs table that the raw INSERT needs.
        PrefStore store;
        ASSERT_EQ(store.Open(Path()), PrefStatus::Ok);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
    // Each row breaks one rule. 4294967296 is 2^32, whose low 32 bits are all zero, so plain
    // truncation would read as 0; -2147483649 is one below the smallest int32_t and would wrap to
    // 2147483647.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('GOLD', '250'), ('KEY', 4294967296), "
                           "('SCALE', 3), ('NAME', 1.5), ('LOW', -2147483649)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    PrefStore store;
    ASSERT_EQ(store.Open(Path()), PrefStatus::Ok);
    struct Case {
        const char* key;
        std::function<bool()> readsDefault;
        const char* logged;
    } cases[] = {
        {"GOLD", [&] { return store.GetInt("GOLD", -1) == -1; }, "holds a text, not an integer"},
        {"KEY", [&] { return store.GetInt("KEY", -1) == -1; }, "outside 32 bits"},
        {"LOW", [&] { return store.GetInt("LOW", -1) == -1; }, "outside 32 bits"},
        {"SCALE", [&] { return store.GetFloat("SCALE", -1.0f) == -1.0f; }, "not a float"},
        {"NAME", [&] { return store.GetString("NAME", "d") == "d"; }, "not a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        log_.errors.clear();
        EXPECT_TRUE(c.readsDefault());
        EXPECT_TRUE(c.readsDefault());
        ASSERT_EQ(log_.errors.size(), 1u) << "once per key";
        EXPECT_NE(log_.errors[0].find(std::string("'") + c.key + "'"), std::string::npos);
        EXPECT_NE(log_.errors[0].find(c.logged), std::string::npos) << log_.errors[0];
    }
    log_.errors.clear();
    EXPECT_EQ(store.GetInt("ABSENT", 3), 3);
    EXPECT_TRUE(log_.errors.empty()) << "a missing key is not a fault";
}

}  // namespace
