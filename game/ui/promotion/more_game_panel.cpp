/*
 * Fills the slots of a panel with random titles from one parsed list and deals them again at a
 * fixed interval. Start gets the list from the shared `data`, a web request or the cached text;
 * the routes meet in HandleData, which drops installed titles and hands one to each slot through
 * LoadInfo. A slot shows its content later, when its own media is ready, so Update calls ShowFrame
 * every frame to follow the slots. A list that fails to parse leaves both `data` and the cached
 * text as they were.
 */
#include "game/ui/promotion/more_game_panel.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/network_reachability.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/services/services_system.h"
#include "game/services/package_utils.h"
#include "game/ui/promotion/app_info_item.h"

#include <random>

namespace brakko {
namespace {

// The panel's own generator: seeded from the system, never from the match's seed.
std::mt19937_64& Selection() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

}  // namespace

std::shared_ptr<const AppPromotion> MoreGamePanel::data;

std::string MoreGamePanel::VarnokPromoJsonCache() const {
    return engine::PlayerPrefs::GetString(VarnokPromoJsonCacheKey, PromoteDefault);
}

void MoreGamePanel::SetVarnokPromoJsonCache(std::string_view text) {
    engine::PlayerPrefs::SetString(VarnokPromoJsonCacheKey, text);
}

bool MoreGamePanel::IntenetAvaiable() {
    return engine::IsNetworkReachable();
}

std::string MoreGamePanel::RequestUrl(const std::string& baseUrl) {
    std::string base = baseUrl;
    // A base that ends in one or more slashes loses them, so the path joined below has a single
    // slash in front.
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    return base + "/api/cross_promotion?PackageName=" + ConfigGame::package_name + "&Platform=0";
}

void MoreGamePanel::SeedSelection(uint64_t seed) {
    Selection().seed(seed);
}

void MoreGamePanel::Start() {
    type = TypeMoreGamePanel::EndGame_SceneLevel;
    // Slots start hidden because an answer may come late or not at all; HandleData switches on the
    // ones it fills.
    for (const auto& slot : listGames) {
        if (AppInfoItem* item = slot.Get()) {
            item->gameObject().SetActive(false);
        }
    }
    ShowFrame();
    // A run without web services (tests of other screens) is as good as offline.
    if (data != nullptr) {
        HandleData();
    } else if (IntenetAvaiable() && engine::ServicesSystem::Current() != nullptr) {
        Request();
    } else {
        OnLoadAdData(VarnokPromoJsonCache());
    }
    nextReshuffle_ = engine::Time::unscaledTimeAsDouble() + timeToLoadPromo;
}

void MoreGamePanel::Update() {
    ShowFrame();
    // Also keeps the loop below finite: with a step of zero or less, nextReshuffle_ would not get
    // past `now`.
    if (timeToLoadPromo <= 0.0f) {
        return;
    }
    const double now = engine::Time::unscaledTimeAsDouble();
    if (now < nextReshuffle_) {
        return;
    }
    // Ticks missed while the panel was hidden did nothing: one reshuffle now.
    while (nextReshuffle_ <= now) {
        // Stepping keeps the ticks on their original beat. With a 20 s interval, a tick due at 100
        // and `now` at 165, it goes 120, 140, 160, 180: one deal now, the next at 180.
        nextReshuffle_ += timeToLoadPromo;
    }
    HandleData();
}

void MoreGamePanel::Request() {
    engine::ServicesSystem* services = engine::ServicesSystem::Current();
    if (services == nullptr) {
        return;
    }
    const engine::CrossPromotionSettings& s = services->settings().crossPromotion;
    engine::WebRequest request;
    request.url = RequestUrl(s.baseUrl);
    request.timeoutSeconds = s.requestTimeoutSeconds;
    // The settings can lower the size limit but not raise it above kMaxPromotionAnswerBytes.
    request.maxBytes = std::min(s.maxAnswerBytes, kMaxPromotionAnswerBytes);
    // The answer can arrive after the panel is gone, so the callback holds a Ref and asks it again
    // before use.
    engine::Ref<MoreGamePanel> self(this);
    services->web().Send(std::move(request), [self](engine::WebResponse& answer) {
        if (!answer.ok) {
            engine::LogWarning("MoreGamePanel: the cross-promotion list could not be fetched (" +
                               answer.error + ")");
            return;
        }
        AppPromotion parsed;
        const PromotionParse result = ParseAppPromotion(answer.body, parsed);
        for (const std::string& w : result.warnings) {
            engine::LogWarning("MoreGamePanel: cross-promotion list: " + w);
        }
        if (!result.ok) {
            engine::LogWarning("MoreGamePanel: the cross-promotion list was refused (" +
                               result.error + "); the cached list is kept");
            return;
        }
        // The raw text is stored only once it has parsed, so a refused answer can't replace a good
        // cached one. The list is shared even if this panel is gone, for the next one to use.
        engine::PlayerPrefs::SetString(VarnokPromoJsonCacheKey, answer.body);
        data = std::make_shared<const AppPromotion>(std::move(parsed));
        if (MoreGamePanel* panel = self.Get()) {
            panel->HandleData();
        }
    });
}

void MoreGamePanel::OnLoadAdData(std::string_view jsonData) {
    if (jsonData.empty()) {
        return;
    }
    AppPromotion parsed;
    const PromotionParse result = ParseAppPromotion(jsonData, parsed);
    for (const std::string& w : result.warnings) {
        engine::LogWarning("MoreGamePanel: cross-promotion list: " + w);
    }
    if (!result.ok) {
        engine::LogWarning("MoreGamePanel: the cached cross-promotion list was refused (" +
                           result.error + ")");
        return;
    }
    data = std::make_shared<const AppPromotion>(std::move(parsed));
    HandleData();
}

void MoreGamePanel::HandleData() {
    if (data == nullptr || data->App.empty()) {
        return;
    }
    const std::shared_ptr<const AppPromotion> list = data;  // a slot may replace `data`
    std::vector<const PromotionConfig*> left;
    left.reserve(list->App.size());
    for (const PromotionConfig& app : list->App) {
        left.push_back(&app);
    }
    // Runs from the back so that an erase moves only entries already checked.
    for (size_t i = left.size(); i-- > 0;) {
        if (PackageUtils::CheckInstalled(left[i]->PackageName)) {
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (const auto& slot : listGames) {
        AppInfoItem* item = slot.Get();
        if (item == nullptr) {
            continue;
        }
        if (left.empty()) {
            // Fewer titles than before (one was installed): the slot would repeat or keep it.
            item->gameObject().SetActive(false);
            continue;
        }
        // Each pick leaves the pool, so one deal gives an entry to one slot at most. With 4 titles
        // left and 3 slots the ranges are 0..3, 0..2 and 0..1, and one title waits for another
        // deal.
        std::uniform_int_distribution<size_t> pick(0, left.size() - 1);
        const size_t index = pick(Selection());
        const PromotionConfig entry = *left[index];
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
        item->gameObject().SetActive(true);
        item->LoadInfo(entry, type);
    }
    ShowFrame();
}

void MoreGamePanel::ShowFrame() {
    engine::GameObject* frame = objFrame.Get();
    if (frame == nullptr) {
        return;
    }
    bool any = false;
    for (const auto& slot : listGames) {
        const AppInfoItem* item = slot.Get();
        any = any || (item != nullptr && item->gameObject().activeSelf() && item->gAds.Get() &&
                      item->gAds->activeSelf());
    }
    if (frame->activeSelf() != any) {
        frame->SetActive(any);
    }
}

}  // namespace brakko
