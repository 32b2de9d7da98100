// MoreGamePanel: the panel of the publisher's other titles on the end-of-match screens. At its
// start it takes the list parsed earlier in this run, else asks the cross-promotion service
// (when the device is online) or reads the cached answer (offline; PromoteDefault when nothing
// is cached). HandleData leaves out installed titles and deals the rest at random into the
// slots, hiding the slots left over; it runs again every timeToLoadPromo seconds of real time while
// the panel is active. The selection draws from the panel's own generator, never from the match's
// Random, so a seeded run plays the same matches with or without a panel. Main thread only.
#pragma once

#include "engine/scene/object.h"
#include "game/services/app_promotion.h"
#include "game/ui/ui_canvas.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}  // namespace engine

namespace brakko {

class AppInfoItem;

class MoreGamePanel : public UICanvas {
public:
    static constexpr const char* VarnokPromoJsonCacheKey = "VarnokPromoJsonCache";

    std::vector<engine::Ref<AppInfoItem>> listGames;  // the slots, in order
    // The panel's backdrop and title: shown only while a slot shows a title, so no empty
    // frame stands.
    engine::Ref<engine::GameObject> objFrame;
    // The parsed list, shared by every panel for the rest of the run; null until one parsed.
    static std::shared_ptr<const AppPromotion> data;
    std::string PromoteDefault;  // fallback answer text
    TypeMoreGamePanel type = TypeMoreGamePanel::EndGame_SceneLevel;
    float timeToLoadPromo = 20.0f;  // seconds of real time between reshuffles, > 0

    // The cached answer text ("VarnokPromoJsonCache"), PromoteDefault when none is stored.
    std::string VarnokPromoJsonCache() const;
    void SetVarnokPromoJsonCache(std::string_view text);  // saved at once
    static bool IntenetAvaiable();

    // Parses `jsonData` into `data` and deals it; an empty text does nothing, a refused one is
    // logged and changes nothing.
    void OnLoadAdData(std::string_view jsonData);
    void HandleData();
    void OnClickBack() {}

    // The service's address for the list: the settings' base address and the game's query.
    static std::string RequestUrl(const std::string& baseUrl);
    // Tests: a fixed selection order, and a run without a parsed list.
    static void SeedSelection(uint64_t seed);
    static void ForgetSharedList() { data.reset(); }

    void Start() override;
    void Update() override;

private:
    void Request();
    void ShowFrame();

    double nextReshuffle_ = 0.0;  // unscaled time of the next tick
};

}  // namespace brakko
