// ServicesTest: a World with the real service backends (local ad networks, remote
// configuration, analytics log) made from settings built in the test, a real preference file
// in the test's scratch folder (also the data folder), the network pinned reachable, and the
// game's log captured. Frames run headless on a fixed step.
#pragma once

#include "tests/support/scratch_dir.h"

#include "engine/platform/network_reachability.h"
#include "engine/platform/remote_config_source.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/world.h"
#include "engine/services/services_system.h"
#include "game/services/ad_manager.h"
#include "game/services/game_service.h"
#include "game/services/max_mediation_controller.h"
#include "tests/game/log_capture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace brakko::test {

inline constexpr const char* kInterUnit = "00000000000000a1";
inline constexpr const char* kRewardUnit = "00000000000000b2";
inline constexpr const char* kBannerUnit = "00000000000000c3";

// One analytics log line: channel, event (or user property) and parameters.
struct LoggedEvent {
    std::string channel;
    std::string name;
    nlohmann::json params;
};

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::FreshScratchDir();
        ASSERT_EQ(store_.Open((dir_ / "prefs.db").string()), engine::PrefStatus::Ok);
        engine::PlayerPrefs::Install(&store_);
        engine::SetReachabilityOverride(engine::Reachability::ReachableViaLocalAreaNetwork);
        GameService::BackendInitialized = true;
    }

    void TearDown() override {
        DestroyWorld();
        GameService::BackendInitialized = false;
        GameService::IsLoadRemoteConfigSucces = false;
        engine::SetReachabilityOverride(std::nullopt);
        engine::PlayerPrefs::Install(nullptr);
        store_.Close();
    }

    // Mediation units with the given fill rates; no load latency unless asked.
    engine::ServiceSettings Settings(float interFill, float rewardFill, float latency = 0.0f) {
        engine::ServiceSettings s;
        s.dataFolder = Dir();
        s.contentRoot = BRAKKO_CONTENT_DIR;
        engine::AdNetworkSettings& ads = s.ads;
        ads.networkName = "TestMediation";
        ads.sdkKey = "test-key_0123456789";
        ads.countryCode = "FR";
        ads.loadLatencySeconds = latency;
        ads.showSeconds = {5.0f, 15.0f, 10.0f, 0.0f, 4.0f};
        ads.ecpmUsd = {6.0f, 12.0f, 8.0f, 400.0f, 3.0f};  // a banner impression pays 0.4 USD
        ads.units = {{kInterUnit, engine::AdFormat::Interstitial, interFill},
                     {kRewardUnit, engine::AdFormat::Rewarded, rewardFill},
                     {kBannerUnit, engine::AdFormat::Banner, 0.0f}};
        return s;
    }

    // A fresh World holding the services of `settings`, with their reader installed.
    void MakeWorld(const engine::ServiceSettings& settings) {
        DestroyWorld();
        world_ = std::make_unique<engine::World>();
        services_ = world_->AddSystem(std::make_unique<engine::ServicesSystem>(settings, &store_));
        engine::SetRemoteConfigSource(&services_->remoteConfigSource());
    }

    void DestroyWorld() {
        engine::SetRemoteConfigSource(nullptr);
        world_.reset();
        services_ = nullptr;
    }

    // The ad layer as the main scene has it, started as the GameManager starts it.
    AdManager& StartAds(int32_t typeAdsUse = 7) {
        engine::GameObject* o = world_->CreateObject("AdManager");
        AdManager* ads = o->AddComponent<AdManager>();
        MaxMediationController* c = o->AddComponent<MaxMediationController>();
        ads->MaxMediation = c;
        c->adsManager = ads;
        c->TypeAdsUse = typeAdsUse;
        ads->Init();
        return *ads;
    }

    void RunSeconds(float seconds, float step = 1.0f / 60.0f) {
        for (float t = 0.0f; t < seconds; t += step) {
            world_->Frame(step);
        }
    }

    std::vector<LoggedEvent> Events() const {
        std::vector<LoggedEvent> out;
        std::ifstream in(dir_ / "analytics.log");
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object() && j.contains("event")) {
                out.push_back({j["channel"], j["event"], j["params"]});
            }
        }
        return out;
    }

    // The analytics-channel event names, without the session starts.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const LoggedEvent& e : Events()) {
            if (e.channel == "analytics" && e.name != "session_start") {
                names.push_back(e.name);
            }
        }
        return names;
    }

    int Logged(const std::string& part) const {
        int n = 0;
        for (const std::string& line : log_.lines) {
            n += line.find(part) != std::string::npos;
        }
        return n;
    }

    std::string Dir() const { return dir_.string(); }
    std::string Path(const std::string& file) const { return (dir_ / file).string(); }
    void WriteFile(const std::string& path, const std::string& text) const {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }

    LogCapture log_;
    std::filesystem::path dir_;
    engine::PrefStore store_;
    std::unique_ptr<engine::World> world_;
    engine::ServicesSystem* services_ = nullptr;
};

}  // namespace brakko::test
