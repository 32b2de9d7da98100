// UIUpgradeItem: one bought statistic (speed, attack speed or size) in the upgrade panel. Level
// L costs coinInitial + L x coinIncrease coins; when the wallet is short, a rewarded video
// upgrades it instead (only if the video pays and the item is still on screen). Every
// activation re-reads the level, the price and what the wallet affords.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/vocabulary/stats.h"

#include "engine/core/event.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace brakko {

class UIUpgrade;

class UIUpgradeItem : public engine::Component {
public:
    Stats::Type statsType = Stats::Type::Speed;
    // Sprite names, in the atlas of imgIcon's own sprite, for an item on offer (by coins or
    // by video) and one that is not.
    std::string spriteEnable;
    std::string spriteDisable;
    engine::Ref<engine::ParticleSystem> upgradeFX;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Button> btnWatchVideo;
    engine::Ref<engine::Button> btnAction;
    engine::Ref<engine::Text> txtPrice;
    engine::Ref<engine::Text> txtLevel;
    // Copied from the GameManager on Start (coins; videoLevel is kept, not used).
    int32_t videoLevel = 0;
    int32_t coinInitial = 0;
    int32_t coinIncrease = 0;
    int32_t currentPrice = 0;
    bool isInit = false;
    engine::Ref<engine::GameObject> uiParticleSystem;

    UIUpgrade* Owner() const;
    void SetOwner(UIUpgrade* owner);

    void Init();
    bool IsAffordable() const;
    void UpgradeByGold();
    void WatchVideo();
    void Upgrade();
    // "video_reward_upgrade_Speed", "..._AtkSpeed", "..._Size".
    std::string Placement() const;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ShowBuyable();

    engine::Ref<UIUpgrade> owner_;
    struct Click {
        engine::Ref<engine::Button> button;
        engine::EventToken token;
    };
    std::vector<Click> clicks_;
};

}  // namespace brakko
