/*
 * Sells one level of a statistic, for coins or for a watched video. Both ways end in Upgrade,
 * which raises the shared Stats, hands them to the player data and then has the owning panel run
 * Init on its items, or only on this one when it has no owner. Init derives the price from the
 * current level, and ShowBuyable compares it with the wallet to set the icon and the buttons.
 */
#include "game/ui/lobby/ui_upgrade_item.h"

#include "engine/core/log.h"
#include "engine/core/saturating.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_atlas_asset.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_sprite.h"
#include "game/characters/character.h"
#include "game/match/game_manager.h"
#include "game/match/level_manager.h"
#include "game/progression/player_data_manager.h"
#include "game/progression/profile.h"
#include "game/ui/lobby/ui_sounds.h"
#include "game/ui/lobby/ui_upgrade.h"
#include "game/ui/reward_video.h"

namespace brakko {
namespace {

// Accepts null, so the result of Get() can be passed straight in. It switches the whole game
// object, not just the component.
void SetActive(engine::Component* c, bool active) {
    if (c != nullptr) {
        c->gameObject().SetActive(active);
    }
}

}  // namespace

UIUpgrade* UIUpgradeItem::Owner() const {
    return owner_.Get();
}

void UIUpgradeItem::SetOwner(UIUpgrade* owner) {
    owner_ = owner;
}

// The same name goes with the coin spending and with the video request for this statistic.
std::string UIUpgradeItem::Placement() const {
    return std::string("video_reward_upgrade_") + ToString(statsType);
}

void UIUpgradeItem::Start() {
    if (const GameManager* gm = GameManager::Instance) {
        videoLevel = gm->videoLevel;
        coinInitial = gm->coinInitial;
        coinIncrease = gm->coinIncrease;
    } else {
        engine::LogWarning("UIUpgradeItem '" + gameObject().name() +
                           "': no GameManager; prices use the item's own values");
    }
    const auto wire = [this](engine::Ref<engine::Button>& button, auto onClick) {
        if (engine::Button* b = button.Get()) {
            clicks_.push_back({button, b->onClick.Subscribe(onClick)});
        }
    };
    wire(btnAction, [this] {
        PlayButtonSound();
        UpgradeByGold();
    });
    wire(btnWatchVideo, [this] {
        PlayButtonSound();
        WatchVideo();
    });
    Init();
    isInit = true;
}

// An activation before Start has run is skipped, since the price would come from coin values not
// yet copied; Start calls Init itself once they are.
void UIUpgradeItem::OnEnable() {
    if (isInit) {
        Init();
    }
}

void UIUpgradeItem::OnDestroy() {
    for (Click& c : clicks_) {
        if (engine::Button* b = c.button.Get()) {
            b->onClick.Unsubscribe(c.token);
        }
    }
    clicks_.clear();
}

void UIUpgradeItem::Init() {
    const int32_t level = GameManager::GetStats().GetStat(statsType);
    if (engine::Text* label = txtLevel.Get()) {
        // Levels count from 0 in the stats and from 1 on the label. The sum is widened first, so
        // even the largest level does not overflow.
        label->SetText("LV" + std::to_string(int64_t{level} + 1));
    }
    // With coinInitial 100 and coinIncrease 50, level 3 costs 250. The saturating steps hold a
    // huge price at the limit; a wrapped, negative one would pass as affordable.
    currentPrice = engine::SaturatingAdd(coinInitial, engine::SaturatingMul(level, coinIncrease));
    if (engine::Text* price = txtPrice.Get()) {
        price->SetText(std::to_string(currentPrice));
    }
    // Back to the plain buying state; ShowBuyable below brings the video button back when the
    // wallet is short.
    SetActive(btnWatchVideo.Get(), false);
    SetActive(btnAction.Get(), true);
    SetActive(txtPrice.Get(), true);
    if (engine::GameObject* particles = uiParticleSystem.Get()) {
        particles->SetActive(false);
    }
    ShowBuyable();
}

bool UIUpgradeItem::IsAffordable() const {
    const GameManager* gm = GameManager::Instance;
    const PlayerDataManager* data = gm != nullptr ? gm->GetPlayerDataManager() : nullptr;
    // A wallet equal to the price is enough, and without player data nothing is affordable.
    return data != nullptr && data->GetGold() >= currentPrice;
}

void UIUpgradeItem::ShowBuyable() {
    const bool affordable = IsAffordable();
    // Short of coins, the video still upgrades it for free: the padlock is only for an item
    // that neither can pay for.
    const bool offered = affordable || btnWatchVideo.Get() != nullptr;
    if (engine::Image* icon = imgIcon.Get()) {
        const std::string& name = offered ? spriteEnable : spriteDisable;
        engine::SpriteAtlasAsset* atlas = engine::SpriteAtlasAsset::SourceOf(icon->sprite.texture);
        // An empty sprite name skips the lookup and keeps the present icon without an error.
        if (!name.empty() && !engine::FindSpriteRef(atlas, name, icon->sprite)) {
            engine::LogError("UIUpgradeItem '" + gameObject().name() + "': sprite '" + name +
                             "' is not in the icon's atlas; the icon is left as it was");
        }
    }
    if (engine::Button* buy = btnAction.Get()) {
        // Short of coins, the buy button stays visible with its price but takes no clicks, and the
        // video button appears beside it.
        buy->interactable = affordable;
    }
    SetActive(btnWatchVideo.Get(), !affordable);
}

void UIUpgradeItem::UpgradeByGold() {
    GameManager* gm = GameManager::Instance;
    if (gm == nullptr || !IsAffordable()) {
        return;
    }
    // The coins are taken before Upgrade, because Upgrade runs Init, which replaces currentPrice
    // with the price of the next level.
    gm->GetProfile().AddGold(-currentPrice, Placement(), false);
    Upgrade();
}

void UIUpgradeItem::WatchVideo() {
    // The video can end after this item is gone, so the callback holds a Ref and looks the item up
    // again instead of capturing this.
    engine::Ref<UIUpgradeItem> self = this;
    ShowRewardVideo(
        [self](int32_t x) {
            UIUpgradeItem* item = self.Get();
            if (x > 0 && item != nullptr && item->gameObject().activeInHierarchy()) {
                item->Upgrade();
            }
        },
        Placement());
}

void UIUpgradeItem::Upgrade() {
    Stats& stats = GameManager::GetStats();
    stats.Upgrade(statsType);
    GameManager* gm = GameManager::Instance;
    if (PlayerDataManager* data = gm != nullptr ? gm->GetPlayerDataManager() : nullptr) {
        data->SetStats(stats);
    }
    // Size must also reach the character already in the level; for the other statistics nothing
    // but the Stats changes here.
    if (statsType == Stats::Type::Size && gm != nullptr) {
        const LevelManager* level = gm->CurrentLevelManager();
        if (Character* player = level != nullptr ? level->Player() : nullptr) {
            player->ScaleUp(Stats::SizeIncreasePerLevel);
        }
    }
    // Every item re-reads the wallet first: Init switches the effect off, and this one plays.
    if (UIUpgrade* owner = owner_.Get()) {
        owner->InitAll();
    } else {
        Init();
    }
    if (engine::GameObject* particles = uiParticleSystem.Get()) {
        particles->SetActive(true);
    }
    if (engine::ParticleSystem* fx = upgradeFX.Get()) {
        // Stopped first, so that a second purchase during the effect starts it over.
        fx->Stop(true);
        fx->Play();
    }
}

}  // namespace brakko
