/*
 * Serves ad requests by choosing a kind of ad, storing the caller's callbacks and passing the show
 * call to the controller. ShowAdsReward picks the kind, the longer ShowInterstitial registers the
 * callbacks, and the shorter one checks readiness and shows. Asking whether an ad is ready is not
 * a pure question: a miss usually starts a load, so a later call may succeed. The callbacks share
 * one set of slots, so a new registration replaces the last one.
 */
#include "game/services/ad_manager.h"

#include "engine/core/log.h"
#include "engine/platform/network_reachability.h"
#include "engine/scene/world.h"
#include "game/services/analytics.h"
#include "game/services/max_mediation_controller.h"
#include "game/services/sdk_manager.h"

#include <utility>

namespace brakko {
namespace {

void LogNotImplemented(const char* operation) {
    engine::LogError(std::string("AdManager: ") + operation +
                     " is not implemented by this ad layer; nothing done");
}

}  // namespace

AdManager* AdManager::Instance = nullptr;

void AdManager::Awake() {
    // Only the first instance registers as the ad service and survives scene loads; a later one
    // destroys its whole game object, not just this component.
    if (Instance == nullptr) {
        SdkManager::Instance().RegisterService(ServiceType::ADVERTISEMENT, this);
        Instance = this;
        engine::World::Current().DontDestroyOnLoad(&gameObject());
    } else if (Instance != this) {
        engine::World::Current().Destroy(&gameObject());
    }
}

void AdManager::OnDestroy() {
    // Both pointers are cleared only if they refer to this object, so the end of a duplicate does
    // not unhook the instance in use.
    if (SdkManager::Instance().AdsManager == this) {
        SdkManager::Instance().AdsManager = nullptr;
    }
    if (Instance == this) {
        Instance = nullptr;
    }
}

// Callers must handle null; the operation name serves only the log message.
MaxMediationController* AdManager::Controller(const char* operation) {
    MaxMediationController* c = MaxMediation.Get();
    if (c == nullptr) {
        engine::LogError(std::string("AdManager '") + gameObject().name() + "': " + operation +
                         ": 'MaxMediation' is not set; no ad is served");
    }
    return c;
}

void AdManager::Init() {
    // The network is started before the banner is requested. Without a controller both steps log
    // an error and nothing is shown.
    if (MaxMediationController* c = Controller("Init")) {
        c->Init();
    }
    ShowBanner();
}

bool AdManager::IsReady() {
    MaxMediationController* c = Controller("IsReady");
    if (c == nullptr) {
        return false;
    }
    if (c->IsLoadRewardedAd()) {
        return true;
    }
    // The load started here is for the kind ShowAdsReward falls back on, not for a rewarded video,
    // and the answer is false even though a request is under way.
    if (c->HasType(TypeAdsMax::Inter_Reward)) {
        c->LoadRewardedInterstitialAd();
    } else {
        c->LoadInterstitial();
    }
    return false;
}

void AdManager::RegisterInterstitialListener(AdCallback onOpened, AdCallback onClosed,
                                             AdCallback onClicked, AdRewardCallback onGetReward) {
    // All four slots are overwritten, so an empty argument clears the earlier callback. Two
    // members need this-> because parameters of the same name hide them.
    onOpening = std::move(onOpened);
    this->onClosed = std::move(onClosed);
    onAdClicked = std::move(onClicked);
    this->onGetReward = std::move(onGetReward);
}

void AdManager::LoadInterstitial(int32_t /*adsId*/, bool /*isRefresh*/) {
    LogNotImplemented("LoadInterstitial");
}

bool AdManager::IsInterstitialLoaded(int32_t adsId) {
    // With no ad wanted, the close callback runs at once and the answer is true, so the caller's
    // flow continues as if an ad had ended.
    if (adsId == kAdKindNone) {
        if (onClosed) {
            onClosed();
        }
        return true;
    }
    MaxMediationController* c = Controller("IsInterstitialLoaded");
    if (c == nullptr) {
        return false;
    }
    switch (adsId) {
        case kAdKindRewardedVideo:
            if (c->IsLoadRewardedAd()) {
                return true;
            }
            c->LoadRewardedAd();
            return false;
        case kAdKindInterstitial:
            if (c->IsLoadInterstitial()) {
                return true;
            }
            c->LoadInterstitial();
            return false;
        case kAdKindRewardedInterstitial:
            if (c->IsRewardedInterstitialAdReady()) {
                return true;
            }
            c->LoadRewardedInterstitialAd();
            return false;
        // An unknown kind is reported as not loaded, and no load is started.
        default:
            return false;
    }
}

bool AdManager::ShowInterstitial(const std::string& placement, int32_t adsId) {
    // False means nothing was shown, though the check may have started a load.
    if (!IsInterstitialLoaded(adsId)) {
        return false;
    }
    MaxMediationController* c = MaxMediation.Get();
    if (c == nullptr) {
        return true;  // id 0: nothing to show
    }
    switch (adsId) {
        case kAdKindRewardedVideo:
            c->ShowRewardedAd(placement);
            break;
        case kAdKindInterstitial:
            c->ShowInterstitial(placement);
            break;
        case kAdKindRewardedInterstitial:
            c->ShowRewardedInterstitialAd(placement);
            break;
        default:
            break;
    }
    return true;
}

bool AdManager::ShowInterstitial(const std::string& placement, int32_t adsId, AdCallback onOpened,
                                 AdCallback onClosed, AdCallback onClicked,
                                 AdRewardCallback onGetReward) {
    // Callbacks are registered before showing, because the check for kAdKindNone may run onClosed
    // straight away. They stay registered even if the show then fails.
    IAdsManager* service = SdkManager::Instance().AdsManager;
    (service != nullptr ? service : this)
        ->RegisterInterstitialListener(std::move(onOpened), std::move(onClosed),
                                       std::move(onClicked), std::move(onGetReward));
    return ShowInterstitial(placement, adsId);
}

bool AdManager::HideInterstitial(int32_t /*adsId*/) {
    return false;
}

void AdManager::OnBack() {
    LogNotImplemented("OnBack");
}

RewardAdStatus AdManager::ShowAdsReward(AdRewardCallback OnRewarded, const std::string& placement,
                                        bool isAutoLog) {
    if (!engine::IsNetworkReachable()) {
        if (isAutoLog) {
            Analytics::LogEventByName("Monetize_reward_no_internet");
            Analytics::LogEventByName("Monetize_interstitial_no_internet");
        }
        return RewardAdStatus::NoInternet;
    }
    if (IsReady()) {
        ShowInterstitial(placement, kAdKindRewardedVideo, {}, {}, {},
                         [OnRewarded, placement](int32_t amount) {
                             // The handler keeps its own copies of the callback and placement,
                             // since the reward may arrive after this function has returned.
                             // Without a callback, the two watch events are not logged either.
                             if (OnRewarded) {
                                 Analytics::LogEventWatchVideo(placement);
                                 Analytics::LogEventByName(placement);
                                 OnRewarded(amount);
                             }
                         });
        return RewardAdStatus::ShowVideoReward;
    }
    if (isAutoLog) {
        Analytics::LogEventByName("Monetize_no_reward");
    }
    // The fallback's handler runs only if that ad reports a reward; interstitials never do.
    auto grant = [OnRewarded](int32_t amount) {
        if (OnRewarded) {
            OnRewarded(amount);
        }
    };
    MaxMediationController* c = MaxMediation.Get();
    // If the controller has the rewarded interstitial type but none is ready, the plain
    // interstitial is not tried. A missing controller takes the else branch, where the check
    // returns false.
    if (c != nullptr && c->HasType(TypeAdsMax::Inter_Reward)) {
        if (c->IsRewardedInterstitialAdReady()) {
            ShowInterstitial(placement, kAdKindRewardedInterstitial, {}, {}, {}, grant);
            return RewardAdStatus::ShowInterstitialReward;
        }
    } else if (IsInterstitialLoaded(kAdKindInterstitial)) {
        ShowInterstitial(placement, kAdKindInterstitial, {}, {}, {}, grant);
        return RewardAdStatus::ShowInterstitialReward;
    }
    // Online with no ad available and isAutoLog set, a call logs three events in all:
    // Monetize_no_reward earlier and these two.
    if (isAutoLog) {
        Analytics::LogEventByName("Monetize_no_interstitial");
        Analytics::LogEventByName("Monetize_no_reward_no_interstitial");
    }
    return RewardAdStatus::NoVideoNoInterstitialReward;
}

void AdManager::RegisterBannerListener(AdCallback /*onOpened*/, AdCallback /*onClosed*/,
                                       AdCallback /*onLeavingApplication*/) {}

bool AdManager::ShowBanner(int32_t /*bannerId*/) {
    MaxMediationController* c = Controller("ShowBanner");
    if (c == nullptr) {
        return false;
    }
    return c->ShowBanner();
}

bool AdManager::HideBanner(int32_t /*bannerId*/) {
    if (MaxMediationController* c = Controller("HideBanner")) {
        c->HideBanner();
    }
    // The answer is true even without a controller, whereas ShowBanner passes on the controller's
    // own result.
    return true;
}

float AdManager::GetBannerWidth() {
    LogNotImplemented("GetBannerWidth");
    return 0.0f;
}

float AdManager::GetBannerHeight() {
    LogNotImplemented("GetBannerHeight");
    return 0.0f;
}

}  // namespace brakko
