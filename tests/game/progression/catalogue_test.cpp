// The catalogue's lookups and its content check, on the real icon atlas: icon ids past a list
// (or negative) give no sprite except skill -1, which reads as skill 0; bad catalogue files are
// refused naming the file, the record and the field.
#include "engine/content/asset_database.h"
#include "engine/content/type_registry.h"
#include "engine/core/random.h"
#include "engine/scene/world.h"
#include "game/progression/catalogue_checks.h"
#include "game/progression/data_lucky_wheel.h"
#include "game/progression/data_shop.h"
#include "game/progression/data_texture.h"
#include "game/progression/data_texture_skin.h"
#include "game/register_game_types.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace brakko {
namespace {

namespace fs = std::filesystem;

// Checks icon lookups, wheel spins and CheckCatalogue against content loaded from a scratch
// folder. SetUp fills that folder with the real atlas, icon list and skins, and each test writes
// the shop or wheel text it needs before loading it. Problems() is the common path: it writes both
// files, loads the four assets, runs the check and returns the messages. Since assets are loaded
// by path, files must be written before the load, and a test that reuses a path for new text
// replaces the database.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The types are registered before anything loads, as the asset files name theirs in text,
        // such as "DataShopSkin".
        RegisterGameTypes(registry_);
        // A content folder of its own: the real atlas, the real skins, files written per case.
        root_ = testsupport::FreshScratchDir();
        fs::create_directories(root_ / "ui");
        fs::create_directories(root_ / "data");
        // The icon list names sprites in the atlas, so the atlas description and its image are
        // both copied.
        for (const char* f : {"ui/icons.json", "ui/icons.png"}) {
            fs::copy_file(fs::path(BRAKKO_CONTENT_DIR) / f, root_ / f);
        }
        // The skins without their materials, which this folder does not hold.
        nlohmann::json skins = nlohmann::json::parse(
            Read(fs::path(BRAKKO_CONTENT_DIR) / "data/appearance/texture_skin.json"));
        for (const char* field : {"baseMaterial", "bodyOutlineMaterials", "hatOutlineMaterials"}) {
            skins["fields"].erase(field);
        }
        Write("data/skins.json", skins.dump(1));
        Write("data/icons.json", Read(fs::path(BRAKKO_CONTENT_DIR) / "data/icons.json"));
        assets_ = std::make_unique<engine::AssetDatabase>(root_, registry_, world_);
    }

    static std::string Read(const fs::path& p) {
        // A file that cannot be opened reads as an empty string and not as an error here. The
        // stream buffer iterators keep whitespace as it is.
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const std::string& path, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the next load. An existing file is overwritten, but its folder must already exist.
        std::ofstream(root_ / path) << text;
    }

    // The problems of a catalogue made of the real icons and skins and the given files.
    std::vector<std::string> Problems(const std::string& shop, const std::string& wheel) {
        Write("data/shop.json", shop);
        Write("data/wheel.json", wheel);
        CatalogueAssets a;
        a.textures = assets_->Load<DataTexture>("data/icons.json");
        a.skins = assets_->Load<DataTextureSkin>("data/skins.json");
        a.shop = assets_->Load<DataShopSkin>("data/shop.json");
        a.wheel = assets_->Load<DataLuckyWheel>("data/wheel.json");
        // The hat templates are not in this folder, so their number is given by hand. It equals
        // the number of hat icons, with ids 0 to 23, and must grow along with them.
        a.hatTemplates = 24;
        std::vector<std::string> problems;
        CheckCatalogue(a, &problems);
        return problems;
    }

    // The text goes between the brackets as it is, so it may hold no hat, one, or several
    // separated by commas. Shop("") is a valid shop with an empty list.
    static std::string Shop(const std::string& hats) {
        return R"({"type": "DataShopSkin", "fields": {"listDataShopHats": [)" + hats + "]}}";
    }
    static std::string Wheel(int slots) {
        std::string list;
        for (int i = 0; i < slots; ++i) {
            // A comma goes before each prize but the first, since JSON allows none at the end.
            // Wheel(0) would give an empty list.
            list += std::string(i ? "," : "") + R"({"Type": "GOLD", "Amount": 100})";
        }
        return R"({"type": "DataLuckyWheel", "fields": {"ListDataRewrds": [)" + list + "]}}";
    }

    engine::World world_;
    engine::TypeRegistry registry_;
    fs::path root_;
    // Members are destroyed in reverse order, so the database, declared last, goes before the
    // registry and the world it was built on.
    std::unique_ptr<engine::AssetDatabase> assets_;
};

TEST_F(CatalogueTest, IconsPastTheirListAreEmptyAndSkillMinusOneReadsAsSkillZero) {
    const DataTexture* t = assets_->Load<DataTexture>("data/icons.json");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetIconHat(0).name, "hat_egg");
    EXPECT_NE(t->GetIconHat(0).texture, 0u);
    // 39 and 5 are the last skin and the last pet. Pet ids count from 0 while the sprite names
    // count from 1, hence id 5 and pet_6.
    EXPECT_EQ(t->GetIconSkin(39).name, "skin_skin_santa");
    EXPECT_EQ(t->GetIconPet(5).name, "pet_6");
    struct Empty {
        engine::SpriteRef icon;
        const char* what;
    };
    // The first four rows take the first id past each list: 24 hats, 40 skins, 6 pets and 11
    // skills. Skill -2 shows that -1 is an exception of its own and that other negative ids give
    // nothing.
    for (const Empty& e : {Empty{t->GetIconHat(24), "hat 24"}, Empty{t->GetIconSkin(40), "skin 40"},
                           Empty{t->GetIconPet(6), "pet 6"}, Empty{t->GetIconSkill(11), "skill 11"},
                           Empty{t->GetIconHat(-1), "hat -1"}, Empty{t->GetIconSkill(-2), "skill -2"}}) {
        EXPECT_EQ(e.icon.texture, 0u) << e.what;
        EXPECT_TRUE(e.icon.name.empty()) << e.what;
    }
    EXPECT_EQ(t->GetIconSkill(-1).name, "skill_jump_and_eat");
    EXPECT_EQ(t->GetIconSkill(-1).name, t->GetIconSkill(0).name);
    EXPECT_EQ(t->GetIconKey(true).name, "key");
    EXPECT_EQ(t->GetIconKey(false).name, "key_empty");
}

TEST_F(CatalogueTest, TheWheelDealsEverySlotAndNothingElse) {
    Write("data/wheel.json", Wheel(8));
    const DataLuckyWheel* wheel = assets_->Load<DataLuckyWheel>("data/wheel.json");
    ASSERT_NE(wheel, nullptr);
    // The seed makes the spins repeatable. If the slots are evenly likely, 400 spins hit each of
    // the 8 about 50 times, so a slot never seen points to a range error and not to bad luck.
    engine::Random::Seed(4);
    std::set<int32_t> seen;
    for (int i = 0; i < 400; ++i) {
        const int32_t slot = wheel->GetIdLuckyWheel();
        ASSERT_GE(slot, 0);
        ASSERT_LT(slot, 8);
        seen.insert(slot);
    }
    EXPECT_EQ(seen.size(), 8u);
}

TEST_F(CatalogueTest, GoodContentHasNoProblem) {
    // Hat 23 is the last one with an icon, and 12 is 4 + 8, the coin and the video unlock
    // together, so both amounts have to be present and above 0.
    const std::string hat = R"({"idSkin": 23, "typeUnlock": 12, "numberCoinUnlock": 500,
                                "numberVideoUnlock": 3})";
    EXPECT_TRUE(Problems(Shop(hat), Wheel(8)).empty());
}

TEST_F(CatalogueTest, BadContentIsRefusedNamingFileRecordAndField) {
    struct Case {
        std::string shop;
        // The number of wheel slots is 8 in the cases about the shop, which keeps the wheel out of
        // their problems.
        int slots;
        std::string expected;
    };
    // Each case spoils one thing: an id past the 24 icons, a coin price left out, a video count of
    // 0, an unlock bit other than 4 and 8, a repeated id and a short wheel. For the repeat the
    // message names index 1, the second record, and not the first.
    const Case cases[] = {
        {Shop(R"({"idSkin": 30, "typeUnlock": 4, "numberCoinUnlock": 9})"), 8,
         "data/shop.json: listDataShopHats[0].idSkin 30 is past ListIconHats of data/icons.json"},
        {Shop(R"({"idSkin": 1, "typeUnlock": 4})"), 8,
         "data/shop.json: listDataShopHats[0].numberCoinUnlock must be above 0"},
        {Shop(R"({"idSkin": 1, "typeUnlock": 8, "numberVideoUnlock": 0})"), 8,
         "data/shop.json: listDataShopHats[0].numberVideoUnlock must be above 0"},
        {Shop(R"({"idSkin": 1, "typeUnlock": 1})"), 8,
         "data/shop.json: listDataShopHats[0].typeUnlock 1 has bits other than"},
        {Shop(R"({"idSkin": 2}, {"idSkin": 2})"), 8,
         "data/shop.json: listDataShopHats[1].idSkin 2 is listed twice"},
        {Shop(""), 7, "data/wheel.json: ListDataRewrds has 7 prizes; the wheel has 8 slots"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = Problems(c.shop, Wheel(c.slots));
        bool found = false;
        for (const std::string& p : problems) {
            // One problem containing the expected text is enough, so a case may raise further
            // problems without failing.
            found |= p.find(c.expected) != std::string::npos;
        }
        EXPECT_TRUE(found) << c.expected << "\n got " << problems.size() << " problems"
                           << (problems.empty() ? "" : ", first: " + problems.front());
        // Each case reloads its files.
        assets_ = std::make_unique<engine::AssetDatabase>(root_, registry_, world_);
    }
}

TEST_F(CatalogueTest, IconNamesOutsideTheAtlasAndSkinsWithoutLooksAreRefused) {
    std::string icons = Read(root_ / "data/icons.json");
    // The 7 characters are the name with its quotes, which keep the search from stopping at a
    // longer name such as pet_10. If the name were gone, replace would throw std::out_of_range and
    // fail the test.
    icons.replace(icons.find("\"pet_1\""), 7, "\"pet_0\"");
    Write("data/icons.json", icons);
    std::string skins = Read(root_ / "data/skins.json");
    const size_t santa = skins.find("\"SKIN_SANTA\"");
    // The length 12 below covers SKIN_SANTA with both quotes, and the new name is just as long.
    // Only the first mention in the file is changed.
    ASSERT_NE(santa, std::string::npos);
    skins.replace(santa, 12, "\"SKIN_THIEF\"");  // its colour entry now names another skin
    Write("data/skins.json", skins);
    // Both spoiled files go through a single check, which has to carry on after its first problem
    // for the three expectations to hold.
    const std::vector<std::string> problems = Problems(Shop(""), Wheel(8));
    auto has = [&](const std::string& text) {
        for (const std::string& p : problems) {
            if (p.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(has("data/icons.json: ListIconPets[0] 'pet_0' is not in ui/icons.json"));
    EXPECT_TRUE(has("data/skins.json: dict")) << "SKIN_SANTA lost its colour or texture";
    EXPECT_TRUE(has("SKIN_SANTA (39), a skin worn or dealt to bots"));
}

}  // namespace
}  // namespace brakko
