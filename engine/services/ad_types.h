// Ad types: the formats, errors and per-impression facts an ad network reports, and the
// presenter hook through which a window draws the full-screen ad. Revenue is in US dollars per
// impression. Everything here is plain data; the network owns the strings it hands out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class AdFormat : uint8_t {
    Interstitial,
    Rewarded,
    RewardedInterstitial,
    Banner,
    AppOpen,
};
inline constexpr int kAdFormatCount = 5;

// "interstitial", "rewarded", "rewarded_interstitial", "banner", "app_open": the names the
// settings use.
const char* AdFormatName(AdFormat format);
// False when `name` is none of the names above.
bool ParseAdFormat(std::string_view name, AdFormat& out);
// Rewarded formats report a reward when their countdown completes.
inline bool AdFormatGivesReward(AdFormat format) {
    return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}
inline bool AdFormatIsFullScreen(AdFormat format) {
    return format != AdFormat::Banner;
}

// Codes follow the usual mediation convention: 204 is "no fill"; negatives are our misuse.
enum class AdErrorCode : int32_t {
    NoFill = 204,
    NotInitialized = -1,
    UnknownUnit = -2,  // no such unit in the settings, or the wrong format for it
    NotReady = -3,     // shown before it loaded
    AlreadyShowing = -4,
};

struct AdError {
    AdErrorCode code = AdErrorCode::NoFill;
    std::string message;
};

// What a network tells about one ad: valid for the duration of the callback.
struct AdInfo {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnit;
    std::string networkName;
    std::string placement;    // empty until the ad is shown
    std::string countryCode;  // the SDK configuration's country (ISO 3166 alpha-2)
    double revenueUsd = 0.0;  // revenue-paid events only: eCPM / 1000
};

struct AdReward {
    std::string label;  // from the network's settings
    int amount = 1;
};

// A full-screen ad as the window should draw it. Valid from AdPresenter::Begin until End; the
// network updates remainingSeconds and rewardEarned every Tick.
struct AdPresentation {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnit;
    std::string placement;
    float lengthSeconds = 0.0f;
    float remainingSeconds = 0.0f;  // counts down to 0 on unscaled time
    bool rewardEarned = false;      // rewarded formats: the countdown completed
};

// Implemented by the window to draw the placeholder ad with a countdown and a close button
// (which calls AdNetwork::Close). Headless runs have none: an ad then closes itself when its
// countdown completes. With a presenter, the ad stays up until Close.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    virtual void Begin(const AdPresentation& presentation) = 0;
    virtual void End() = 0;
};

}  // namespace engine
