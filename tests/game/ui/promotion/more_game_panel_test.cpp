/*
 * Checks the panel as a whole: which titles it deals to its slots, where its list comes from, and
 * what a tap opens. A list answer ends up in the static MoreGamePanel::data, which later panels
 * share, and HandleData deals it out to listGames. Because that list outlives a panel, tests call
 * ForgetSharedList when the next panel must load its own. Most lists here use the Gif type, whose
 * slots stay empty, so no creative downloads get in the way of the list checks.
 */
#include "tests/game/ui/promotion/promotion_fixture.h"

#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/selectable.h"

#include <algorithm>
#include <set>

namespace brakko::test {
namespace {

// Keeps slot order, so callers can compare how the titles were dealt. Inactive slots and slots
// without a config are skipped, which makes the size of the result the number of titles shown.
std::vector<std::string> ShownPackages(PromotionTest& t, MoreGamePanel& panel) {
    std::vector<std::string> out;
    for (const auto& slot : panel.listGames) {
        if (slot->gameObject().activeSelf() && slot->config) {
            out.push_back(slot->config->PackageName);
        }
    }
    (void)t;
    return out;
}

TEST_F(PromotionTest, InstalledTitlesAreLeftOutAndTheRestDealtAtRandom) {
    std::vector<nlohmann::json> apps;
    // Five titles less the two installed leave three, exactly one per slot. Every deal must
    // therefore show the same set, and the seed can change nothing but the order.
    for (const char* p : {"com.t.one", "com.t.two", "com.t.three", "com.t.four", "com.t.five"}) {
        apps.push_back(App(p, CreativeType::Gif));
    }
    ServeList(apps);
    Install("com.t.two");
    Install("com.t.four");
    MoreGamePanel& panel = MakePanel();
    ASSERT_TRUE(RunUntil([&] { return MoreGamePanel::data != nullptr; }));
    EXPECT_EQ(Hits(kListPath), 1);
    // The cached text must equal the served body byte for byte, which works because List builds
    // the same string both times.
    EXPECT_EQ(engine::PlayerPrefs::GetString(MoreGamePanel::VarnokPromoJsonCacheKey), List(apps));
    EXPECT_EQ(panel.type, TypeMoreGamePanel::EndGame_SceneLevel);

    std::vector<std::string> shown = ShownPackages(*this, panel);
    ASSERT_EQ(shown.size(), 3u);
    std::set<std::string> orders;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        MoreGamePanel::SeedSelection(seed);
        panel.HandleData();
        shown = ShownPackages(*this, panel);
        ASSERT_EQ(shown.size(), 3u);
        // The order is recorded before the sort below, which would otherwise make all the deals
        // look alike.
        std::string order;
        for (const std::string& p : shown) {
            order += p + " ";
        }
        orders.insert(order);
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, (std::vector<std::string>{"com.t.five", "com.t.one", "com.t.three"}));
    }
    EXPECT_GT(orders.size(), 1u) << "the slots always got the same order";

    // A Gif title has its slot, with nothing in it.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(Shown(i));
        EXPECT_FALSE(Slot(i).gAds->activeSelf());
        EXPECT_EQ(Slot(i).nowState(), AppInfoItem::State::None);
    }
    EXPECT_FALSE(panel.objFrame->activeSelf());  // three empty slots make no panel

    // The player installs one from the panel: it is gone at the next reshuffle.
    Install("com.t.one");
    panel.HandleData();
    shown = ShownPackages(*this, panel);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"com.t.five", "com.t.three"}));
    EXPECT_EQ(Hits(kListPath), 1);  // the list stays in memory: no second request
}

TEST_F(PromotionTest, OneTitleFillsOnlyTheFirstSlotAndLaterPanelsShareTheList) {
    ServeList({App("com.t.only", CreativeType::Gif)});
    MoreGamePanel& first = MakePanel();
    ASSERT_TRUE(RunUntil([&] { return MoreGamePanel::data != nullptr; }));
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));
    EXPECT_FALSE(Shown(2));
    EXPECT_EQ(Slot(0).config->PackageName, "com.t.only");
    (void)first;

    MoreGamePanel& second = MakePanel();
    // A single frame without waiting for the server is enough here, because the second panel takes
    // the list already in memory.
    world_->Frame(1.0f / 60.0f);
    EXPECT_TRUE(second.listGames[0]->gameObject().activeSelf());
    EXPECT_EQ(Hits(kListPath), 1);
}

TEST_F(PromotionTest, TheReshuffleRunsOnRealTime) {
    ServeList({App("com.t.a", CreativeType::Gif), App("com.t.b", CreativeType::Gif)});
    MoreGamePanel& panel = MakePanel();
    // Set before the first frame, so the panel starts with the short interval.
    panel.timeToLoadPromo = 1.0f;
    ASSERT_TRUE(RunUntil([&] { return MoreGamePanel::data != nullptr; }));
    // A reshuffle sends every slot back to loading: watch the first slot's config change hands.
    std::set<std::string> seen;
    engine::Time::SetTimeScale(0.0f);  // game time stands still; the panel's timer does not
    // 720 frames of 1/60 s add up to 12 seconds, twelve times the interval, which gives the first
    // slot many chances to receive both titles.
    for (int i = 0; i < 60 * 12; ++i) {
        world_->Frame(1.0f / 60.0f);
        seen.insert(Slot(0).config->PackageName);
    }
    // The time scale is global, so it has to be restored for whatever runs next.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(PromotionTest, OfflineStartsUseTheCachedListThenTheDefault) {
    engine::SetReachabilityOverride(engine::Reachability::NotReachable);
    {
        MoreGamePanel& panel = MakePanel();  // nothing cached, empty default
        RunUntil([] { return false; }, 0.2);
        EXPECT_EQ(MoreGamePanel::data, nullptr);
        EXPECT_FALSE(Shown(0) || Shown(1) || Shown(2));
        EXPECT_FALSE(panel.objFrame->activeSelf());
        world_->Destroy(&panel.gameObject());
    }
    {
        MoreGamePanel& panel = MakePanel();
        // The panel starts on the next frame, so a default assigned between MakePanel and that
        // frame is still picked up.
        panel.PromoteDefault = List({App("com.t.default", CreativeType::Gif)});
        world_->Frame(1.0f / 60.0f);
        ASSERT_TRUE(Shown(0));
        EXPECT_EQ(Slot(0).config->PackageName, "com.t.default");
        world_->Destroy(&panel.gameObject());
    }
    // Drops any list the previous panel left in memory, so the next one has to turn to the cached
    // preference.
    MoreGamePanel::ForgetSharedList();
    engine::PlayerPrefs::SetString(MoreGamePanel::VarnokPromoJsonCacheKey,
                                   List({App("com.t.cached", CreativeType::Gif)}));
    MakePanel();
    world_->Frame(1.0f / 60.0f);
    ASSERT_TRUE(Shown(0));
    EXPECT_EQ(Slot(0).config->PackageName, "com.t.cached");
    EXPECT_EQ(Hits(kListPath), 0);
}

TEST_F(PromotionTest, ATapOpensTheStoreLinkWithTheCampaign) {
    ServeList({App("com.t.video", CreativeType::Video, "")});
    MakePanel();
    ASSERT_TRUE(RunUntil([&] { return Shown(0); }));
    // Raising the event directly leaves layout and hit testing out of the test. The recording
    // opener keeps the link instead of opening it.
    Slot(0).button->onClick.Raise();
    ASSERT_EQ(opener_.opened.size(), 1u);
    // The title's Url already has a query, so the campaign is appended with an ampersand: c is
    // this game's package, af_adset the panel's type and af_ad the creative's type.
    EXPECT_EQ(opener_.opened[0],
              "https://store.example.com/details?id=com.t.video&c=com.casual.zezidera.brakko"
              "&af_adset=EndGame_SceneLevel&af_ad=Video");
}

TEST_F(PromotionTest, RefusedAnswersShowNothingAndKeepTheCachedList) {
    const std::string good = List({App("com.t.a", CreativeType::Gif)});
    std::string deep = "{\"App\":";
    // This is well-formed JSON with 200 arrays inside one another, so its depth is what gets it
    // refused.
    deep += std::string(200, '[') + std::string(200, ']') + "}";
    LoopbackHttpServer::Response stall;
    stall.body = good;
    stall.stallSeconds = 3.0;
    LoopbackHttpServer::Response cut;
    cut.body = good;
    cut.closeAfterBodyBytes = good.size() / 2;
    LoopbackHttpServer::Response huge;
    // The string alone is as long as the limit, and the 11 characters around it push the answer
    // over.
    huge.body = "{\"Name\":\"" + std::string(kMaxPromotionAnswerBytes, 'x') + "\"}";
    LoopbackHttpServer::Response notJson;
    notJson.body = "<html>maintenance</html>";
    LoopbackHttpServer::Response truncated;
    // The JSON library writes keys in sorted order, so the text ends with Platform and its 0.
    // Cutting three characters removes the colon, the 0 and the closing brace. Unlike the
    // connection cut mid-body, this answer arrives complete.
    truncated.body = good.substr(0, good.size() - 3);
    LoopbackHttpServer::Response nested;
    nested.body = deep;
    LoopbackHttpServer::Response error;
    error.status = 500;
    const struct {
        const char* name;
        LoopbackHttpServer::Response response;
    } cases[] = {{"stalls", stall},      {"closes mid-body", cut}, {"huge", huge},
                 {"not JSON", notJson},  {"truncated", truncated}, {"nested", nested},
                 {"server error", error}};
    for (const auto& c : cases) {
        MoreGamePanel::ForgetSharedList();
        // The marker is not a list itself, so data stays null even if the panel turns to the
        // cache, and any overwriting would show.
        engine::PlayerPrefs::SetString(MoreGamePanel::VarnokPromoJsonCacheKey, "earlier answer");
        Route(kListPath, c.response);
        MoreGamePanel& panel = MakePanel();
        // Gives the panel time to send its request, since Settle would return at once with nothing
        // pending.
        RunUntil([] { return false; }, 0.1);
        ASSERT_TRUE(Settle()) << c.name;
        EXPECT_EQ(MoreGamePanel::data, nullptr) << c.name;
        EXPECT_FALSE(Shown(0)) << c.name;
        EXPECT_EQ(engine::PlayerPrefs::GetString(MoreGamePanel::VarnokPromoJsonCacheKey),
                  "earlier answer")
            << c.name;
        world_->Destroy(&panel.gameObject());
        world_->Frame(1.0f / 60.0f);
    }
}

}  // namespace
}  // namespace brakko::test

namespace brakko::test {
namespace {

// Loads the shipped screens rather than the panel's own template, so a slot reference left
// unresolved in either screen's content is caught here.
TEST_F(PromotionTest, TheWinAndLoseScreensCarryThePanel) {
    for (const char* screen : {"ui/win.json", "ui/lose.json"}) {
        engine::Template* t = assets_->LoadTemplate(screen);
        ASSERT_NE(t, nullptr) << screen;
        engine::GameObject* o = assets_->Instantiate(*t);
        MoreGamePanel* panel = o->GetComponentInChildren<MoreGamePanel>(true);
        ASSERT_NE(panel, nullptr) << screen;
        ASSERT_EQ(panel->listGames.size(), 3u) << screen;
        for (const auto& slot : panel->listGames) {
            ASSERT_NE(slot.Get(), nullptr) << screen;
            EXPECT_NE(slot->Icon.Get(), nullptr);
            EXPECT_NE(slot->Name.Get(), nullptr);
            EXPECT_NE(slot->button.Get(), nullptr);
        }
        world_->Destroy(o);
    }
}

}  // namespace
}  // namespace brakko::test
