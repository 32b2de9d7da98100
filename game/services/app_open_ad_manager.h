// AppOpenAdManager: the app-open ads of the second ad network, made on first access. Loads walk
// a waterfall of the settings' app-open units in order, once; the first ad that loads in a run
// shows at once, later ones only when the app returns to the foreground. A shown ad, dismissed
// or failed, restarts the waterfall. It follows the ad services of the current World, starting
// over when they change (a new run). Main thread only.
#pragma once

#include "engine/core/event.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AdNetwork;
}

namespace brakko {

class AppOpenAdManager {
public:
    static AppOpenAdManager& Instance();

    // The waterfall's units, from the settings; up to three are used.
    std::vector<std::string> units;
    // The unit of the loaded ad, or none.
    std::optional<std::string> ad;
    bool isShowingAd = false;
    int32_t numberRequest = 0;  // index of the unit to try next
    bool isFirtShow = false;    // an app-open ad has been shown in this run

    bool IsAdAvailable() const { return ad.has_value(); }

    // Loads the unit of index numberRequest; from the fourth on, nothing.
    void LoadAd();
    void ShowAdIfAvailable();

private:
    AppOpenAdManager() = default;
    // Binds to the current run's app-open network; false when there is none.
    bool Bind();
    template <class E, class F>
    void Listen(E& event, F handler);

    engine::AdNetwork* network_ = nullptr;
    uint64_t boundServices_ = 0;  // ServicesSystem::serial() of the bound run; 0: none
    std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace brakko
