/*
 * Drives promotion slots through real HTTP traffic against the loopback server, from the list
 * answer through the creative's download to the cache. A test sets its routes and list first, then
 * makes the panel, runs frames, and lets pending requests settle before it looks for files that
 * should or should not exist. The outcome is read from several sides: the slot's state and
 * objects, the files below AppPromotion, the stored version preference and the server's hit
 * counts.
 */
#include "tests/game/ui/promotion/promotion_fixture.h"

#include "engine/prefs/player_prefs.h"

#include <filesystem>

namespace brakko::test {
namespace {

namespace fs = std::filesystem;

TEST_F(PromotionTest, APictureIsShownCachedAndFetchedAgainWhenItsVersionChanges) {
    Route("/a.png", Png(48), "image/png");
    ServeList({App("com.t.pic", CreativeType::Image, Url("/a.png"), 1, 42)});
    MakePanel();
    ASSERT_TRUE(RunUntil([&] { return Slot(0).nowState() == AppInfoItem::State::Playing; }));
    AppInfoItem& slot = Slot(0);
    EXPECT_TRUE(slot.gAds->activeSelf());
    EXPECT_TRUE(slot.Icon->gameObject().activeSelf());
    EXPECT_TRUE(slot.Name->gameObject().activeSelf());
    // One more frame runs before objFrame is checked, so the panel gets an update after its slot
    // has reached Playing.
    world_->Frame(1.0f / 60.0f);
    EXPECT_TRUE(panel_->objFrame->activeSelf());
    EXPECT_EQ(slot.Name->text, "Name of com.t.pic");
    EXPECT_EQ(slot.Des->text, "About com.t.pic");
    const engine::Texture* picture = engine::Texture::FindById(slot.Icon->texture);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 48);
    ASSERT_TRUE(Settle());
    // The cache name is the package followed directly by the Id: com.t.pic and 42 give
    // com.t.pic42, with no extension.
    const std::string file = Path("AppPromotion/Image/com.t.pic42");
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("VarnokPromoVersion_com.t.pic"), 1);
    EXPECT_EQ(Hits("/a.png"), 1);

    // Loaded again: from the file.
    PromotionConfig config = *slot.config;
    // config is a copy, so raising its Version below does not alter the object the slot itself
    // holds.
    slot.LoadInfo(config, TypeMoreGamePanel::EndGame_SceneLevel);
    ASSERT_TRUE(RunUntil([&] { return slot.nowState() == AppInfoItem::State::Playing; }));
    EXPECT_EQ(Hits("/a.png"), 1);

    // A new version of the creative: fetched again, the new version kept.
    config.Version = 2;
    // The new picture has the same address but is 32 pixels wide instead of 48, so the width
    // checked at the end tells which version is on screen. Routing again does not reset Hits,
    // hence the expected total of 2.
    Route("/a.png", Png(32), "image/png");
    slot.LoadInfo(config, TypeMoreGamePanel::EndGame_SceneLevel);
    ASSERT_TRUE(RunUntil([&] { return slot.nowState() == AppInfoItem::State::Playing; }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Hits("/a.png"), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("VarnokPromoVersion_com.t.pic"), 2);
    EXPECT_EQ(engine::Texture::FindById(slot.Icon->texture)->width(), 32);
}

TEST_F(PromotionTest, AVideoPlaysFromTheStreamAndThenFromItsCacheFile) {
    Route("/v.mp4", Video(), "video/mp4");
    ServeList({App("com.t.vid", CreativeType::Video, Url("/v.mp4"), 3)});
    MakePanel();
    ASSERT_TRUE(RunUntil([&] { return Slot(0).nowState() == AppInfoItem::State::Playing; }));
    AppInfoItem& slot = Slot(0);
    engine::VideoPlayer* player = slot.videoPlayer.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(slot.Icon->texture, player->textureId());
    EXPECT_TRUE(slot.gAds->activeSelf());
    // Playing is reached from the stream, possibly before the cache is filled, so the test waits
    // separately for both the finished file and its version number.
    ASSERT_TRUE(RunUntil([&] {
        return fs::exists(Path("AppPromotion/Video/com.t.vid.mp4")) &&
               engine::PlayerPrefs::GetInt("VarnokPromoVersion_com.t.vid") == 3;
    }));
    ASSERT_TRUE(RunUntil([&] { return player->framesShown() > 5; }));
    EXPECT_FALSE(fs::exists(Path("AppPromotion/Video/com.t.vid.mp4.part")));

    // The number of requests made while streaming is not fixed by the test. It is remembered here
    // and must simply not grow when the slot loads from the file.
    const int streamed = Hits("/v.mp4");
    slot.LoadInfo(*slot.config, TypeMoreGamePanel::EndGame_SceneLevel);
    EXPECT_FALSE(player->isPrepared());  // a reshuffle stops the old video
    ASSERT_TRUE(RunUntil([&] { return slot.nowState() == AppInfoItem::State::Playing; }));
    EXPECT_EQ(player->url.rfind("file:///", 0), 0u) << player->url;
    EXPECT_EQ(Hits("/v.mp4"), streamed);
}

TEST_F(PromotionTest, NamesThatLeaveTheCacheAndForeignCreativesShowTextOnly) {
    Route("/a.png", Png(), "image/png");
    // The first six packages cannot serve as cache file names, which accounts for the six log
    // lines expected at the end. The last two have acceptable names but creatives that are not web
    // addresses.
    const std::vector<nlohmann::json> apps = {
        App("../../escape", CreativeType::Image, Url("/a.png")),
        App("com/evil", CreativeType::Image, Url("/a.png")),
        App("com\\evil", CreativeType::Video, Url("/a.png")),
        App(".hidden", CreativeType::Image, Url("/a.png")),
        App("ctl\x01name", CreativeType::Image, Url("/a.png")),
        App(std::string(101, 'a'), CreativeType::Video, Url("/a.png")),
        App("com.t.file", CreativeType::Image, "file:///etc/passwd"),
        App("com.t.script", CreativeType::Video, "javascript:alert(1)"),
    };
    for (const auto& app : apps) {
        MoreGamePanel::ForgetSharedList();
        ServeList({app});
        MoreGamePanel& panel = MakePanel();
        ASSERT_TRUE(RunUntil([&] { return Shown(0); })) << app.dump();
        ASSERT_TRUE(Settle());
        AppInfoItem& slot = Slot(0);
        EXPECT_EQ(slot.nowState(), AppInfoItem::State::Playing) << app.dump();
        EXPECT_TRUE(slot.gAds->activeSelf());
        EXPECT_TRUE(slot.Name->gameObject().activeSelf());
        EXPECT_FALSE(slot.Icon->gameObject().activeSelf()) << app.dump();
        EXPECT_FALSE(slot.videoPlayer->isPrepared());
        world_->Destroy(&panel.gameObject());
        world_->Frame(1.0f / 60.0f);
    }
    // The server counts a request even when it answers 404, so zero means that none was sent.
    EXPECT_EQ(Hits("/a.png"), 0);
    // Nothing was written but the preference file: no cache folder, nothing outside it.
    for (const auto& entry : fs::recursive_directory_iterator(Dir())) {
        // The recursive walk yields folders as well as files, so a stray empty cache folder would
        // fail the check too.
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name.rfind("prefs.db", 0) == 0 || name == "analytics.log" ||
                    name == "crash.log")
            << entry.path();
    }
    EXPECT_EQ(Logged("its package name cannot name a cache file"), 6);
}

TEST_F(PromotionTest, MediaThatDoesNotDecodeIsNotKept) {
    Route("/a.png", "<html>not a picture</html>", "image/png");
    const std::string video = Video();
    ServeList({App("com.t.pic", CreativeType::Image, Url("/a.png")),
               App("com.t.vid", CreativeType::Video, Url("/v.mp4"))});
    // The stream plays, but the download that should fill the cache is not a video.
    LoopbackHttpServer::Response stream;
    stream.body = video;
    stream.contentType = "video/mp4";
    LoopbackHttpServer::Response garbage;
    garbage.body = "garbage bytes, not a video";
    // The first request for the video gets the playable bytes and later ones the garbage, so the
    // slot can play while its cache download is refused.
    RouteThen("/v.mp4", stream, garbage);
    MakePanel();
    ASSERT_TRUE(RunUntil([&] {
        // Titles are dealt to the slots at random, so the video is found by its type. config is
        // tested first because it is null until a title has been dealt.
        for (size_t i = 0; i < 2; ++i) {
            if (Slot(i).config && Slot(i).config->Type == CreativeType::Video &&
                Slot(i).nowState() == AppInfoItem::State::Playing) {
                return true;
            }
        }
        return false;
    }));
    ASSERT_TRUE(Settle());
    // The predicate never holds, so this just runs frames for 0.2 seconds. A request started after
    // the first Settle is then caught by the second.
    RunUntil([] { return false; }, 0.2);
    ASSERT_TRUE(Settle());
    for (size_t i = 0; i < 2; ++i) {
        if (Slot(i).config->Type == CreativeType::Image) {
            EXPECT_EQ(Slot(i).nowState(), AppInfoItem::State::None);  // may be tried again
            EXPECT_FALSE(Slot(i).gAds->activeSelf());
        }
    }
    EXPECT_FALSE(fs::exists(Path("AppPromotion/Image/com.t.pic5")));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("VarnokPromoVersion_com.t.pic"));
    EXPECT_FALSE(fs::exists(Path("AppPromotion/Video/com.t.vid.mp4")));
    EXPECT_FALSE(fs::exists(Path("AppPromotion/Video/com.t.vid.mp4.part")));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("VarnokPromoVersion_com.t.vid"));
}

TEST_F(PromotionTest, AnOversizeOrStalledCreativeIsAbandoned) {
    LoopbackHttpServer::Response big;
    big.body = Png(400) + std::string(300 * 1024, '\0');  // past the test's 256 KB cap
    big.contentType = "image/png";
    LoopbackHttpServer::Response slow;
    slow.body = Png();
    slow.contentType = "image/png";
    // Three seconds is well past the one-second download timeout set by the fixture.
    slow.stallSeconds = 3.0;
    Route("/big.png", big);
    Route("/slow.png", slow);
    ServeList({App("com.t.big", CreativeType::Image, Url("/big.png")),
               App("com.t.slow", CreativeType::Image, Url("/slow.png"))});
    MakePanel();
    // Settle returns at once while nothing is pending, so the panel first gets a moment to start
    // and send its list request.
    RunUntil([] { return false; }, 0.1);
    ASSERT_TRUE(Settle());
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Slot(i).nowState(), AppInfoItem::State::None);
        EXPECT_FALSE(Slot(i).gAds->activeSelf());
    }
    EXPECT_FALSE(fs::exists(Path("AppPromotion/Image")));
    EXPECT_EQ(Logged("File load error."), 2);
}

}  // namespace
}  // namespace brakko::test
