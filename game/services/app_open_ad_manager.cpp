/*
 * Keeps an app-open ad ready and shows it, driven by the ad network's events. A load request uses
 * the unit at numberRequest; a failure moves on to the next unit, a success stores the unit, and
 * the end of a show goes back to the first. Loading and showing both bind first, so a new run's
 * services are picked up at the next call and the earlier run's state is dropped.
 */
#include "game/services/app_open_ad_manager.h"

#include "engine/core/log.h"
#include "engine/services/services_system.h"

namespace brakko {
namespace {

constexpr int32_t kWaterfallUnits = 3;
constexpr const char* kPlacement = "app_open";

using engine::AdFormat;
using engine::AdInfo;

}  // namespace

AppOpenAdManager& AppOpenAdManager::Instance() {
    static AppOpenAdManager instance;
    return instance;
}

// The stored closure refers to the event itself, so it may run only while the network that owns
// the event is alive.
template <class E, class F>
void AppOpenAdManager::Listen(E& event, F handler) {
    engine::EventToken token = event.Subscribe(std::move(handler));
    unsubscribe_.push_back([&event, token]() mutable { event.Unsubscribe(token); });
}

bool AppOpenAdManager::Bind() {
    engine::ServicesSystem* services = engine::ServicesSystem::Current();
    if (services == nullptr) {
        return false;
    }
    // The serial identifies the run, where a pointer could not: a new services object may sit at
    // the old address.
    if (services->serial() == boundServices_) {
        return true;
    }
    // The previous run's network is gone with its World: its tokens are only forgotten.
    unsubscribe_.clear();
    *this = AppOpenAdManager{};
    // Set after the reset above, which cleared it. Later calls in this run then return early, so
    // handlers are not subscribed twice.
    boundServices_ = services->serial();
    network_ = &services->appOpenAds();
    for (const engine::AdUnitSettings& u : services->settings().appOpenAds.units) {
        if (u.format == AdFormat::AppOpen && units.size() < size_t(kWaterfallUnits)) {
            units.push_back(u.id);
        }
    }
    engine::AdNetworkEvents& ev = network_->events();
    Listen(ev.loaded, [this](const AdInfo& info) {
        if (info.format != AdFormat::AppOpen) {
            return;
        }
        ad = info.adUnit;
        if (!isFirtShow) {
            ShowAdIfAvailable();
        }
    });
    Listen(ev.loadFailed, [this](const AdInfo& info, const engine::AdError& error) {
        if (info.format != AdFormat::AppOpen) {
            return;
        }
        engine::LogWarning("Failed to load the ad. (reason: " + error.message + ")");
        // Advancing before the retry ends the chain: three failures take the index from 0 to 3,
        // where LoadAd returns without a request.
        ++numberRequest;
        LoadAd();
    });
    Listen(ev.displayed, [this](const AdInfo& info) {
        if (info.format == AdFormat::AppOpen) {
            isShowingAd = true;
        }
    });
    Listen(ev.hidden, [this](const AdInfo& info) {
        if (info.format != AdFormat::AppOpen) {
            return;
        }
        isShowingAd = false;
        // The ad is used up. Clearing it before the reload keeps IsAdAvailable false until another
        // one arrives.
        ad.reset();
        numberRequest = 0;
        LoadAd();
    });
    Listen(ev.displayFailed, [this](const AdInfo& info, const engine::AdError& error) {
        if (info.format != AdFormat::AppOpen) {
            return;
        }
        engine::LogWarning("Failed to present the ad (reason: " + error.message + ")");
        ad.reset();
        numberRequest = 0;
        LoadAd();
    });
    Listen(ev.revenuePaid, [](const AdInfo& info) {
        if (info.format == AdFormat::AppOpen) {
            engine::LogInfo("App-open ad '" + info.adUnit + "' paid " +
                            std::to_string(info.revenueUsd) + " USD");
        }
    });
    return true;
}

void AppOpenAdManager::LoadAd() {
    if (!Bind() || numberRequest >= kWaterfallUnits) {
        return;
    }
    if (size_t(numberRequest) >= units.size()) {
        engine::LogWarning("Failed to load the ad. (reason: no app-open unit " +
                           std::to_string(numberRequest + 1) + " in the settings)");
        // With two units configured, index 2 lands here. Jumping to the limit makes later calls
        // return above instead of repeating the warning.
        numberRequest = kWaterfallUnits;
        return;
    }
    network_->Load(AdFormat::AppOpen, units[size_t(numberRequest)]);
}

void AppOpenAdManager::ShowAdIfAvailable() {
    if (!Bind() || !IsAdAvailable() || isShowingAd) {
        return;
    }
    // Stays set even if the display fails, so the replacement ad waits for a later call instead of
    // showing itself on load.
    isFirtShow = true;
    network_->Show(*ad, kPlacement);
}

}  // namespace brakko
