// PromotionTest: the services world with a loopback web server standing in for the
// cross-promotion service and the creatives' host, the more-games panel made from its content
// template, installed titles as desktop entries in the test's scratch folder, and links recorded
// instead of opened. The network is pinned reachable unless a test says otherwise.
#pragma once

#include "engine/content/asset_database.h"
#include "engine/content/type_registry.h"
#include "engine/media/video_player.h"
#include "engine/platform/installed_apps.h"
#include "engine/platform/url_opener.h"
#include "engine/render/texture.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "game/register_game_types.h"
#include "game/ui/promotion/app_info_item.h"
#include "game/ui/promotion/more_game_panel.h"
#include "tests/game/services/services_fixture.h"
#include "tests/support/loopback_http_server.h"
#include "tools/promo_sample/video_sample.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace brakko::test {

using test_support::LoopbackHttpServer;

// Serve looks up the path together with its query as one string, so this must match the panel's
// request exactly, including the order of the parameters.
inline constexpr const char* kListPath =
    "/api/cross_promotion?PackageName=com.casual.zezidera.brakko&Platform=0";

class PromotionTest : public ServicesTest {
protected:
    // The order matters: the server must listen before its address can go into the settings, the
    // world is built from those settings, and the asset database takes the filled registry and the
    // world.
    void SetUp() override {
        ServicesTest::SetUp();
        MoreGamePanel::ForgetSharedList();
        // A fixed seed makes the random deal repeat from run to run.
        MoreGamePanel::SeedSelection(7);
        apps_ = std::make_unique<engine::DesktopEntryApps>(std::vector<std::string>{Path("xdg")});
        engine::SetInstalledApps(apps_.get());
        engine::SetUrlOpener(&opener_);
        server_ = std::make_unique<LoopbackHttpServer>(
            [this](const std::string& path) { return Serve(path); }, 1000, 60.0);
        ASSERT_TRUE(server_->listening());
        engine::ServiceSettings s = Settings(1.0f, 1.0f);
        s.crossPromotion.baseUrl = server_->Url("");
        // The limits are small so that tests can pass them quickly: a stall of 3 seconds outlasts
        // both timeouts, and 300 KB of padding exceeds the 256 KB cap.
        s.crossPromotion.requestTimeoutSeconds = 1.0f;
        s.crossPromotion.downloadTimeoutSeconds = 1.0f;
        s.crossPromotion.maxMediaBytes = 256 * 1024;
        MakeWorld(s);
        RegisterGameTypes(registry_);
        assets_ = std::make_unique<engine::AssetDatabase>(BRAKKO_CONTENT_DIR, registry_, *world_);
        world_->SetActiveScene(world_->CreateScene("main"));
    }

    void TearDown() override {
        // Takes things down against the order of SetUp: the assets go before the world they refer
        // to, and the world before the server it sends requests to. The global opener and
        // installed-apps pointers are cleared because they point at members of this fixture.
        assets_.reset();
        DestroyWorld();
        server_.reset();
        engine::SetUrlOpener(nullptr);
        engine::SetInstalledApps(nullptr);
        MoreGamePanel::ForgetSharedList();
        ServicesTest::TearDown();
    }

    // What the server answers at `path` (with its query); 404 for anything else.
    void Route(const std::string& path, LoopbackHttpServer::Response response) {
        std::lock_guard lock(mutex_);
        routes_[path] = {std::move(response)};
        // Remembers how many requests came before this route, so Serve starts again at the first
        // answer while Hits keeps its running total.
        hitsAtRoute_[path] = hits_[path];
    }
    // The first answer for the next request to `path`, the second for every later one.
    void RouteThen(const std::string& path, LoopbackHttpServer::Response first,
                   LoopbackHttpServer::Response later) {
        std::lock_guard lock(mutex_);
        routes_[path] = {std::move(first), std::move(later)};
        hitsAtRoute_[path] = hits_[path];
    }
    // Takes no lock of its own, because the overload it calls locks mutex_, which is not
    // recursive.
    void Route(const std::string& path, const std::string& body, const char* type) {
        LoopbackHttpServer::Response r;
        r.body = body;
        r.contentType = type;
        Route(path, r);
    }
    // Counts the requests since the test began, including those answered with 404, and is not
    // reset by Route. The lookup may insert a zero entry, so even this read needs the lock.
    int Hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        return hits_[path];
    }
    std::string Url(const std::string& path) const { return server_->Url(path); }

    // The defaults show up in the checks: Id 5 is part of an image's cache name, as in com.t.pic5,
    // and Version 1 is the number stored once a creative is kept.
    static nlohmann::json App(const std::string& package, CreativeType type,
                              const std::string& creative = "", int version = 1, int id = 5) {
        return {{"Version", version},
                {"Id", id},
                {"PackageName", package},
                {"Name", "Name of " + package},
                {"Description", "About " + package},
                {"Icon", ""},
                {"Bonus", ""},
                {"Platform", 0},
                {"Url", "https://store.example.com/details?id=" + package},
                {"Creative", creative},
                {"Type", static_cast<int>(type)}};
    }
    static std::string List(const std::vector<nlohmann::json>& apps) {
        return nlohmann::json{
            {"PackageName", "com.casual.zezidera.brakko"}, {"Platform", 0}, {"App", apps}}
            .dump();
    }
    void ServeList(const std::vector<nlohmann::json>& apps) {
        Route(kListPath, List(apps), "application/json");
    }

    // The package is carried by the file's name. The content is a bare section header.
    void Install(const std::string& package) {
        WriteFile(Path("xdg/applications/" + package + ".desktop"), "[Desktop Entry]\n");
    }

    std::string Png(int size = 48) {
        const uint8_t rgb[3] = {40, 120, 220};
        const auto png = promo_sample::SamplePng(size, rgb);
        return std::string(png.begin(), png.end());
    }
    std::string Video() {
        const std::string path = Path("sample.mp4");
        std::string error;
        // EXPECT is used because ASSERT returns without a value and so compiles only in void
        // functions. The sample is written to the scratch folder and read back in binary mode,
        // which leaves sample.mp4 there.
        EXPECT_TRUE(promo_sample::WriteSampleVideo(path, 64, 36, 20, 20, error)) << error;
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The panel from its template, started on the next frame.
    MoreGamePanel& MakePanel() {
        engine::Template* t = assets_->LoadTemplate("ui/more_game_panel.json");
        EXPECT_NE(t, nullptr);
        engine::GameObject* o = assets_->Instantiate(*t);
        // panel_ follows the newest panel, so Slot and Shown stop looking at an earlier one even
        // if it is still alive.
        panel_ = o->GetComponent<MoreGamePanel>();
        EXPECT_NE(panel_, nullptr);
        EXPECT_EQ(panel_->listGames.size(), 3u);
        return *panel_;
    }
    AppInfoItem& Slot(size_t i) { return *panel_->listGames.at(i).Get(); }
    bool Shown(size_t i) { return Slot(i).gameObject().activeSelf(); }

    // Frames of 1/60 s with a moment of real time each for the workers, until `done`.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10.0) {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before the deadline and before the first frame, so one that
        // already holds costs no frame, and one met by the last frame still counts. The deadline
        // is real time, independent of the 1/60 s each frame reports.
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            world_->Frame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Until no web request is left in flight.
    bool Settle() {
        // Also true when nothing has been sent yet, so callers first run frames until the expected
        // request has had a chance to start.
        return RunUntil([this] { return services_->web().pending() == 0; });
    }

    std::unique_ptr<engine::DesktopEntryApps> apps_;
    engine::RecordingUrlOpener opener_;
    std::unique_ptr<LoopbackHttpServer> server_;
    engine::TypeRegistry registry_;
    std::unique_ptr<engine::AssetDatabase> assets_;
    // Not owned: the world destroys the panel, and after that the pointer must not be used until
    // MakePanel has set it again.
    MoreGamePanel* panel_ = nullptr;

private:
    LoopbackHttpServer::Response Serve(const std::string& path) {
        std::lock_guard lock(mutex_);
        // n is the number of earlier requests since the route was set. With 2 hits at routing
        // time, the next request gives 2 - 2 = 0 and the one after it 1.
        const int n = hits_[path]++ - hitsAtRoute_[path];
        const auto it = routes_.find(path);
        if (it == routes_.end()) {
            LoopbackHttpServer::Response missing;
            missing.status = 404;
            return missing;
        }
        // The index stops at the last answer: with two answers, n = 0 picks the first, and n = 1
        // or n = 5 picks the second. Route and RouteThen never store an empty list, so size() - 1
        // cannot wrap around.
        return it->second[std::min(static_cast<size_t>(n), it->second.size() - 1)];
    }

    std::mutex mutex_;
    std::map<std::string, std::vector<LoopbackHttpServer::Response>> routes_;
    std::map<std::string, int> hits_;
    std::map<std::string, int> hitsAtRoute_;
};

}  // namespace brakko::test
