// ItemSkinShop: one entry of the character shop, bound to one catalogue record. It reads its
// state from the saved data on every Init: locked entries show a button per unlock way of the
// record (wheel, coins, videos), unlocked ones a wear or a take-off button; a record with no
// unlock way is free. Actions write the
// saved data through PlayerDataManager (unlocking also wears), then refresh by kind: the four
// kinds differ only in what they preview and which tab they reload.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/progression/data_shop.h"
#include "game/vocabulary/enums.h"

#include <cstdint>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace brakko {

class ShopCharacter;

class ItemSkinShop : public engine::Component {
public:
    // Indices of listBtnBehavior.
    enum Behaviour : int { kSpin = 0, kBuy = 1, kVideo = 2, kTakeOff = 3, kWear = 4 };
    static constexpr int kBehaviourCount = 5;
    // Shown action buttons stack up from the entry's bottom (canvas units from its centre).
    static constexpr float kBottomButtonY = -118.0f;
    static constexpr float kButtonStep = 76.0f;

    engine::Ref<engine::Image> icon;
    std::vector<engine::Ref<engine::Button>> listBtnBehavior;
    engine::Ref<engine::Button> btnView;
    engine::Ref<engine::Text> txtVideo;
    engine::Ref<engine::Text> txtCoin;
    DataShop dataShop;
    engine::Ref<ShopCharacter> shopCharacter;

    virtual TypeEquipment Kind() const = 0;
    virtual void Init(const DataShop& data);
    virtual void OnClickBtnView();
    virtual void OnClickBtnBehaviour(int idBehaviour);
    // The grant of a watched video (whatever the integer): one more video, unlocking (and
    // wearing) the item once enough were watched.
    void OnRewardedVideo(int32_t x);

    bool IsUnlocked() const;
    bool IsWorn() const;
    // Whether action button `i` is shown now (tests, the autopilot).
    bool IsBehaviourShown(int i) const;

    void Awake() override;
    void OnDestroy() override;

protected:
    enum class Action { Buy, TakeOff, Wear, Video };
    // What the kind refreshes after `action` (the shop's table).
    virtual void Refresh(Action action);
    // Shows this item on the shop's preview.
    void Preview(int32_t id) const;
    void ReloadTab() const;

private:
    void StackShownButtons();
    void Buy();
    void WatchVideo();

    struct Click {
        engine::Ref<engine::Button> button;
        engine::EventToken token;
    };
    std::vector<Click> clicks_;
};

class ItemHat : public ItemSkinShop {
public:
    TypeEquipment Kind() const override { return TypeEquipment::HAT; }
};

class ItemSkin : public ItemSkinShop {
public:
    TypeEquipment Kind() const override { return TypeEquipment::SKIN; }

protected:
    void Refresh(Action action) override;
};

class ItemPet : public ItemSkinShop {
public:
    TypeEquipment Kind() const override { return TypeEquipment::PET; }

protected:
    void Refresh(Action action) override;
};

class ItemSkill : public ItemSkinShop {
public:
    TypeEquipment Kind() const override { return TypeEquipment::SKILL; }

protected:
    void Refresh(Action action) override;
};

}  // namespace brakko
