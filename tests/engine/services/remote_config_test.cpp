#include "engine/services/remote_config.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/pref_write_behind.h"

#include "tests/engine/services/services_test_support.h"
#include "tests/support/loopback_http_server.h"

#include <chrono>
#include <optional>
#include <thread>

namespace {

using engine::FetchResult;
using engine::FetchStatus;
using engine::RemoteConfigService;
using engine::RemoteValue;
using test_support::LoopbackHttpServer;

const char* const kDoc =
    R"({"config_show_item_powerup": 5, "config_check_internet": true, "min_value_revenue": "0.5",
        "config_show_rate_game": "12", "only_remote": "hello"})";

std::vector<std::pair<std::string, RemoteValue>> GameDefaults() {
    return {{"config_show_item_powerup", int64_t{3}},
            {"config_check_internet", false},
            {"config_show_inter_ads", true},
            {"min_value_revenue", 1.0},
            {"config_show_rate_game", int64_t{1000}}};
}

// The data folder is the scratch folder; the content root is its "content" child.
class RemoteConfigTest : public services_test::ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        std::filesystem::create_directories(dir_ / "content/config");
        settings_.contentRoot = Path("content");
        settings_.dataFolder = Dir();
        settings_.remoteConfig.fetchTimeoutSeconds = 5.0f;
        ASSERT_EQ(store_.Open(Path("prefs.db")), engine::PrefStatus::Ok);
    }

    std::unique_ptr<RemoteConfigService> Make(const std::string& url) {
        settings_.remoteConfig.url = url;
        auto service = std::make_unique<RemoteConfigService>(&store_, settings_);
        service->SetDefaults(GameDefaults());
        return service;
    }

    // Ticks like the main loop until the callback ran (5 s at most).
    static std::optional<FetchResult> FetchNow(RemoteConfigService& service, double expiration) {
        std::optional<FetchResult> got;
        service.Fetch(expiration, [&](const FetchResult& r) { got = r; });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!got && std::chrono::steady_clock::now() < deadline) {
            service.Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return got;
    }

    static void ExpectFetchedValues(const RemoteConfigService& rc) {
        EXPECT_EQ(rc.GetInt("config_show_item_powerup", 3), 5);
        EXPECT_TRUE(rc.GetBool("config_check_internet", false));
        EXPECT_DOUBLE_EQ(rc.GetFloat("min_value_revenue", 1.0), 0.5);
        EXPECT_EQ(rc.GetInt("config_show_rate_game", 1000), 12);
        EXPECT_EQ(rc.GetString("only_remote", ""), "hello");
        EXPECT_TRUE(rc.GetBool("config_show_inter_ads", false)) << "absent: its default";
        EXPECT_FALSE(rc.HasKey("never_heard_of"));
        EXPECT_EQ(rc.GetInt("never_heard_of", 77), 77);
    }

    static void ExpectDefaults(const RemoteConfigService& rc) {
        EXPECT_EQ(rc.GetInt("config_show_item_powerup", -1), 3);
        EXPECT_FALSE(rc.GetBool("config_check_internet", true));
        EXPECT_TRUE(rc.GetBool("config_show_inter_ads", false));
        EXPECT_DOUBLE_EQ(rc.GetFloat("min_value_revenue", -1.0), 1.0);
    }

    engine::ServiceSettings settings_;
    engine::PrefStore store_;
};

TEST_F(RemoteConfigTest, FetchesOverHttpAndActivatesOnRequest) {
    std::vector<std::string> paths;
    LoopbackHttpServer server(
        [&](const std::string& path) {
            paths.push_back(path);
            return LoopbackHttpServer::Response{200, kDoc};
        },
        1);
    ASSERT_TRUE(server.listening());
    auto rc = Make(server.Url("/config/brakko.json"));
    const auto result = FetchNow(*rc, 0.0);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, FetchStatus::Success);
    EXPECT_GT(result->fetchTimeUnix, 0);
    EXPECT_EQ(paths, std::vector<std::string>{"/config/brakko.json"});
    ExpectDefaults(*rc);  // fetched, not yet in force
    EXPECT_TRUE(rc->Activate());
    EXPECT_FALSE(rc->Activate()) << "nothing new the second time";
    ExpectFetchedValues(*rc);
}

TEST_F(RemoteConfigTest, FetchesFromFileUrlsInsideTheContentOrDataFolderOnly) {
    services_test::WriteText(Path("content/config/remote.json"), kDoc);
    services_test::WriteText(Path("data_remote.json"), kDoc);
    services_test::WriteText(Path("../outside_remote.json"), kDoc);
    const std::string outside = std::filesystem::weakly_canonical(Path("../outside_remote.json"));
    struct Case {
        std::string url;
        FetchStatus status;
    } cases[] = {
        {"file:config/remote.json", FetchStatus::Success},
        {"file://" + Path("data_remote.json"), FetchStatus::Success},
        {"file://" + Path("content/config/remote.json"), FetchStatus::Success},
        {"file:../outside_remote.json", FetchStatus::Failure},
        {"file:config/../../../outside_remote.json", FetchStatus::Failure},
        {"file://" + outside, FetchStatus::Failure},
        {"file:///etc/hostname", FetchStatus::Failure},
        {"file://somehost/etc/hostname", FetchStatus::Failure},
        {"ftp://127.0.0.1/remote.json", FetchStatus::Failure},
    };
    for (const Case& c : cases) {
        (void)store_.DeleteAll();
        auto rc = Make(c.url);
        const auto result = FetchNow(*rc, 0.0);
        ASSERT_TRUE(result) << c.url;
        EXPECT_EQ(result->status, c.status) << c.url << ": " << result->message;
        rc->Activate();
        if (c.status == FetchStatus::Success) {
            ExpectFetchedValues(*rc);
        } else {
            ExpectDefaults(*rc);
        }
    }
    std::filesystem::remove(outside);
}

TEST_F(RemoteConfigTest, InsideTheCacheExpirationAFetchIsThrottledAndServedFromCache) {
    LoopbackHttpServer server(
        [](const std::string&) {
            return LoopbackHttpServer::Response{200, kDoc};
        },
        2);
    auto rc = Make(server.Url("/c.json"));
    ASSERT_EQ(FetchNow(*rc, 3 * 3600.0)->status, FetchStatus::Success);
    const auto throttled = FetchNow(*rc, 3 * 3600.0);
    EXPECT_EQ(throttled->status, FetchStatus::Throttled);
    EXPECT_EQ(rc->lastFetchStatus(), FetchStatus::Throttled);
    EXPECT_GE(throttled->throttledUntilUnix, throttled->fetchTimeUnix + 3 * 3600);
    EXPECT_EQ(server.requestsServed(), 1);
    EXPECT_TRUE(rc->Activate()) << "the cached values can still be activated";
    ExpectFetchedValues(*rc);
    EXPECT_EQ(FetchNow(*rc, 0.0)->status, FetchStatus::Success) << "expired: to the network";
    EXPECT_EQ(server.requestsServed(), 2);
}

TEST_F(RemoteConfigTest, ASecondFetchWhileOneIsUnderWayIsPending) {
    LoopbackHttpServer server(
        [](const std::string&) {
            return LoopbackHttpServer::Response{200, kDoc};
        },
        1);
    auto rc = Make(server.Url("/c.json"));
    std::vector<FetchStatus> seen;
    rc->Fetch(0.0, [&](const FetchResult& r) { seen.push_back(r.status); });
    rc->Fetch(0.0, [&](const FetchResult& r) { seen.push_back(r.status); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (seen.size() < 2 && std::chrono::steady_clock::now() < deadline) {
        rc->Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(seen, (std::vector<FetchStatus>{FetchStatus::Pending, FetchStatus::Success}));
}

TEST_F(RemoteConfigTest, BadDocumentsAndUnreachableServersLeaveTheValuesInForce) {
    services_test::WriteText(Path("content/good.json"), kDoc);
    auto good = Make("file:good.json");
    ASSERT_EQ(FetchNow(*good, 0.0)->status, FetchStatus::Success);
    ASSERT_TRUE(good->Activate());
    good.reset();

    const uint16_t closed = test_support::ClosedLoopbackPort();
    services_test::WriteText(Path("content/not_json.json"), "{\"config_show_item_powerup\": 9,");
    services_test::WriteText(Path("content/list.json"), "[1, 2]");
    LoopbackHttpServer server(
        [](const std::string&) {
            return LoopbackHttpServer::Response{500, "oops"};
        },
        1);
    struct Case {
        std::string url;
        std::string logged;
    } cases[] = {
        {"file:not_json.json", "not JSON"},
        {"file:list.json", "not a JSON object"},
        {"file:missing.json", "cannot read"},
        {"http://127.0.0.1:" + std::to_string(closed) + "/c.json", "127.0.0.1"},
        {server.Url("/c.json"), "HTTP 500"},
        {"", "no remote configuration URL"},
    };
    for (const Case& c : cases) {
        log_.lines.clear();
        auto rc = Make(c.url);
        const auto result = FetchNow(*rc, 0.0);
        ASSERT_TRUE(result) << c.url;
        EXPECT_EQ(result->status, FetchStatus::Failure) << c.url;
        EXPECT_EQ(rc->lastFetchStatus(), FetchStatus::Failure);
        EXPECT_FALSE(rc->Activate());
        for (int i = 0; i < 10; ++i) {
            rc->Tick();
        }
        EXPECT_EQ(LogCount({"remote configuration fetch", c.logged}), 1) << c.url;
        EXPECT_EQ(log_.lines.size(), 1u) << c.url;
        ExpectFetchedValues(*rc);  // the earlier activation still holds
    }

    // With nothing activated before, an unreachable server leaves the defaults.
    (void)store_.DeleteAll();
    auto fresh = Make("http://127.0.0.1:" + std::to_string(closed) + "/c.json");
    EXPECT_EQ(FetchNow(*fresh, 0.0)->status, FetchStatus::Failure);
    ExpectDefaults(*fresh);
}

TEST_F(RemoteConfigTest, AValueOfTheWrongTypeKeepsTheKeysPreviousValue) {
    services_test::WriteText(Path("content/first.json"), R"({"config_show_item_powerup": 4})");
    services_test::WriteText(
        Path("content/abc.json"),
        R"({"config_show_item_powerup": "abc", "config_check_internet": "maybe",
                                 "min_value_revenue": 2})");
    auto rc = Make("file:abc.json");
    ASSERT_EQ(FetchNow(*rc, 0.0)->status, FetchStatus::Success);
    rc->Activate();
    EXPECT_EQ(rc->GetInt("config_show_item_powerup", -1), 3) << "no earlier value: the default";
    EXPECT_FALSE(rc->GetBool("config_check_internet", true));
    EXPECT_DOUBLE_EQ(rc->GetFloat("min_value_revenue", -1.0), 2.0) << "the good key applies";
    EXPECT_EQ(LogCount({"config_show_item_powerup", "\"abc\"", "keeping 3"}), 1);
    EXPECT_EQ(LogCount({"config_check_internet", "\"maybe\"", "keeping false"}), 1);

    auto second = Make("file:first.json");
    ASSERT_EQ(FetchNow(*second, 0.0)->status, FetchStatus::Success);
    second->Activate();
    EXPECT_EQ(second->GetInt("config_show_item_powerup", -1), 4);
    second.reset();
    auto third = Make("file:abc.json");
    ASSERT_EQ(FetchNow(*third, 0.0)->status, FetchStatus::Success);
    third->Activate();
    EXPECT_EQ(third->GetInt("config_show_item_powerup", -1), 4) << "the earlier good value stays";

    // With no default for the key (the game's empty defaults), the read falls back itself.
    third->SetDefaults({});
    EXPECT_EQ(third->GetInt("config_show_item_powerup", 3), 4);
}

TEST_F(RemoteConfigTest, ActivatedValuesSurviveARestartOfTheStore) {
    services_test::WriteText(Path("content/c.json"), kDoc);
    {
        auto rc = Make("file:c.json");
        ASSERT_EQ(FetchNow(*rc, 0.0)->status, FetchStatus::Success);
        ASSERT_TRUE(rc->Activate());
    }
    store_.Close();
    ASSERT_EQ(store_.Open(Path("prefs.db")), engine::PrefStatus::Ok);
    EXPECT_FALSE(store_.GetString("CONFIG_CACHED").empty());

    settings_.remoteConfig.url = "file:c.json";
    RemoteConfigService rc(&store_, settings_);
    EXPECT_FALSE(rc.IsReady());
    EXPECT_EQ(rc.GetInt("config_show_item_powerup", 3), 3) << "not ready: the caller's default";
    rc.SetDefaults(GameDefaults());
    EXPECT_TRUE(rc.IsReady());
    ExpectFetchedValues(rc);
    EXPECT_EQ(FetchNow(rc, 3600.0)->status, FetchStatus::Throttled) << "the fetch time is kept too";

    // A damaged cache is logged and the defaults are used.
    ASSERT_EQ(store_.SetString("CONFIG_CACHED", "{not json"), engine::PrefStatus::Ok);
    RemoteConfigService damaged(&store_, settings_);
    damaged.SetDefaults(GameDefaults());
    ExpectDefaults(damaged);
    EXPECT_EQ(LogCount({"CONFIG_CACHED"}), 1);
}

// In the game the store has its write-behind queue: a fetch that completes in a frame is
// written through it, read back at once through the front, and in the store once committed.
TEST_F(RemoteConfigTest, TheGamesQueueCarriesTheFetchedRecordsIntoTheStore) {
    services_test::WriteText(Path("content/c.json"), kDoc);
    engine::PrefWriteBehind queue;
    ASSERT_TRUE(queue.Start(store_, Path("prefs.db")));
    engine::PlayerPrefs::Install(&store_);
    engine::PlayerPrefs::InstallWriteBehind(&queue);
    {
        auto rc = Make("file:c.json");
        ASSERT_EQ(FetchNow(*rc, 0.0)->status, FetchStatus::Success);
        ASSERT_TRUE(rc->Activate());
        EXPECT_TRUE(engine::PlayerPrefs::HasKey("CONFIG_CACHED"));
    }
    queue.Stop();
    engine::PlayerPrefs::InstallWriteBehind(nullptr);
    engine::PlayerPrefs::Install(nullptr);

    RemoteConfigService rc(&store_, settings_);
    rc.SetDefaults(GameDefaults());
    ExpectFetchedValues(rc);
}

// A stored fetch record is outside input: whatever it holds, the service starts.
TEST_F(RemoteConfigTest, DamagedStoredRecordsNeverStopTheServiceFromStarting) {
    const char* const records[] = {
        R"({"time": 5, "values": {"a": 1}, "activated": 1})",
        R"({"time": 5, "values": {"a": 1}, "activated": "no"})",
        R"({"time": 5, "values": {"a": 1}, "activated": null})",
        R"({"time": 5, "values": {"a": 1}, "activated": [false]})",
        R"({"time": "5", "values": {}})",
        R"({"time": 5, "values": []})",
        R"([1, 2])",
        R"(null)",
        "\xff\xfe",
    };
    for (const char* record : records) {
        SCOPED_TRACE(record);
        log_.lines.clear();
        ASSERT_EQ(store_.SetString("CONFIG_FETCHED", record), engine::PrefStatus::Ok);
        ASSERT_EQ(store_.SetString("CONFIG_CACHED", record), engine::PrefStatus::Ok);
        std::unique_ptr<RemoteConfigService> rc;
        ASSERT_NO_THROW(rc = Make(""));
        ExpectDefaults(*rc);
        EXPECT_FALSE(rc->Activate()) << "a damaged flag never offers the values again";
        EXPECT_GE(LogCount({"CONFIG_FETCHED"}), 1);
    }
}

// Credentials and query tokens of the configuration URL never reach the log.
TEST_F(RemoteConfigTest, AFailedFetchLogsItsUrlWithoutSecrets) {
    const uint16_t closed = test_support::ClosedLoopbackPort();
    const std::string host = "127.0.0.1:" + std::to_string(closed);
    const std::string urls[] = {
        "http://admin:hunter2@" + host + "/c.json?token=s3cr3t",
        "http://" + host + "/c.json?api_key=s3cr3t#hunter2",
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        log_.lines.clear();
        auto rc = Make(url);
        ASSERT_EQ(FetchNow(*rc, 0.0)->status, FetchStatus::Failure);
        EXPECT_EQ(LogCount({"remote configuration fetch", "http://" + host + "/c.json"}), 1);
        EXPECT_EQ(LogCount({"s3cr3t"}) + LogCount({"hunter2"}) + LogCount({"admin"}), 0);
    }
}

}  // namespace
