// The role reveal before the countdown: the player's role name on a background in the role's
// colour, the weapon the player holds, and the impostor-start sound. Opened when the show-role
// phase starts and hidden when it ends.
#pragma once

#include "game/ui/ui_canvas.h"

#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace brakko {

class UiShowRole : public UICanvas {
public:
    std::vector<engine::Ref<engine::GameObject>> listObjImposter;
    engine::Ref<engine::Image> imgBackground;
    engine::Ref<engine::Text> txtRole;
    // TODO(progression): the weapon atlas sprite of the held weapon; the sword icon until then.
    engine::Ref<engine::Image> imgWeapon;
    engine::Ref<engine::Text> txtWeapon;  // hidden: weapon keys are internal, not names

    void Show(bool _isShown, bool isHideMain = true) override;
};

}  // namespace brakko
