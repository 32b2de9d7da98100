// The dealing bags: every value once per cycle, a new cycle after, the bot skin bag's reset,
// the name table and its fallback, and the texture bags kept in the store across launches.
#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "tests/game/progression/saved_data_fixture.h"

namespace brakko::test {
namespace {

// Deals whole cycles from the random bags of PlayerDataManager and compares them with the complete
// set of values. Both sides are sorted first, so the order of dealing is free while a missing or
// repeated value still fails. The role, bot skin and name bags are dealt from one manager, whereas
// the texture bags are also dealt across new managers and store restarts. For those the list of
// values still to be dealt is read straight from the store.
std::vector<int32_t> Sorted(std::vector<int32_t> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// The end is excluded: Range(1, 4) gives 1, 2, 3. A first that is not below end gives an empty
// list.
std::vector<int32_t> Range(int32_t first, int32_t end) {
    std::vector<int32_t> v;
    for (int32_t i = first; i < end; ++i) {
        v.push_back(i);
    }
    return v;
}

TEST_F(SavedDataTest, RoleBagDealsEveryRoleOnceThenStartsANewCycle) {
    engine::Random::Seed(7);
    // Three cycles run on one manager, so the joins between cycles are tested too: a value carried
    // over or dropped at a join would upset the next set.
    for (int cycle = 0; cycle < 3; ++cycle) {
        std::vector<int32_t> dealt;
        for (int i = 0; i < kRoleCount; ++i) {
            dealt.push_back(static_cast<int32_t>(data_->GetRoleRandom()));
        }
        EXPECT_EQ(Sorted(dealt), Range(0, kRoleCount)) << "cycle " << cycle;
    }
}

TEST_F(SavedDataTest, BotSkinBagNeverDealsRedAndClearingStartsAfresh) {
    engine::Random::Seed(11);
    std::vector<int32_t> dealt;
    for (int i = 0; i < kSkinCount - 1; ++i) {
        dealt.push_back(static_cast<int32_t>(data_->GetIdSkinOtherPlayer()));
    }
    // Red is id 0, so the expected set starts at 1 and a cycle is one shorter than the number of
    // skins.
    EXPECT_EQ(Sorted(dealt), Range(1, kSkinCount));

    // Half a cycle, cleared: the next 39 deals are a whole cycle again.
    for (int i = 0; i < 20; ++i) {
        data_->GetIdSkinOtherPlayer();
    }
    // Without this call the next 39 deals would be the 19 left over plus 20 from a new bag, which
    // could hold repeats.
    data_->ClearListIdSkin();
    dealt.clear();
    for (int i = 0; i < kSkinCount - 1; ++i) {
        dealt.push_back(static_cast<int32_t>(data_->GetIdSkinOtherPlayer()));
    }
    EXPECT_EQ(Sorted(dealt), Range(1, kSkinCount));
}

TEST_F(SavedDataTest, NameBagDealsTheWholeTableBeforeAnyRepeat) {
    std::ifstream in(data_->botNamesPath);
    const auto table = nlohmann::json::parse(in)["names"].get<std::vector<std::string>>();
    // The fallback test below also deals 154 names, so a change in the table's length needs both
    // numbers changed.
    ASSERT_EQ(table.size(), 154u);
    for (int cycle = 0; cycle < 2; ++cycle) {
        std::vector<std::string> dealt;
        for (size_t i = 0; i < table.size(); ++i) {
            dealt.push_back(data_->GetName());
        }
        std::sort(dealt.begin(), dealt.end());
        // The sorted lists keep duplicates, so a name that stood twice in the table would have to
        // be dealt twice.
        std::vector<std::string> expected = table;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(dealt, expected) << "cycle " << cycle;
    }
    // A silent log shows that the names came from the table and not from the fallback, which logs
    // an error.
    EXPECT_TRUE(log_.lines.empty());
}

TEST_F(SavedDataTest, MissingOrBadNameTableFallsBackToNumberedPlayers) {
    const std::string bad = path_ + ".names.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // manager reads it. One entry that is not a string has to make the table unusable.
    std::ofstream(bad) << R"({"names": ["Ok", 3]})";
    for (const std::string& path : {path_ + ".missing.json", bad}) {
        SCOPED_TRACE(path);
        log_.lines.clear();
        // Each path gets a new manager, and the path is set before the first name is asked for.
        PlayerDataManager& data = NewDataManager();
        data.botNamesPath = path;
        std::set<std::string> dealt;
        for (size_t i = 0; i < 154; ++i) {
            dealt.insert(data.GetName());
        }
        // 154 deals giving 154 distinct names means that the numbered names do not repeat within a
        // cycle either.
        EXPECT_EQ(dealt.size(), 154u);
        EXPECT_TRUE(dealt.count("Player1") && dealt.count("Player154"));
        EXPECT_EQ(Logged("error", path), 1) << "logged once, not per deal";
    }
}

// Ties a stored key to the size of its bag and the call that deals from it. The call is a plain
// function pointer, so the lambdas in the table must not capture anything.
struct StoredBag {
    const char* key;
    int32_t count;
    int32_t (*deal)(PlayerDataManager&);
};
const StoredBag kStoredBags[] = {
    {"DragonTextureIndexes", 4, [](PlayerDataManager& d) { return d.GetDragonTextureIndex(); }},
    {"CyclopsTextureIndexes", 5, [](PlayerDataManager& d) { return d.GetCyclopsTextureIndex(); }},
};

TEST_F(SavedDataTest, TextureBagsSurviveARestartAndKeepToTheirOwnKeys) {
    for (const StoredBag& bag : kStoredBags) {
        SCOPED_TRACE(bag.key);
        std::vector<int32_t> dealt;
        for (int32_t i = 0; i < bag.count; ++i) {
            // A new manager makes each deal and the store restarts after it, so progress can
            // survive only through the stored text. For the bag of 4, the stored list shrinks to
            // 3, 2, 1 and 0 entries.
            dealt.push_back(bag.deal(NewDataManager()));
            const auto left = nlohmann::json::parse(store_.GetString(bag.key));
            EXPECT_EQ(left.size(), static_cast<size_t>(bag.count - 1 - i));
            RestartStore();
        }
        EXPECT_EQ(Sorted(dealt), Range(0, bag.count));
        EXPECT_EQ(store_.GetString(bag.key), "[]");
    }

    // A half-dealt dragon bag is untouched by a whole cyclops cycle.
    data_->GetDragonTextureIndex();
    data_->GetDragonTextureIndex();
    const std::string dragon = store_.GetString("DragonTextureIndexes");
    // Seven deals use up the five cyclops values and go two into the next cycle, so both a
    // finished bag and a refill happen beside the waiting dragon bag.
    for (int i = 0; i < 7; ++i) {
        data_->GetCyclopsTextureIndex();
    }
    EXPECT_EQ(store_.GetString("DragonTextureIndexes"), dragon);
    std::vector<int32_t> rest = {data_->GetDragonTextureIndex(), data_->GetDragonTextureIndex()};
    // The last two dragon deals must be exactly the two values the store still listed. Only the
    // deals are sorted, so the stored list itself has to be in ascending order.
    EXPECT_EQ(nlohmann::json::parse(dragon).get<std::vector<int32_t>>(), Sorted(rest));
}

TEST_F(SavedDataTest, BadTextureBagTextsStartAFullBag) {
    for (const StoredBag& bag : kStoredBags) {
        // In turn: not JSON, an object in place of a list, an entry of the wrong type, a
        // duplicate, a value past both bags, and a negative value.
        for (const char* text : {"oops", R"({"a":1})", R"(["a"])", "[0,0]", "[7]", "[-1]"}) {
            SCOPED_TRACE(std::string(bag.key) + " = " + text);
            log_.lines.clear();
            store_.SetString(bag.key, text);
            // The same manager meets a new bad text on each pass, so a deal has to read the store
            // and cannot rely on a remembered bag.
            const int32_t first = bag.deal(*data_);
            EXPECT_GE(first, 0);
            EXPECT_LT(first, bag.count);
            EXPECT_EQ(Logged("error", bag.key), 1);
            const auto left = nlohmann::json::parse(store_.GetString(bag.key));
            EXPECT_EQ(left.size(), static_cast<size_t>(bag.count - 1)) << "a full bag, less one";
        }
        store_.SetString(bag.key, "[]");
        log_.lines.clear();
        bag.deal(*data_);
        EXPECT_TRUE(log_.lines.empty()) << "an empty list is a finished cycle, not an error";
    }
}

}  // namespace
}  // namespace brakko::test
