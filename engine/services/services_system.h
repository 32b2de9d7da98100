// ServicesSystem: the run's online services in one World system: the mediation and app-open ad
// networks, remote configuration (and its reader for the platform interface), the analytics
// log, the crash reporter and the web client, all made from one ServiceSettings. Each frame it
// ticks the ad networks and remote configuration on unscaled time, so every service callback
// arrives on the main loop during the systems' Update. It installs nothing process-wide: the app
// plugs the crash reporter and the reader in (and takes them out before the World goes). Main
// thread only.
#pragma once

#include "engine/scene/world.h"
#include "engine/services/analytics_log.h"
#include "engine/services/crash_reporter.h"
#include "engine/services/local_ad_network.h"
#include "engine/services/remote_config.h"
#include "engine/services/remote_config_reader.h"
#include "engine/services/service_settings.h"
#include "engine/services/web_client.h"

#include <cstdint>
#include <string>

namespace engine {

class PrefStore;

class ServicesSystem final : public FrameSystem {
public:
    // `store` (not owned, may be null: nothing persists) must outlive the system; the install
    // id and the remote values of earlier runs are read from it now. The analytics log and the
    // crash log go to settings.dataFolder.
    ServicesSystem(const ServiceSettings& settings, PrefStore* store);

    void Update() override;

    const ServiceSettings& settings() const { return settings_; }
    // The install id every service reports with.
    const std::string& userId() const { return userId_; }
    AdNetwork& mediation() { return mediation_; }
    AdNetwork& appOpenAds() { return appOpen_; }
    RemoteConfigService& remoteConfig() { return remoteConfig_; }
    RemoteConfigSource& remoteConfigSource() { return reader_; }
    AnalyticsLog& analytics() { return analytics_; }
    CrashReporter& crashReporter() { return crash_; }
    WebClient& web() { return web_; }

    // The system of the current World, or null when there is none.
    static ServicesSystem* Current();
    // Unique per system made in this process (never 0), so a process-wide client can tell a
    // new run's services from the ones it bound to, even at the same address.
    uint64_t serial() const { return serial_; }

private:
    uint64_t serial_;
    ServiceSettings settings_;
    std::string userId_;
    LocalAdNetwork mediation_;
    LocalAdNetwork appOpen_;
    RemoteConfigService remoteConfig_;
    RemoteConfigReader reader_;
    AnalyticsLog analytics_;
    CrashReporter crash_;
    CurlWebClient web_;
};

}  // namespace engine
