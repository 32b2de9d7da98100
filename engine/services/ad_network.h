// AdNetwork: what the game asks of an advertising SDK (the mediation network and the app-open
// network share it). Every callback is raised from Tick on the main loop, never from inside the
// call that caused it, so a handler may load or show again. Timers run on the unscaled time
// passed to Tick. One full-screen ad shows at a time.
#pragma once

#include "engine/core/event.h"
#include "engine/services/ad_types.h"

#include <string_view>

namespace engine {

enum class AdInitStatus : uint8_t {
    Ok,
    InvalidKey,          // empty, or not letters, digits, '-' and '_'; nothing was started
    AlreadyInitialized,  // the first Initialize stands
};

struct AdNetworkEvents {
    Event<> initialized;
    Event<const AdInfo&> loaded;
    Event<const AdInfo&, const AdError&> loadFailed;
    Event<const AdInfo&> displayed;
    Event<const AdInfo&, const AdError&> displayFailed;
    Event<const AdInfo&> clicked;
    Event<const AdInfo&> hidden;
    Event<const AdInfo&, const AdReward&> rewardReceived;
    Event<const AdInfo&> revenuePaid;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // `userId` is the install identifier the network reports with (never a hardware id).
    // `initialized` is raised on the next Tick.
    virtual AdInitStatus Initialize(std::string_view sdkKey, std::string_view userId) = 0;
    virtual bool IsInitialized() const = 0;
    // The SDK configuration's country code; empty before initialisation.
    virtual std::string_view countryCode() const = 0;

    // Starts loading one ad of `unit` (a banner included); `loaded` or `loadFailed` follows.
    // Ignored while that unit is loading or holds a loaded ad.
    virtual void Load(AdFormat format, std::string_view unit) = 0;
    virtual bool IsReady(std::string_view unit) const = 0;

    // Full-screen formats: `displayed` and `revenuePaid`, or `displayFailed` (not ready, already
    // showing, unknown unit). The loaded ad is used up; load another for the next show.
    virtual void Show(std::string_view unit, std::string_view placement) = 0;
    virtual bool IsShowing() const = 0;
    // Closes the full-screen ad: `hidden`. Before a rewarded countdown completes: no reward.
    virtual void Close() = 0;
    // The player taps the showing ad or the visible banner of `unit`: `clicked`.
    virtual void Click(std::string_view unit) = 0;

    // A banner is drawn while it is visible and loaded; each impression is paid.
    virtual void ShowBanner(std::string_view unit) = 0;
    virtual void HideBanner(std::string_view unit) = 0;
    virtual bool IsBannerVisible(std::string_view unit) const = 0;
    // The unit of a banner now visible and loaded (what the window draws), or empty.
    virtual std::string_view VisibleBanner() const = 0;

    // Not owned; nullptr for headless. Set it while no ad is showing.
    virtual void SetPresenter(AdPresenter* presenter) = 0;

    // Advances loads, countdowns and banner refreshes, then raises the queued callbacks.
    // `unscaledDt` is in seconds, >= 0.
    virtual void Tick(float unscaledDt) = 0;

    virtual AdNetworkEvents& events() = 0;
};

}  // namespace engine
