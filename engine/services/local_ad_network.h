// LocalAdNetwork: the desktop backend of AdNetwork. It serves the units of its settings with
// the settings' fill rate (drawn from engine::Random), load latency, show length and eCPM, so
// every path of the game's ad layer runs without a vendor SDK. Two instances run in the game:
// the mediation network and the app-open network. Main thread only.
#pragma once

#include "engine/services/ad_network.h"
#include "engine/services/service_settings.h"

#include <vector>

namespace engine {

class LocalAdNetwork final : public AdNetwork {
public:
    // The settings are copied; their sdkKey is not used (Initialize takes the key).
    explicit LocalAdNetwork(AdNetworkSettings settings);

    AdInitStatus Initialize(std::string_view sdkKey, std::string_view userId) override;
    bool IsInitialized() const override { return initialized_; }
    std::string_view countryCode() const override;

    void Load(AdFormat format, std::string_view unit) override;
    bool IsReady(std::string_view unit) const override;

    void Show(std::string_view unit, std::string_view placement) override;
    bool IsShowing() const override { return showing_ >= 0; }
    void Close() override;
    void Click(std::string_view unit) override;

    void ShowBanner(std::string_view unit) override;
    void HideBanner(std::string_view unit) override;
    bool IsBannerVisible(std::string_view unit) const override;
    std::string_view VisibleBanner() const override;

    void SetPresenter(AdPresenter* presenter) override;
    void Tick(float unscaledDt) override;
    AdNetworkEvents& events() override { return events_; }

    const std::string& userId() const { return userId_; }
    const AdNetworkSettings& settings() const { return settings_; }

private:
    enum class LoadState : uint8_t { Idle, Loading, Ready };
    struct Unit {
        AdUnitSettings settings;
        LoadState state = LoadState::Idle;
        float loadRemaining = 0.0f;
        bool bannerVisible = false;
        bool bannerHasCreative = false;  // a filled banner stays up while the next one loads
        float bannerRefreshRemaining = 0.0f;
    };
    enum class Callback : uint8_t {
        Initialized,
        Loaded,
        LoadFailed,
        Displayed,
        DisplayFailed,
        Clicked,
        Hidden,
        Reward,
        Revenue
    };
    struct Pending {
        Callback kind;
        AdInfo info;
        AdError error;
    };

    int FindUnit(std::string_view unit) const;
    AdInfo Info(const Unit& unit, std::string_view placement) const;
    void Queue(Callback kind, AdInfo info, AdError error = {});
    void StartLoad(Unit& unit);
    void FinishLoad(Unit& unit);
    void BannerImpression(Unit& unit);
    void EndShow();
    void Dispatch();

    AdNetworkSettings settings_;
    AdReward reward_;
    std::vector<Unit> units_;
    std::string userId_;
    bool initialized_ = false;
    AdPresenter* presenter_ = nullptr;
    int showing_ = -1;  // index in units_ of the full-screen ad, -1 for none
    AdPresentation presentation_;
    std::vector<Pending> queue_;
    std::vector<Pending> dispatching_;
    AdNetworkEvents events_;
};

}  // namespace engine
