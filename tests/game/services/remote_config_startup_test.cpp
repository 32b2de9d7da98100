/*
 * Starts GameService in a World over the real service backends and checks what VarnokRemoteConfig
 * returns afterwards: values from a file or a loopback server, values kept through a failed fetch,
 * or the caller's defaults. StartBackend runs frames until the fetch is reported as finished, and
 * the tests then compare reads with the document. That flag is set after success, throttling and
 * failure alike, so the captured log is what tells them apart. Values from an earlier run live in
 * the preference store, where a test writes them before start-up.
 */
#include "game/services/analytics.h"
#include "game/services/game_service.h"
#include "game/services/varnok_remote_config.h"

#include "engine/services/service_settings.h"
#include "tests/game/services/services_fixture.h"
#include "tests/support/loopback_http_server.h"

#include <chrono>
#include <thread>

namespace brakko::test {
namespace {

using test_support::LoopbackHttpServer;

// One value for each kind of read: text that is no number, a real boolean, and a number written as
// a string.
constexpr const char* kDocument = R"({"config_show_item_powerup": "abc",
                                      "config_show_inter_ads": false,
                                      "min_value_revenue": "2.5"})";

class StartupTest : public ServicesTest {
protected:
    // The start-up object of the main scene; true once the first fetch has finished.
    bool StartBackend(const engine::ServiceSettings& settings) {
        MakeWorld(settings);
        // The fixture's SetUp leaves this true, so it is cleared here to show that start-up itself
        // sets it.
        GameService::BackendInitialized = false;
        world_->CreateObject("GameService")->AddComponent<GameService>();
        // Gives up after 600 frames, ten seconds of game time. The 5 ms sleeps add up to at least
        // 3 seconds of real time, which a network fetch needs and which must stay above the 2
        // second fetch timeout used in the failure test.
        for (int i = 0; i < 600 && !GameService::IsLoadRemoteConfigSucces; ++i) {
            world_->Frame(1.0f / 60.0f);
            if (!GameService::IsLoadRemoteConfigSucces) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        return GameService::IsLoadRemoteConfigSucces;
    }

    void ExpectFetchedValues() {
        EXPECT_TRUE(GameService::BackendInitialized);
        EXPECT_TRUE(VarnokRemoteConfig::InitSuccess());
        EXPECT_EQ(Logged("RemoteConfig configured and ready!"), 1);
        EXPECT_EQ(Logged("Fetch completed successfully!"), 1);
        EXPECT_EQ(Logged("Remote data loaded and ready (last fetch time "), 1);
        // The default passed in is the opposite of the fetched value, so a read that fell back to
        // it would show. The float read below does the same with 1.0 against 2.5.
        EXPECT_FALSE(VarnokRemoteConfig::GetBoolConfig("config_show_inter_ads", true));
        // The key is present, but "abc" does not parse as a number, so the read gives the default
        // 3.
        EXPECT_EQ(VarnokRemoteConfig::GetIntConfig("config_show_item_powerup", 3), 3) << "abc";
        EXPECT_FLOAT_EQ(VarnokRemoteConfig::GetFloatConfig("min_value_revenue", 1.0f), 2.5f);
        // Absent from the document: the default, though the fetch succeeded.
        EXPECT_EQ(VarnokRemoteConfig::GetIntConfig("config_show_rate_game", 1000), 1000);
        EXPECT_TRUE(VarnokRemoteConfig::GetBoolConfig("config_level_showRole", true));
    }

    // The reads for a run without fetched values. The two boolean keys take opposite defaults, so
    // a fixed answer of true or false could not pass both.
    void ExpectDefaults() {
        EXPECT_TRUE(VarnokRemoteConfig::GetBoolConfig("config_show_inter_ads", true));
        EXPECT_FALSE(VarnokRemoteConfig::GetBoolConfig("config_check_internet", false));
        EXPECT_EQ(VarnokRemoteConfig::GetIntConfig("config_show_item_powerup", 3), 3);
    }
};

TEST_F(StartupTest, FetchFromAFileInTheDataFolder) {
    WriteFile(Path("remote.json"), kDocument);
    engine::ServiceSettings s = Settings(1, 1);
    s.remoteConfig.url = "file://" + Path("remote.json");
    ASSERT_TRUE(StartBackend(s));
    ExpectFetchedValues();
    // Reads the user properties back from the analytics log on disk as name=value, in the order
    // written. A line that does not parse becomes a discarded value, for which contains is false,
    // so it is skipped without throwing.
    const std::vector<std::string> names = [&] {
        std::vector<std::string> props;
        std::ifstream in(dir_ / "analytics.log");
        for (std::string line; std::getline(in, line);) {
            const auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.contains("user_property")) {
                props.push_back(j["user_property"].get<std::string>() + "=" +
                                j["value"].get<std::string>());
            }
        }
        return props;
    }();
    ASSERT_EQ(names.size(), 2u);
    // rfind from position 0 tests for a prefix. The value is left open because it changes from run
    // to run.
    EXPECT_EQ(names[0].rfind("last_login=", 0), 0u);
    EXPECT_EQ(names[1], "app_version=20006");
}

TEST_F(StartupTest, ASecondFetchInsideTheCacheTimeIsReportedAsThrottledNotAsASuccess) {
    WriteFile(Path("remote.json"), kDocument);
    engine::ServiceSettings s = Settings(1, 1);
    s.remoteConfig.url = "file://" + Path("remote.json");
    ASSERT_TRUE(StartBackend(s));
    ASSERT_EQ(Logged("Fetch completed successfully!"), 1);
    // The flag is still true from the first fetch. Without this reset the loop would end before
    // its first frame and the assertion after it would prove nothing.
    GameService::IsLoadRemoteConfigSucces = false;
    VarnokRemoteConfig::FetchData();
    for (int i = 0; i < 10 && !GameService::IsLoadRemoteConfigSucces; ++i) {
        world_->Frame(1.0f / 60.0f);
    }
    ASSERT_TRUE(GameService::IsLoadRemoteConfigSucces);
    EXPECT_EQ(Logged("Fetch throttled until "), 1);
    EXPECT_EQ(Logged("Fetch completed successfully!"), 1) << "the throttled fetch is no success";
    EXPECT_FALSE(VarnokRemoteConfig::GetBoolConfig("config_show_inter_ads", true))
        << "the values fetched before stay in force";
}

TEST_F(StartupTest, FetchFromALoopbackHttpServer) {
    LoopbackHttpServer server(
        [](const std::string&) {
            // The handler ignores the request and gives the same document for any path.
            return LoopbackHttpServer::Response{200, kDocument};
        },
        1);
    ASSERT_TRUE(server.listening());
    engine::ServiceSettings s = Settings(1, 1);
    s.remoteConfig.url = server.Url("/remote_config");
    ASSERT_TRUE(StartBackend(s));
    ExpectFetchedValues();
    // Start-up asks once; a second fetch or a retry would raise this count.
    EXPECT_EQ(server.requestsServed(), 1);
}

TEST_F(StartupTest, BadDocumentsAndUnreachableServersKeepTheValuesInForce) {
    // The text stops in the middle of false, so the file is found and read but cannot be parsed.
    // The other address fails earlier, at the connection.
    WriteFile(Path("broken.json"), "{\"config_show_inter_ads\": fal");
    const std::string unreachable =
        "http://127.0.0.1:" + std::to_string(test_support::ClosedLoopbackPort()) + "/remote";
    for (const std::string& url : {"file://" + Path("broken.json"), unreachable}) {
        SCOPED_TRACE(url);
        log_.lines.clear();
        // A value activated in an earlier run, and progress, both kept through the failure.
        ASSERT_EQ(store_.SetString("CONFIG_CACHED", R"({"config_show_rate_game": 12})"),
                  engine::PrefStatus::Ok);
        ASSERT_EQ(store_.DeleteKey("CONFIG_FETCHED"), engine::PrefStatus::Ok);
        ASSERT_EQ(store_.SetInt("Gold", 77), engine::PrefStatus::Ok);
        engine::ServiceSettings s = Settings(1, 1);
        s.remoteConfig.url = url;
        // Keeps a slow failure inside the roughly 3 seconds of real time that StartBackend waits.
        s.remoteConfig.fetchTimeoutSeconds = 2.0f;
        ASSERT_TRUE(StartBackend(s));
        EXPECT_EQ(Logged("Fetch encountered an error."), 1);
        EXPECT_EQ(Logged("failed: "), 1) << "the cause, once";
        // The cached document has none of the three keys read here, so they give their defaults.
        // The key it does have reads as 12 below, not as the default 1000.
        ExpectDefaults();
        EXPECT_EQ(VarnokRemoteConfig::GetIntConfig("config_show_rate_game", 1000), 12);
        EXPECT_EQ(store_.GetInt("Gold", 0), 77);
        // The failed fetch must not overwrite or clear the cached text, or the next run would lose
        // it.
        EXPECT_EQ(store_.GetString("CONFIG_CACHED"), R"({"config_show_rate_game": 12})");
    }
}

TEST_F(StartupTest, MissingOrBrokenSettingsStartTheGameOnDefaults) {
    const std::string content = Path("content");
    for (const char* file : {"", "{ \"ads\": [1, 2"}) {
        SCOPED_TRACE(file);
        log_.lines.clear();
        // Clears what the pass before left, so that the case without a settings file really finds
        // none.
        std::filesystem::remove_all(content);
        if (*file != '\0') {
            WriteFile(content + "/config/services.json", file);
        } else {
            std::filesystem::create_directories(content);
        }
        ASSERT_EQ(store_.SetInt("Gold", 77), engine::PrefStatus::Ok);
        // Must come after the log is cleared, because loading the settings is what logs the one
        // message counted next.
        const engine::ServiceSettings s = engine::LoadServiceSettings(content, Dir());
        EXPECT_EQ(Logged("services.json"), 1) << "the cause, once";
        ASSERT_TRUE(StartBackend(s));
        ExpectDefaults();
        AdManager& ads = StartAds();
        RunSeconds(1.0f);
        // With no ad settings to work from, the request must come back with a status and not fail.
        EXPECT_EQ(ads.ShowAdsReward([](int32_t) {}, "video_reward_revive", true),
                  RewardAdStatus::NoVideoNoInterstitialReward);
        EXPECT_EQ(store_.GetInt("Gold", 0), 77);
    }
}

TEST_F(StartupTest, BackendUnavailableLeavesAnalyticsOffAndEveryReadAtItsDefault) {
    engine::ServiceSettings s = Settings(1, 1);
    s.backend.dependencyStatus = engine::DependencyStatus::UnavailableMissing;
    // StartBackend is not used, as no fetch is expected to finish. The test runs half a second of
    // frames and then looks at the state.
    MakeWorld(s);
    GameService::BackendInitialized = false;
    GameService* service = world_->CreateObject("GameService")->AddComponent<GameService>();
    RunSeconds(0.5f);
    EXPECT_EQ(service->backendReady, VerifyBackend::Error);
    EXPECT_FALSE(GameService::BackendInitialized);
    EXPECT_FALSE(VarnokRemoteConfig::InitSuccess());
    EXPECT_EQ(Logged("Could not resolve all backend dependencies: unavailable_missing"), 1);
    ExpectDefaults();
    // Logging while the backend is off must be harmless and write nothing. EventNames leaves out
    // session starts, so the check covers game events only.
    Analytics::LogTapToPlay();
    EXPECT_TRUE(EventNames().empty());
}

}  // namespace
}  // namespace brakko::test
