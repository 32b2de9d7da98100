// Service settings: keys, unit identifiers, addresses and the behaviour of the local backends,
// read from content/config/services.json and overridden key by key (objects merged, lists and
// values replaced) by services.json in the data folder. Keys and units live only here, never in
// code: with no file they are empty and the services refuse to start. A bad file or field is
// logged once, naming the file and field, and the value held before it is kept (the content
// file's, else the default shown in this header).
#pragma once

#include "engine/services/ad_types.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct AdUnitSettings {
    std::string id;  // non-empty, printable ASCII without spaces, at most 64 characters
    AdFormat format = AdFormat::Interstitial;
    float fillRate = -1.0f;  // [0, 1]; negative: the network's fill rate
};

// One local ad network ("ads" or "app_open_ads" in the file).
struct AdNetworkSettings {
    std::string networkName = "Local";
    std::string sdkKey;
    std::string countryCode = "US";
    float fillRate = 1.0f;               // chance that a load fills, [0, 1]
    float loadLatencySeconds = 1.0f;     // >= 0
    float bannerRefreshSeconds = 30.0f;  // > 0; a visible banner reloads this often
    std::array<float, kAdFormatCount> showSeconds{5.0f, 15.0f, 10.0f, 0.0f, 5.0f};  // >= 0
    std::array<float, kAdFormatCount> ecpmUsd{};  // US dollars per 1000 impressions, >= 0
    std::string rewardLabel = "reward";           // what a completed rewarded ad reports
    int rewardAmount = 1;                         // >= 1
    std::vector<AdUnitSettings> units;

    float ShowSeconds(AdFormat f) const { return showSeconds[static_cast<size_t>(f)]; }
    float EcpmUsd(AdFormat f) const { return ecpmUsd[static_cast<size_t>(f)]; }
};

struct RemoteConfigSettings {
    // "file:relative/to/content.json", "file:///absolute" (inside the content or data folder
    // only) or "http://…"/"https://…". Empty: fetches fail.
    std::string url;
    float fetchTimeoutSeconds = 10.0f;     // whole transfer, (0, 300]
    size_t maxDocumentBytes = 256 * 1024;  // larger answers fail
};

// The cross-promotion service and the limits on what it may send.
struct CrossPromotionSettings {
    // Scheme, host and port of the service ("http://…" or "https://…"); the request path is
    // the game's. Empty: requests fail at once.
    std::string baseUrl;
    float requestTimeoutSeconds = 10.0f;     // the list request, whole transfer, (0, 300]
    float downloadTimeoutSeconds = 30.0f;    // one creative, whole transfer, (0, 300]
    size_t maxAnswerBytes = 256 * 1024;      // larger lists are refused
    size_t maxMediaBytes = 8 * 1024 * 1024;  // larger creatives are abandoned
};

struct AnalyticsSettings {
    bool collectionEnabled = true;
    double sessionTimeoutSeconds = 1800.0;   // background time that starts a new session, >= 0
    std::string fileName = "analytics.log";  // in the data folder; a bare file name
};

struct CrashSettings {
    int keptLogLines = 64;               // [1, 1024]
    std::string fileName = "crash.log";  // in the data folder; a bare file name
};

// What the backend's dependency check answers ("backend.dependency_status").
enum class DependencyStatus : uint8_t {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableOther,
};
// "available", "unavailable_disabled", … as in the settings file.
const char* DependencyStatusName(DependencyStatus status);

struct BackendSettings {
    DependencyStatus dependencyStatus = DependencyStatus::Available;
};

struct ServiceSettings {
    AdNetworkSettings ads;
    AdNetworkSettings appOpenAds;
    RemoteConfigSettings remoteConfig;
    CrossPromotionSettings crossPromotion;
    AnalyticsSettings analytics;
    CrashSettings crash;
    BackendSettings backend;
    std::string contentRoot;  // as given to Load, for resolving file URLs
    std::string dataFolder;
};

// Reads <contentRoot>/config/services.json, then <dataFolder>/services.json over it (a missing
// override is normal and not logged). Never fails: what cannot be read is logged and defaulted.
ServiceSettings LoadServiceSettings(const std::string& contentRoot, const std::string& dataFolder);

}  // namespace engine
