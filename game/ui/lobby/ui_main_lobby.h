// UiMainLobby: the screen between matches: play, the level label and keys, the settings, the
// upgrade panel, and the gift box that pays a rewarded video with coins (the first gift of a
// launch favours a locked skin or hat of the shop's catalogue). Every show re-reads the level, the
// keys and the gift flag; a hide also hides the play button until the lobby phase shows it.
#pragma once

#include "game/ui/ui_canvas.h"
#include "game/vocabulary/enums.h"

#include "engine/core/event.h"
#include "engine/scene/game_object.h"

#include <cstdint>
#include <vector>

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace brakko {

class UISetting;
class UIUpgrade;

class UiMainLobby : public UICanvas {
public:
    static constexpr int32_t kGiftGoldMin = 400;
    static constexpr int32_t kGiftGoldMax = 999;    // inclusive
    static constexpr int32_t kGiftGoldChance = 80;  // percent, after the first gift

    engine::Ref<engine::Button> btnHide;  // the play button
    engine::Ref<engine::Button> btnLuckySpin;
    engine::Ref<engine::Button> btnSkin;
    engine::Ref<engine::Button> btnSetting;
    engine::Ref<engine::Button> btnGift;
    std::vector<engine::Ref<engine::Image>> listImgKeys;
    engine::Ref<engine::Text> txtCurentLevel;
    // The settings screen the gear opens, and the upgrade panel; both optional.
    engine::Ref<UISetting> uiSetting;
    engine::Ref<UIUpgrade> uiUpgrade;
    // The gift's coins fly from transStartMoveCoin, in transParentFxCoin's space, to the top
    // bar's coin icon.
    engine::Ref<engine::RectTransform> transParentFxCoin;
    engine::Ref<engine::RectTransform> transStartMoveCoin;
    bool isFistOpen = true;

    engine::Button* BtnPlay() const;

    void Show(bool _isShown, bool isHideMain = true) override;
    void ActiveMainLobby() { Show(true, true); }
    void ShowAniHide() { Show(false, true); }
    void Init();

    void OnClickBtnPlay();
    void OnClickBtnGift();
    // Grants whatever `x` says: the gift box pays on any answer of the ad layer.
    void OnRewardGift(int32_t x);
    // A locked skin (hat) of the shop's catalogue the gift may give, not one of the wheel's;
    // -1 when none.
    int32_t GetIdSkin() const;
    int32_t GetIdHat() const;

    void OnDestroy() override;

protected:
    void OnCreate() override;

private:
    void AddGoldReward();
    int32_t RandomGiftable(TypeEquipment kind) const;

    struct Click {
        engine::Ref<engine::Button> button;
        engine::EventToken token;
    };
    std::vector<Click> clicks_;
};

}  // namespace brakko
