/*
 * Drives the ad cycle from the network's events. Init fills the table of kinds and starts the
 * network; its initialized event runs InitKinds, which attaches the listeners of each enabled kind
 * and requests the first ads. From then on a finished, failed or dismissed ad leads back to Load,
 * at once or through the delayed RetryLoad, while AdManager callbacks, rewards and revenue branch
 * off the same events. The handlers share kinds_, whose entries point at the retry counters of the
 * component, and unsubscribe_, which OnDestroy runs to detach them.
 */
#include "game/services/max_mediation_controller.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/services/services_system.h"
#include "game/progression/player_data_manager.h"
#include "game/services/ad_manager.h"
#include "game/services/analytics.h"
#include "game/services/analytics_revenue_ads.h"

#include <algorithm>
#include <cmath>

namespace brakko {
namespace {

using engine::AdInfo;

// Takes the first match in settings order. An empty result marks the kind as not served:
// IsKindReady and the public load methods test for it.
std::string FirstUnit(const engine::AdNetworkSettings& settings, engine::AdFormat format) {
    for (const engine::AdUnitSettings& u : settings.units) {
        if (u.format == format) {
            return u.id;
        }
    }
    engine::LogError(std::string("MaxMediationController: the ad settings have no ") +
                     engine::AdFormatName(format) + " unit; that kind never loads");
    return {};
}

void Raise(const AdCallback& callback) {
    if (callback) {
        callback();
    }
}

}  // namespace

engine::Event<> MaxMediationController::OnFullScreenAdShown;
engine::Event<> MaxMediationController::OnBannerLoaded;

// The clamp bounds both ends: attempt 1 gives 2^1 = 2 s, attempt 3 gives 8 s, attempt 6 and above
// give 64 s, and 0 or less counts as 1.
float MaxMediationController::RetryDelaySeconds(int32_t attempt) {
    return std::ldexp(1.0f, std::clamp(attempt, 1, 6));
}

// Pairs each subscription with a closure that undoes it. The closures hide the event's argument
// types, so events of different signatures share one list.
template <class E, class F>
void MaxMediationController::Listen(E& event, F handler) {
    engine::EventToken token = event.Subscribe(std::move(handler));
    // The event is captured by reference and must therefore still exist when OnDestroy runs; the
    // token is a copy owned by the closure.
    unsubscribe_.push_back([&event, token]() mutable { event.Unsubscribe(token); });
}

// Most handlers capture this, so they have to be detached before the component goes away. Clearing
// the list makes a second call harmless.
void MaxMediationController::OnDestroy() {
    for (auto& unsubscribe : unsubscribe_) {
        unsubscribe();
    }
    unsubscribe_.clear();
}

// Null until Init has filled the table, and for good when the run has no services. Once filled,
// the table holds all four formats and is not resized, so the event handlers dereference the
// result without a check.
MaxMediationController::Kind* MaxMediationController::KindOf(engine::AdFormat format) {
    for (Kind& k : kinds_) {
        if (k.format == format) {
            return &k;
        }
    }
    return nullptr;
}

const MaxMediationController::Kind* MaxMediationController::KindOf(engine::AdFormat format) const {
    return const_cast<MaxMediationController*>(this)->KindOf(format);
}

void MaxMediationController::Init() {
    if (initStarted_) {
        return;
    }
    // Set before the services are looked up, so a run without them logs the error once and later
    // calls return early.
    initStarted_ = true;
    engine::ServicesSystem* services = engine::ServicesSystem::Current();
    if (services == nullptr) {
        engine::LogError("MaxMediationController: this run has no ad services; no ad is served");
        return;
    }
    network_ = &services->mediation();
    const engine::AdNetworkSettings& ads = services->settings().ads;
    // All four kinds get an entry, enabled or not. Each full-screen entry points at its public
    // counter in this component; the banner has none because a failed banner load is only logged,
    // so it must never be passed to OnLoadFailed.
    kinds_ = {
        Kind{engine::AdFormat::Interstitial, {}, &interstitialRetryAttempt},
        Kind{engine::AdFormat::Rewarded, {}, &rewardedRetryAttempt},
        Kind{engine::AdFormat::RewardedInterstitial, {}, &rewardedInterstitialRetryAttempt},
        Kind{engine::AdFormat::Banner, {}, nullptr},
    };
    const std::pair<TypeAdsMax, engine::AdFormat> used[] = {
        {TypeAdsMax::Inter, engine::AdFormat::Interstitial},
        {TypeAdsMax::Reward, engine::AdFormat::Rewarded},
        {TypeAdsMax::Inter_Reward, engine::AdFormat::RewardedInterstitial},
        {TypeAdsMax::Banner, engine::AdFormat::Banner}};
    // Only enabled kinds receive a unit. With TypeAdsUse = 7 (1 + 2 + 4), Inter, Banner and Reward
    // are filled, while RewardedInterstitial keeps an empty unit and never counts as ready.
    for (const auto& [type, format] : used) {
        if (HasType(type)) {
            KindOf(format)->unit = FirstUnit(ads, format);
        }
    }
    // Subscribed before Initialize is called, so the event is not missed even if it is raised
    // during that call.
    Listen(network_->events().initialized, [this] { InitKinds(); });
    // A refused key is logged by the network; every kind then stays unloaded.
    network_->Initialize(ads.sdkKey, services->userId());
}

// Runs from the initialized event, when network_ and the table are already set, so KindOf cannot
// return null here.
void MaxMediationController::InitKinds() {
    if (HasType(TypeAdsMax::Inter)) {
        InitFullScreen(*KindOf(engine::AdFormat::Interstitial));
    }
    if (HasType(TypeAdsMax::Reward)) {
        InitFullScreen(*KindOf(engine::AdFormat::Rewarded));
    }
    if (HasType(TypeAdsMax::Inter_Reward)) {
        InitFullScreen(*KindOf(engine::AdFormat::RewardedInterstitial));
    }
    if (HasType(TypeAdsMax::Banner)) {
        InitBanner();
    }
    if (HasType(TypeAdsMax::MRec)) {
        InitMRec();
    }
}

// The network's events are shared by all formats, so every handler first compares the format: with
// Inter and Reward enabled, one loaded event reaches both handlers and only the matching one acts.
// The handlers capture the format by value and look the entry up again.
void MaxMediationController::InitFullScreen(Kind& kind) {
    engine::AdNetworkEvents& ev = network_->events();
    const engine::AdFormat f = kind.format;
    // A successful load ends the row of failures, so the next failure waits 2 s again. The manager
    // is fetched anew on each event; without one only the callback is skipped.
    Listen(ev.loaded, [this, f](const AdInfo& info) {
        if (info.format != f) {
            return;
        }
        *KindOf(f)->retryAttempt = 0;
        if (AdManager* m = adsManager.Get()) {
            Raise(m->onLoaded);
        }
    });
    Listen(ev.loadFailed, [this, f](const AdInfo& info, const engine::AdError& error) {
        if (info.format == f) {
            OnLoadFailed(*KindOf(f), error);
        }
    });
    // A failed show reloads without delay and leaves the retry counter alone; only a failed load
    // counts towards the back-off.
    Listen(ev.displayFailed, [this, f](const AdInfo& info, const engine::AdError& error) {
        if (info.format != f) {
            return;
        }
        engine::LogWarning(std::string("MaxMediationController: ") + engine::AdFormatName(f) +
                           " '" + info.adUnit + "' failed to show: " + error.message);
        Load(*KindOf(f));
    });
    // The reload is requested before onClosed is raised, so the next ad is already on its way when
    // the callback runs.
    Listen(ev.hidden, [this, f](const AdInfo& info) {
        if (info.format != f) {
            return;
        }
        Load(*KindOf(f));
        if (AdManager* m = adsManager.Get()) {
            Raise(m->onClosed);
        }
    });
    Listen(ev.clicked, [this, f](const AdInfo& info) {
        if (info.format != f) {
            return;
        }
        // Interstitial and rewarded clicks each have their own attribution event; a rewarded
        // interstitial sends none but still raises onAdClicked. An interstitial click also resets
        // that kind's back-off.
        if (f == engine::AdFormat::Interstitial) {
            interstitialRetryAttempt = 0;
            SendAttributionEvent("event_interstitial_ad_clicked", "interstitial_ad_clicked",
                                 "interstitial_ad_clicked");
        } else if (f == engine::AdFormat::Rewarded) {
            SendAttributionEvent("event_video_reward_clicked", "clicked_video", "clicked_video");
        }
        if (AdManager* m = adsManager.Get()) {
            Raise(m->onAdClicked);
        }
    });
    Listen(ev.revenuePaid, [this, f](const AdInfo& info) {
        if (info.format == f) {
            ForwardRevenue(info);
        }
    });
    Listen(ev.displayed, [this, f](const AdInfo& info) {
        if (info.format != f) {
            return;
        }
        // Only interstitial impressions are sent to attribution from here; the other kinds just
        // raise onOpening.
        if (f == engine::AdFormat::Interstitial) {
            SendAttributionEvent("event_interstitial_ad_impression",
                                 "event_interstitial_ad_impression",
                                 "event_interstitial_ad_impression");
        }
        if (AdManager* m = adsManager.Get()) {
            Raise(m->onOpening);
        }
    });
    // The reward is tied to its own event and not to hidden, so dismissing an ad does not by
    // itself lead to OnReward.
    if (engine::AdFormatGivesReward(f)) {
        Listen(ev.rewardReceived, [this, f](const AdInfo& info, const engine::AdReward&) {
            if (info.format == f) {
                OnReward();
            }
        });
    }
    // The first load comes after every subscription, so its result cannot arrive unheard.
    Load(kind);
}

void MaxMediationController::InitBanner() {
    engine::AdNetworkEvents& ev = network_->events();
    Listen(ev.loaded, [](const AdInfo& info) {
        if (info.format == engine::AdFormat::Banner) {
            OnBannerLoaded.Raise();
        }
    });
    // No retry is started from here, which is why the banner entry can do without a counter.
    Listen(ev.loadFailed, [](const AdInfo& info, const engine::AdError& error) {
        if (info.format == engine::AdFormat::Banner) {
            engine::LogWarning("MaxMediationController: banner '" + info.adUnit +
                               "' failed to load: " + error.message);
        }
    });
    Listen(ev.clicked, [](const AdInfo& info) {
        if (info.format == engine::AdFormat::Banner) {
            engine::LogInfo("MaxMediationController: banner '" + info.adUnit + "' clicked");
        }
    });
    Listen(ev.revenuePaid, [this](const AdInfo& info) {
        if (info.format == engine::AdFormat::Banner) {
            ForwardRevenue(info);
        }
    });
    // Bottom centre on a transparent background: where a window draws the local banner.
    network_->ShowBanner(KindOf(engine::AdFormat::Banner)->unit);
    // Set when the banner is requested, not when it has loaded, so true means that it was asked
    // for.
    isBannerShowing = true;
}

void MaxMediationController::InitMRec() {
    // The ad networks have no medium-rectangle format and the settings no such unit.
    engine::LogError(
        "MaxMediationController: 'TypeAdsUse' asks for medium rectangles, but no "
        "medium-rectangle unit is configured; none is shown");
}

void MaxMediationController::Load(const Kind& kind) {
    // network_ stays null until Init has found the services.
    if (network_ != nullptr) {
        network_->Load(kind.format, kind.unit);
    }
}

// Needs a kind with a counter. The count rises before the delay is computed, so the first failure
// waits 2 s and the fourth in a row 16 s.
void MaxMediationController::OnLoadFailed(Kind& kind, const engine::AdError& error) {
    *kind.retryAttempt += 1;
    const float delay = RetryDelaySeconds(*kind.retryAttempt);
    engine::LogWarning(std::string("MaxMediationController: ") + engine::AdFormatName(kind.format) +
                       " failed to load (" + error.message + "); retrying in " +
                       std::to_string(static_cast<int>(delay)) + " s");
    StartRoutine(RetryLoad(kind.format, delay));
}

// Takes the format by value because the routine goes on after OnLoadFailed has returned, and finds
// the entry again once the wait is over.
engine::Routine MaxMediationController::RetryLoad(engine::AdFormat format, float delaySeconds) {
    co_await engine::WaitForSecondsRealtime{delaySeconds};
    Load(*KindOf(format));
}

// The two steps are independent: the play count is lowered by one even when no manager or reward
// slot is set.
void MaxMediationController::OnReward() {
    if (AdManager* m = adsManager.Get(); m != nullptr && m->onGetReward) {
        m->onGetReward(1);
    }
    if (PlayerDataManager* data = engine::World::Current().FindObjectOfType<PlayerDataManager>()) {
        (void)data->SetNumberPlay(-1);  // a failed write is logged by the store
    }
}

// Translates the engine's ad format into the game's enum of the same name and the text that goes
// with it. Formats that give a reward are all reported as video_reward, so the rewarded kinds are
// not told apart.
void MaxMediationController::ForwardRevenue(const AdInfo& info) {
    ImpressionData data;
    data.CountryCode = network_->countryCode();
    data.NetworkName = info.networkName;
    data.AdUnitIdentifier = info.adUnit;
    data.Placement = info.placement;
    data.Revenue = info.revenueUsd;
    const engine::AdFormat format = info.format;
    // This starting value serves the last branch, which sets only the text.
    brakko::AdFormat kind = brakko::AdFormat::interstitial;
    if (format == engine::AdFormat::Banner) {
        data.AdFormat = "banner";
        kind = brakko::AdFormat::banner;
    } else if (engine::AdFormatGivesReward(format)) {
        data.AdFormat = "video_reward";
        kind = brakko::AdFormat::video_rewarded;
    } else {
        data.AdFormat = "interstitial";
    }
    AnalyticsRevenueAds::SendEvent(data, kind);
}

// Each test guards the next: the network is asked only when it exists and the kind has a unit. The
// answer is thus false before Init and for kinds that are not enabled.
bool MaxMediationController::IsKindReady(engine::AdFormat format) const {
    const Kind* k = KindOf(format);
    return network_ != nullptr && k != nullptr && !k->unit.empty() && network_->IsReady(k->unit);
}

// When the kind is not ready, nothing is raised and no callback follows, so a caller that needs to
// know must ask the matching ready method first.
void MaxMediationController::Show(engine::AdFormat format, const std::string& placement) {
    if (!IsKindReady(format)) {
        return;
    }
    // Raised before the network takes over the screen, so listeners have reacted by the time the
    // ad appears.
    OnFullScreenAdShown.Raise();
    network_->Show(KindOf(format)->unit, placement);
}

// Does nothing before Init or when the kind has no unit. A ready ad does not stop the request,
// unlike in LoadRewardedInterstitialAd.
void MaxMediationController::LoadInterstitial() {
    if (const Kind* k = KindOf(engine::AdFormat::Interstitial); k != nullptr && !k->unit.empty()) {
        Load(*k);
    }
}
bool MaxMediationController::IsLoadInterstitial() const {
    return IsKindReady(engine::AdFormat::Interstitial);
}
void MaxMediationController::ShowInterstitial(const std::string& placement) {
    Show(engine::AdFormat::Interstitial, placement);
}

void MaxMediationController::LoadRewardedAd() {
    if (const Kind* k = KindOf(engine::AdFormat::Rewarded); k != nullptr && !k->unit.empty()) {
        Load(*k);
    }
}
bool MaxMediationController::IsLoadRewardedAd() const {
    return IsKindReady(engine::AdFormat::Rewarded);
}
void MaxMediationController::ShowRewardedAd(const std::string& placement) {
    Show(engine::AdFormat::Rewarded, placement);
}

void MaxMediationController::LoadRewardedInterstitialAd() {
    const Kind* k = KindOf(engine::AdFormat::RewardedInterstitial);
    // An ad that is already waiting is kept and not requested again.
    if (k != nullptr && !k->unit.empty() && !IsKindReady(k->format)) {
        Load(*k);
    }
}
bool MaxMediationController::IsRewardedInterstitialAdReady() const {
    return IsKindReady(engine::AdFormat::RewardedInterstitial);
}
void MaxMediationController::ShowRewardedInterstitialAd(const std::string& placement) {
    Show(engine::AdFormat::RewardedInterstitial, placement);
}

void MaxMediationController::HideBanner() {
    if (const Kind* k = KindOf(engine::AdFormat::Banner); network_ != nullptr && k != nullptr) {
        network_->HideBanner(k->unit);
    }
    // Cleared even when there is no network, so the flag never claims a banner after this call.
    isBannerShowing = false;
}

// Without a network or a table the flag stays as it is. After InitBanner has set it, the first
// toggle hides the banner and the second shows it.
void MaxMediationController::ToggleBannerVisibility() {
    const Kind* k = KindOf(engine::AdFormat::Banner);
    if (network_ == nullptr || k == nullptr) {
        return;
    }
    if (isBannerShowing) {
        network_->HideBanner(k->unit);
    } else {
        network_->ShowBanner(k->unit);
    }
    isBannerShowing = !isBannerShowing;
}

void MaxMediationController::ToggleMRecVisibility() {
    isMRecShowing = !isMRecShowing;
}

}  // namespace brakko
