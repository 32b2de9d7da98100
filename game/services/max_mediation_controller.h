// MaxMediationController: loads, shows and reloads each ad kind of the mediation network. Every
// enabled kind keeps one ad loaded or loading after its first load: a failed load is retried
// after 2^min(6, failures) seconds of real time, a dismissed or failed show reloads at once.
// Keys and unit ids come from the service settings (the first unit of each format). Rewards
// reach the AdManager's reward slot; paid impressions go to AnalyticsRevenueAds. Main thread.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/services/ad_types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class AdNetwork;
}

namespace brakko {

class AdManager;

// Ad kinds a controller serves; TypeAdsUse holds a set of them.
enum class TypeAdsMax : int32_t {
    Inter = 1,
    Banner = 2,
    Reward = 4,
    Inter_Reward = 8,
    MRec = 16,
};

class MaxMediationController : public engine::Component {
public:
    // Set on the object.
    engine::Ref<AdManager> adsManager;
    bool isBannerShowing = false;
    bool isMRecShowing = false;
    int32_t interstitialRetryAttempt = 0;
    int32_t rewardedRetryAttempt = 0;
    int32_t rewardedInterstitialRetryAttempt = 0;
    int32_t TypeAdsUse = 7;  // set on the object: Inter | Banner | Reward

    // The match listens to both; services never reach up to it.
    // Raised as a full-screen ad starts: coming back from it must not show an app-open ad.
    static engine::Event<> OnFullScreenAdShown;
    // Raised when a banner has loaded and may be shown.
    static engine::Event<> OnBannerLoaded;

    // Seconds before the next load after `attempt` (>= 1) failures in a row: 2, 4, ... 64.
    static float RetryDelaySeconds(int32_t attempt);
    bool HasType(TypeAdsMax type) const { return (TypeAdsUse & static_cast<int32_t>(type)) != 0; }

    // Starts the network with the settings' key and the install id; once it is up, each kind
    // of TypeAdsUse starts in the order Inter, Reward, Inter_Reward, Banner, MRec. Once only.
    void Init();

    void LoadInterstitial();
    bool IsLoadInterstitial() const;
    void ShowInterstitial(const std::string& placement);

    void LoadRewardedAd();
    bool IsLoadRewardedAd() const;
    void ShowRewardedAd(const std::string& placement);

    void LoadRewardedInterstitialAd();
    bool IsRewardedInterstitialAdReady() const;
    void ShowRewardedInterstitialAd(const std::string& placement);

    // The banner shows by itself once it loads; this only answers true.
    bool ShowBanner() { return true; }
    void HideBanner();
    void ToggleBannerVisibility();
    void ToggleMRecVisibility();

    void OnDestroy() override;

private:
    struct Kind {
        engine::AdFormat format;
        std::string unit;
        int32_t* retryAttempt;
    };

    Kind* KindOf(engine::AdFormat format);
    const Kind* KindOf(engine::AdFormat format) const;
    void InitKinds();
    void InitFullScreen(Kind& kind);
    void InitBanner();
    void InitMRec();
    void Load(const Kind& kind);
    bool IsKindReady(engine::AdFormat format) const;
    void Show(engine::AdFormat format, const std::string& placement);
    void OnLoadFailed(Kind& kind, const engine::AdError& error);
    void OnReward();
    void ForwardRevenue(const engine::AdInfo& info);
    engine::Routine RetryLoad(engine::AdFormat format, float delaySeconds);
    template <class E, class F>
    void Listen(E& event, F handler);

    engine::AdNetwork* network_ = nullptr;
    std::vector<Kind> kinds_;
    std::vector<std::function<void()>> unsubscribe_;
    bool initStarted_ = false;
};

}  // namespace brakko
