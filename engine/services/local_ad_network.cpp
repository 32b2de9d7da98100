/*
 * Simulates ads from settings and timers: a unit goes from Idle through Loading to Ready, and at
 * most one full-screen ad plays at a time. Load, Show, Click and the others change state at once
 * but raise no event themselves; they queue a Pending entry, and Tick hands the entries to the
 * subscribers in order. Tick also runs down load times, banner refreshes and the current show, so
 * nothing completes without it. Loads and shows fail until Initialize has accepted a key.
 */
#include "engine/services/local_ad_network.h"

#include "engine/core/log.h"
#include "engine/core/random.h"

#include <cassert>

namespace engine {
namespace {

// The empty key needs its own test, since the loop would find no bad character in it. "ab-1_Z"
// passes and "ab 1" fails.
bool ValidSdkKey(std::string_view key) {
    if (key.empty()) {
        return false;
    }
    for (const char c : key) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace

// settings_ is declared before reward_, so it is built first and can be read here; the parameter
// has been moved from by then.
LocalAdNetwork::LocalAdNetwork(AdNetworkSettings settings)
    : settings_(std::move(settings)), reward_{settings_.rewardLabel, settings_.rewardAmount} {
    // units_ is filled once and not resized later, so the index in showing_ stays valid.
    units_.reserve(settings_.units.size());
    for (const AdUnitSettings& u : settings_.units) {
        units_.push_back(Unit{u});
    }
    queue_.reserve(16);
    dispatching_.reserve(16);
}

// A refused key leaves initialized_ false, so a later call may try again. After a success further
// calls change nothing, not even the user id.
AdInitStatus LocalAdNetwork::Initialize(std::string_view sdkKey, std::string_view userId) {
    if (initialized_) {
        return AdInitStatus::AlreadyInitialized;
    }
    if (!ValidSdkKey(sdkKey)) {
        EngineLogError("ad network '" + settings_.networkName +
                       "': the SDK key is empty or has characters other than letters, digits, "
                       "'-' and '_'; ads stay off");
        return AdInitStatus::InvalidKey;
    }
    userId_ = userId;
    // Set now, while the Initialized event waits for Tick, so a Load made in between is accepted.
    initialized_ = true;
    Queue(Callback::Initialized, AdInfo{});
    return AdInitStatus::Ok;
}

std::string_view LocalAdNetwork::countryCode() const {
    return initialized_ ? std::string_view(settings_.countryCode) : std::string_view();
}

// When two units share an id, the first in settings order is found. Callers must test for -1
// before casting the index.
int LocalAdNetwork::FindUnit(std::string_view unit) const {
    for (size_t i = 0; i < units_.size(); ++i) {
        if (units_[i].settings.id == unit) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

AdInfo LocalAdNetwork::Info(const Unit& unit, std::string_view placement) const {
    AdInfo info;
    info.format = unit.settings.format;
    info.adUnit = unit.settings.id;
    info.networkName = settings_.networkName;
    info.placement = placement;
    info.countryCode = settings_.countryCode;
    return info;
}

void LocalAdNetwork::Queue(Callback kind, AdInfo info, AdError error) {
    queue_.push_back(Pending{kind, std::move(info), std::move(error)});
}

void LocalAdNetwork::Load(AdFormat format, std::string_view unit) {
    const int index = FindUnit(unit);
    // An id that exists with another format counts as unknown. The failure's info is filled from
    // the arguments, as there may be no unit to describe.
    if (!initialized_ || index < 0 ||
        units_[static_cast<size_t>(index)].settings.format != format) {
        AdInfo info;
        info.format = format;
        info.adUnit = unit;
        info.networkName = settings_.networkName;
        const bool notInit = !initialized_;
        Queue(Callback::LoadFailed, std::move(info),
              AdError{notInit ? AdErrorCode::NotInitialized : AdErrorCode::UnknownUnit,
                      notInit ? "the network is not initialised"
                              : "no " + std::string(AdFormatName(format)) + " unit '" +
                                    std::string(unit) + "' in the settings"});
        return;
    }
    Unit& u = units_[static_cast<size_t>(index)];
    // A unit that is loading or already filled gets no second request and no event, so a caller
    // cannot count on one answer per Load.
    if (u.state != LoadState::Idle || u.bannerHasCreative) {
        return;
    }
    StartLoad(u);
}

void LocalAdNetwork::StartLoad(Unit& unit) {
    unit.state = LoadState::Loading;
    unit.loadRemaining = settings_.loadLatencySeconds;
}

void LocalAdNetwork::FinishLoad(Unit& unit) {
    // A negative unit rate means the network's rate, while 0 is a real rate: with 0.8 for the
    // network, a unit at -1 fills at 0.8 and a unit at 0 never fills.
    const float rate = unit.settings.fillRate >= 0.0f ? unit.settings.fillRate : settings_.fillRate;
    // Value() is a closed interval, so a rate of 1 must not depend on the draw.
    const bool filled = rate >= 1.0f || (rate > 0.0f && Random::Value() < rate);
    const bool banner = unit.settings.format == AdFormat::Banner;
    if (!filled) {
        // After a failed refresh the banner already filled stays usable and waits out another
        // interval. Other units drop to Idle, where a new Load is accepted.
        unit.state = (banner && unit.bannerHasCreative) ? LoadState::Ready : LoadState::Idle;
        unit.bannerRefreshRemaining = settings_.bannerRefreshSeconds;
        Queue(Callback::LoadFailed, Info(unit, {}), AdError{AdErrorCode::NoFill, "No fill"});
        return;
    }
    unit.state = LoadState::Ready;
    Queue(Callback::Loaded, Info(unit, {}));
    if (banner) {
        unit.bannerHasCreative = true;
        unit.bannerRefreshRemaining = settings_.bannerRefreshSeconds;
        // Each new creative on screen is an impression; one that arrives while hidden is counted
        // by ShowBanner.
        if (unit.bannerVisible) {
            BannerImpression(unit);
        }
    }
}

bool LocalAdNetwork::IsReady(std::string_view unit) const {
    const int index = FindUnit(unit);
    if (index < 0) {
        return false;
    }
    const Unit& u = units_[static_cast<size_t>(index)];
    // During a refresh a banner's state is Loading although the old creative can still be shown,
    // so the state alone would give the wrong answer.
    return u.settings.format == AdFormat::Banner ? u.bannerHasCreative
                                                 : u.state == LoadState::Ready;
}

void LocalAdNetwork::Show(std::string_view unit, std::string_view placement) {
    const int index = FindUnit(unit);
    auto fail = [&](AdErrorCode code, std::string message) {
        AdInfo info = index >= 0 ? Info(units_[static_cast<size_t>(index)], placement) : AdInfo{};
        if (index < 0) {
            info.adUnit = unit;
            info.networkName = settings_.networkName;
            info.placement = placement;
        }
        Queue(Callback::DisplayFailed, std::move(info), AdError{code, std::move(message)});
    };
    if (!initialized_) {
        fail(AdErrorCode::NotInitialized, "the network is not initialised");
        return;
    }
    if (index < 0 || !AdFormatIsFullScreen(units_[static_cast<size_t>(index)].settings.format)) {
        fail(AdErrorCode::UnknownUnit, "no full-screen unit '" + std::string(unit) + "'");
        return;
    }
    // Tested before the unit's own state, and refused without touching it: a Ready ad stays loaded
    // for a later Show.
    if (showing_ >= 0) {
        fail(AdErrorCode::AlreadyShowing, "another ad is showing");
        return;
    }
    Unit& u = units_[static_cast<size_t>(index)];
    if (u.state != LoadState::Ready) {
        fail(AdErrorCode::NotReady, "the ad is not loaded");
        return;
    }
    // Showing uses up the loaded ad. The unit can load its next one while this one plays, because
    // the show's data lives in presentation_.
    u.state = LoadState::Idle;
    showing_ = index;
    presentation_.format = u.settings.format;
    presentation_.adUnit = u.settings.id;
    presentation_.placement = placement;
    presentation_.lengthSeconds = settings_.ShowSeconds(u.settings.format);
    presentation_.remainingSeconds = presentation_.lengthSeconds;
    presentation_.rewardEarned = false;
    AdInfo info = Info(u, placement);
    Queue(Callback::Displayed, info);
    // eCPM is revenue per thousand impressions, so 12.0 gives 0.012 USD for this one. Displayed
    // was queued with a copy made before this line and carries no revenue.
    info.revenueUsd = settings_.EcpmUsd(u.settings.format) / 1000.0;
    Queue(Callback::Revenue, std::move(info));
    if (presenter_ != nullptr) {
        presenter_->Begin(presentation_);
    }
}

void LocalAdNetwork::EndShow() {
    assert(showing_ >= 0);
    // Must come before showing_ is cleared, which names the unit. End follows the clearing, so a
    // presenter that asks IsShowing gets false.
    Queue(Callback::Hidden, Info(units_[static_cast<size_t>(showing_)], presentation_.placement));
    showing_ = -1;
    if (presenter_ != nullptr) {
        presenter_->End();
    }
}

// Closing before the length has run out queues Hidden without a Reward.
void LocalAdNetwork::Close() {
    if (showing_ >= 0) {
        EndShow();
    }
}

void LocalAdNetwork::Click(std::string_view unit) {
    const int index = FindUnit(unit);
    if (index < 0) {
        return;
    }
    const Unit& u = units_[static_cast<size_t>(index)];
    // index is at least 0 here, so it cannot match the -1 that means no show. A click on a unit
    // that is not on screen is dropped.
    if (index == showing_) {
        Queue(Callback::Clicked, Info(u, presentation_.placement));
    } else if (u.bannerVisible && u.bannerHasCreative) {
        Queue(Callback::Clicked, Info(u, {}));
    }
}

void LocalAdNetwork::BannerImpression(Unit& unit) {
    AdInfo info = Info(unit, {});
    info.revenueUsd = settings_.EcpmUsd(AdFormat::Banner) / 1000.0;
    Queue(Callback::Revenue, std::move(info));
}

void LocalAdNetwork::ShowBanner(std::string_view unit) {
    const int index = FindUnit(unit);
    if (index < 0 || units_[static_cast<size_t>(index)].settings.format != AdFormat::Banner) {
        EngineLogWarning("ad network '" + settings_.networkName + "': no banner unit '" +
                         std::string(unit) + "'");
        return;
    }
    Unit& u = units_[static_cast<size_t>(index)];
    // A repeated call must not count another impression of the same banner.
    if (u.bannerVisible) {
        return;
    }
    // Records the wish to show. If a load is still running, FinishLoad counts the impression;
    // before Initialize only the wish is kept and a later Load is needed.
    u.bannerVisible = true;
    if (u.bannerHasCreative) {
        BannerImpression(u);
    } else if (u.state == LoadState::Idle && initialized_) {
        StartLoad(u);
    }
}

// The creative is kept, so a later ShowBanner has it at once and counts a new impression. The
// refresh interval stands still while the banner is hidden.
void LocalAdNetwork::HideBanner(std::string_view unit) {
    const int index = FindUnit(unit);
    if (index >= 0) {
        units_[static_cast<size_t>(index)].bannerVisible = false;
    }
}

bool LocalAdNetwork::IsBannerVisible(std::string_view unit) const {
    const int index = FindUnit(unit);
    return index >= 0 && units_[static_cast<size_t>(index)].bannerVisible &&
           units_[static_cast<size_t>(index)].bannerHasCreative;
}

// If several banners are up, the first in settings order is named.
std::string_view LocalAdNetwork::VisibleBanner() const {
    for (const Unit& u : units_) {
        if (u.bannerVisible && u.bannerHasCreative) {
            return u.settings.id;
        }
    }
    return {};
}

void LocalAdNetwork::SetPresenter(AdPresenter* presenter) {
    // A change during a show would send End to a presenter that never got Begin.
    assert(showing_ < 0 && "set the presenter while no ad is showing");
    presenter_ = presenter;
}

void LocalAdNetwork::Tick(float unscaledDt) {
    assert(unscaledDt >= 0.0f);
    for (Unit& u : units_) {
        if (u.state == LoadState::Loading) {
            // With a latency of 0.5 and steps of 0.2 the remainder goes 0.3, 0.1, -0.1, and the
            // load finishes on the third Tick.
            u.loadRemaining -= unscaledDt;
            if (u.loadRemaining <= 0.0f) {
                FinishLoad(u);
            }
        } else if (u.bannerVisible && u.bannerHasCreative) {
            u.bannerRefreshRemaining -= unscaledDt;
            if (u.bannerRefreshRemaining <= 0.0f) {
                // Interval and latency add up: 30 s and 1 s put about 31 s between impressions.
                StartLoad(u);
            }
        }
    }
    if (showing_ >= 0) {
        presentation_.remainingSeconds -= unscaledDt;
        // rewardEarned marks the end of the length for every format, so this block runs once per
        // show. With a presenter the ad then stays up until Close; without one it ends here,
        // Reward ahead of Hidden.
        if (presentation_.remainingSeconds <= 0.0f && !presentation_.rewardEarned) {
            presentation_.remainingSeconds = 0.0f;
            presentation_.rewardEarned = true;
            const Unit& u = units_[static_cast<size_t>(showing_)];
            if (AdFormatGivesReward(u.settings.format)) {
                Queue(Callback::Reward, Info(u, presentation_.placement));
            }
            if (presenter_ == nullptr) {
                EndShow();
            }
        }
    }
    Dispatch();
}

void LocalAdNetwork::Dispatch() {
    // Handlers may load or show, which queues more: those wait for the next Tick.
    std::swap(queue_, dispatching_);
    // A handler must not call Tick: the inner swap would replace the list being walked.
    for (const Pending& p : dispatching_) {
        switch (p.kind) {
            case Callback::Initialized:
                events_.initialized.Raise();
                break;
            case Callback::Loaded:
                events_.loaded.Raise(p.info);
                break;
            case Callback::LoadFailed:
                events_.loadFailed.Raise(p.info, p.error);
                break;
            case Callback::Displayed:
                events_.displayed.Raise(p.info);
                break;
            case Callback::DisplayFailed:
                events_.displayFailed.Raise(p.info, p.error);
                break;
            case Callback::Clicked:
                events_.clicked.Raise(p.info);
                break;
            case Callback::Hidden:
                events_.hidden.Raise(p.info);
                break;
            case Callback::Reward:
                events_.rewardReceived.Raise(p.info, reward_);
                break;
            case Callback::Revenue:
                events_.revenuePaid.Raise(p.info);
                break;
        }
    }
    dispatching_.clear();
}

}  // namespace engine
