/*
 * Checks the static preference front end, which hands each call to whichever store is installed.
 * One test runs with no store, where reads return the caller's default and writes return NotOpen;
 * the other compares values seen through the front end with those in the store itself. The
 * installed store is shared by the whole process, so the tests set it themselves and clear it
 * afterwards.
 */
#include "engine/prefs/player_prefs.h"

#include "tests/engine/prefs/pref_test_support.h"

namespace {

using engine::PlayerPrefs;
using engine::PrefStatus;
using engine::PrefStore;

class PlayerPrefsTest : public prefs_test::ScratchTest {
protected:
    void TearDown() override {
        // The test's local store is already destroyed when this runs, so the pointer to it must
        // not outlive the test.
        PlayerPrefs::Install(nullptr);
        ScratchTest::TearDown();
    }
};

TEST_F(PlayerPrefsTest, WithoutAStoreReadsGiveDefaultsAndWritesAreLoggedOnce) {
    PlayerPrefs::Install(nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("GOLD", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("revenueAdBanner", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("Stats", "{}"), "{}");
    EXPECT_FALSE(PlayerPrefs::HasKey("GOLD"));
    EXPECT_EQ(PlayerPrefs::SetInt("GOLD", 1), PrefStatus::NotOpen);
    EXPECT_EQ(PlayerPrefs::SetString("Stats", "{}"), PrefStatus::NotOpen);
    EXPECT_EQ(PlayerPrefs::DeleteAll(), PrefStatus::NotOpen);
    // Three writes fail but leave one error, the first one, which names GOLD.
    ASSERT_EQ(log_.errors.size(), 1u);
    EXPECT_TRUE(LogMentions("GOLD", "no store"));
}

TEST_F(PlayerPrefsTest, CallsReachTheInstalledStore) {
    PrefStore store;
    ASSERT_EQ(store.Open(Path()), PrefStatus::Ok);
    PlayerPrefs::Install(&store);
    EXPECT_EQ(PlayerPrefs::Installed(), &store);
    EXPECT_EQ(PlayerPrefs::SetInt("GOLD", 40), PrefStatus::Ok);
    EXPECT_EQ(PlayerPrefs::SetFloat("revenueAdBanner", 0.75f), PrefStatus::Ok);
    EXPECT_EQ(PlayerPrefs::SetString("LastLevelRoles", "3,0,6"), PrefStatus::Ok);
    EXPECT_EQ(store.GetInt("GOLD"), 40);
    EXPECT_EQ(PlayerPrefs::GetFloat("revenueAdBanner"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("LastLevelRoles"), "3,0,6");
    EXPECT_EQ(PlayerPrefs::DeleteKey("GOLD"), PrefStatus::Ok);
    EXPECT_FALSE(PlayerPrefs::HasKey("GOLD"));
    EXPECT_EQ(PlayerPrefs::DeleteAll(), PrefStatus::Ok);
    EXPECT_FALSE(store.HasKey("LastLevelRoles"));

    PlayerPrefs::Install(nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("GOLD", -1), -1);
    EXPECT_TRUE(log_.errors.empty());
}

}  // namespace
