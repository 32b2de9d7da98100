#include "engine/services/backend_check.h"
#include "engine/services/local_ad_network.h"
#include "engine/services/remote_config.h"
#include "engine/services/service_settings.h"

#include "tests/engine/services/services_test_support.h"

#include <optional>
#include <regex>
#include <thread>

namespace {

using engine::AdFormat;
using engine::LoadServiceSettings;

class ServiceSettingsTest : public services_test::ScratchTest {};

TEST_F(ServiceSettingsTest, ShippedSettingsHoldTheKeysAndUnitsTheNetworksNeed) {
    const engine::ServiceSettings s = LoadServiceSettings(BRAKKO_CONTENT_DIR, Dir());
    EXPECT_TRUE(log_.lines.empty()) << log_.lines.front();
    EXPECT_TRUE(std::regex_match(s.ads.sdkKey, std::regex("[A-Za-z0-9_-]{86}")));
    int fullScreen = 0;
    for (const auto& unit : s.ads.units) {
        EXPECT_TRUE(std::regex_match(unit.id, std::regex("[0-9a-f]{16}"))) << unit.id;
        fullScreen += unit.format != AdFormat::Banner;
    }
    EXPECT_EQ(fullScreen, 3);
    ASSERT_EQ(s.appOpenAds.units.size(), 3u);
    for (const auto& unit : s.appOpenAds.units) {
        EXPECT_EQ(unit.format, AdFormat::AppOpen);
        EXPECT_GE(unit.fillRate, 0.0f);
    }
    for (const auto* net : {&s.ads, &s.appOpenAds}) {
        EXPECT_GT(net->EcpmUsd(net == &s.ads ? AdFormat::Rewarded : AdFormat::AppOpen), 0.0f);
        engine::LocalAdNetwork network(*net);
        EXPECT_EQ(network.Initialize(net->sdkKey, "u"), engine::AdInitStatus::Ok);
    }
    // The shipped remote document is served from the content folder.
    engine::RemoteConfigService remote(nullptr, s);
    remote.SetDefaults({{"config_show_item_powerup", int64_t{-1}}});
    std::optional<engine::FetchResult> got;
    remote.Fetch(0.0, [&](const engine::FetchResult& r) { got = r; });
    for (int i = 0; i < 2000 && !got; ++i) {
        remote.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, engine::FetchStatus::Success) << got->message;
    remote.Activate();
    EXPECT_EQ(remote.GetInt("config_show_item_powerup", -1), 3);
    EXPECT_EQ(s.analytics.sessionTimeoutSeconds, 1800.0);
    EXPECT_EQ(s.backend.dependencyStatus, engine::DependencyStatus::Available);
}

TEST_F(ServiceSettingsTest, DataFolderFileWinsKeyByKey) {
    services_test::WriteText(Path("services.json"), R"({
        "ads": {"fill_rate": 0.25, "ecpm_usd": {"banner": 2.5}},
        "remote_config": {"url": "http://127.0.0.1:9/c.json"},
        "backend": {"dependency_status": "unavailable_missing"}})");
    const auto base = LoadServiceSettings(BRAKKO_CONTENT_DIR, Path("nowhere"));
    const auto s = LoadServiceSettings(BRAKKO_CONTENT_DIR, Dir());
    EXPECT_TRUE(log_.lines.empty()) << log_.lines.front();
    EXPECT_FLOAT_EQ(s.ads.fillRate, 0.25f);
    EXPECT_FLOAT_EQ(s.ads.EcpmUsd(AdFormat::Banner), 2.5f);
    EXPECT_FLOAT_EQ(s.ads.EcpmUsd(AdFormat::Rewarded), base.ads.EcpmUsd(AdFormat::Rewarded));
    EXPECT_EQ(s.ads.sdkKey, base.ads.sdkKey);
    EXPECT_EQ(s.ads.units.size(), base.ads.units.size());
    EXPECT_EQ(s.remoteConfig.url, "http://127.0.0.1:9/c.json");
    EXPECT_EQ(s.appOpenAds.units.size(), 3u);

    engine::DependencyStatus answer = engine::DependencyStatus::Available;
    engine::CheckAndFixDependenciesAsync(s.backend,
                                         [&](engine::DependencyStatus d) { answer = d; });
    EXPECT_EQ(answer, engine::DependencyStatus::UnavailableMissing);
    engine::CheckAndFixDependenciesAsync(base.backend,
                                         [&](engine::DependencyStatus d) { answer = d; });
    EXPECT_EQ(answer, engine::DependencyStatus::Available);
}

TEST_F(ServiceSettingsTest, BadFilesAndFieldsAreLoggedOnceAndDefaulted) {
    std::filesystem::create_directories(dir_ / "content/config");
    const std::string content = Path("content");
    const std::string data = Path("data");
    std::filesystem::create_directories(data);

    // No settings at all: no keys or units, so the networks stay off.
    auto none = LoadServiceSettings(content, data);
    EXPECT_EQ(LogCount({"services.json", "missing", "defaults"}), 1);
    EXPECT_TRUE(none.ads.sdkKey.empty());
    EXPECT_TRUE(none.ads.units.empty());
    EXPECT_EQ(engine::LocalAdNetwork(none.ads).Initialize(none.ads.sdkKey, "u"),
              engine::AdInitStatus::InvalidKey);

    // A bad override is ignored whole; the content file's values stand.
    services_test::WriteText(content + "/config/services.json",
                             R"({"ads": {"fill_rate": 0.5, "sdk_key": "abc"}})");
    services_test::WriteText(data + "/services.json", R"({"ads": {"fill_rate": 0.1)");
    log_.lines.clear();
    auto over = LoadServiceSettings(content, data);
    EXPECT_EQ(log_.lines.size(), 1u);
    EXPECT_EQ(LogCount({data + "/services.json", "not valid JSON"}), 1);
    EXPECT_FLOAT_EQ(over.ads.fillRate, 0.5f);
    EXPECT_EQ(over.ads.sdkKey, "abc");

    // Bad fields name themselves and keep their defaults; good neighbours still apply.
    services_test::WriteText(data + "/services.json", R"({
        "ads": {"fill_rate": 1.5, "load_latency_seconds": "soon", "show_seconds": {"video": 3},
                "units": [{"id": "has space", "format": "banner"}, {"id": "0123", "format": "popup"},
                          {"id": "00aa", "format": "banner", "fill_rate": 0.5}]},
        "analytics": {"file": "../escape.log", "collection_enabled": "yes"},
        "crash": {"kept_log_lines": 0},
        "backend": {"dependency_status": "sometimes"}})");
    log_.lines.clear();
    auto bad = LoadServiceSettings(content, data);
    const char* fields[] = {"ads.fill_rate",
                            "ads.load_latency_seconds",
                            "ads.show_seconds.video",
                            "ads.units[0].id",
                            "ads.units[1].format",
                            "analytics.file",
                            "analytics.collection_enabled",
                            "crash.kept_log_lines",
                            "backend.dependency_status"};
    for (const char* field : fields) {
        EXPECT_EQ(LogCount({std::string("'") + field + "'"}), 1) << field;
    }
    EXPECT_EQ(log_.lines.size(), std::size(fields));
    EXPECT_FLOAT_EQ(bad.ads.fillRate, 0.5f);
    EXPECT_FLOAT_EQ(bad.ads.loadLatencySeconds, engine::AdNetworkSettings{}.loadLatencySeconds);
    ASSERT_EQ(bad.ads.units.size(), 1u);
    EXPECT_EQ(bad.ads.units[0].id, "00aa");
    EXPECT_EQ(bad.analytics.fileName, "analytics.log");
    EXPECT_TRUE(bad.analytics.collectionEnabled);
    EXPECT_EQ(bad.crash.keptLogLines, 64);
    EXPECT_EQ(bad.backend.dependencyStatus, engine::DependencyStatus::Available);

    // A content file that is not JSON: logged once, defaults.
    services_test::WriteText(content + "/config/services.json", "ads = 1");
    std::filesystem::remove(data + "/services.json");
    log_.lines.clear();
    auto broken = LoadServiceSettings(content, data);
    EXPECT_EQ(log_.lines.size(), 1u);
    EXPECT_EQ(LogCount({"config/services.json", "not valid JSON"}), 1);
    EXPECT_FLOAT_EQ(broken.ads.fillRate, 1.0f);
}

// A malformed key or URL in the data folder's file falls back without showing the value held.
TEST_F(ServiceSettingsTest, FallbacksNeverLogAKeyOrTheSecretsOfAUrl) {
    std::filesystem::create_directories(dir_ / "content/config");
    const std::string content = Path("content");
    const std::string data = Path("data");
    std::filesystem::create_directories(data);
    services_test::WriteText(content + "/config/services.json", R"({
        "ads": {"sdk_key": "REAL-ADS-KEY-1234"}, "app_open_ads": {"sdk_key": "REAL-OPEN-KEY-99"},
        "remote_config": {"url": "https://user:pw-777@example.com/c.json?token=tok-555"}})");
    services_test::WriteText(data + "/services.json", R"({
        "ads": {"sdk_key": 12}, "app_open_ads": {"sdk_key": ["x"]},
        "remote_config": {"url": false}})");
    log_.lines.clear();
    const auto s = LoadServiceSettings(content, data);
    EXPECT_EQ(s.ads.sdkKey, "REAL-ADS-KEY-1234");
    EXPECT_EQ(s.appOpenAds.sdkKey, "REAL-OPEN-KEY-99");
    EXPECT_EQ(LogCount({"'ads.sdk_key'", "not shown"}), 1);
    EXPECT_EQ(LogCount({"'app_open_ads.sdk_key'", "not shown"}), 1);
    EXPECT_EQ(LogCount({"'remote_config.url'", "https://example.com/c.json"}), 1);
    for (const char* secret : {"REAL-ADS", "REAL-OPEN", "pw-777", "tok-555", "user:"}) {
        EXPECT_EQ(LogCount({secret}), 0) << secret;
    }
}

}  // namespace
