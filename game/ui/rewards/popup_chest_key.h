// PopupChestKey: the chest room the lobby opens with three keys. Each chest opened costs a key
// and gives 100 to 249 coins; once a video has been watched here (it gives three more keys), the
// next chest opened holds the current reward-track item (its coin value when already owned) and
// the track moves on. At most two videos per room. Closing throws away the keys left; each
// opening starts afresh. When the room hides, the lobby shows again.
#pragma once

#include "game/progression/data_reward_end_game.h"
#include "game/ui/ui_canvas.h"

#include <cstdint>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace brakko {

class PopupChestKey;

class ItemChest : public engine::Component {
public:
    engine::Ref<engine::Button> btnChest;
    engine::Ref<engine::Image> imgIconReward;
    engine::Ref<engine::GameObject> objRewardCoin;
    engine::Ref<engine::Text> txtAmountCoin;
    engine::Ref<PopupChestKey> popupChestKey;
    RewardEndGame _reward;

    void Init(const RewardEndGame& reward);
    void OnClickBtnChest();
    bool IsOpened() const;

    void Awake() override;
};

class PopupChestKey : public UICanvas {
public:
    static constexpr int32_t kVideoKeys = 3;
    static constexpr int32_t kMaxVideos = 2;
    static constexpr const char* kNotEnoughKeyText = "Not Enough Key";

    std::vector<engine::Ref<engine::Image>> listObjKeys;
    std::vector<engine::Ref<ItemChest>> listChest;
    engine::Ref<engine::Image> imgIconReward;
    engine::Ref<engine::Button> btnVideo;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnDone;
    RewardEndGame reward;
    int32_t NumberWatchVideo = 0;
    bool IsOpenPrize = false;

    void Init(const RewardEndGame& prize);
    void Show(bool _isShown, bool isHideMain = true) override;
    // Lays out the keys after a chest: the video button when none is left (the done button
    // after two videos), else one picture per key.
    void LayoutKeys();
    void OnClickBtnVideo();
    void OnRewardVideo(int32_t x);
    void OnClickBtnClose();
    void OnClickBtnDone();
    // The lobby may come up after the room (a level finishing its load): it goes again.
    void Update() override;

protected:
    void OnCreate() override;

private:
    bool lobbyHidden_ = false;
};

}  // namespace brakko
