// UILevelInfo: the header over a match: the players-left counter (or level timer), the current
// and next level numbers, the bonus-time badge of timed levels and the in-match gift box, shown
// only when the remote flag "config_show_box_gift_ingame" is on.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace brakko {

class UIKillCounter;

class UILevelInfo : public engine::Component {
public:
    static constexpr const char* kGiftFlag = "config_show_box_gift_ingame";

    engine::Ref<UIKillCounter> killCounter;
    engine::Ref<engine::Text> currentLevelText;
    engine::Ref<engine::Text> nextLevelText;
    engine::Ref<engine::GameObject> objBonusTime;
    engine::Ref<engine::GameObject> objBtnGift;

    // When a match is prepared and after a revive.
    void Init();
    void Show(bool isShown);
};

}  // namespace brakko
