// The role reveal before the countdown: the player's role name on a background in the role's
// colour, the weapon the player holds (its kind's icon and its model's name), and the
// impostor-start sound. Opened when the show-role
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
    // The catalogue's icon of the player's attack style (its skill); the template's sword when
    // the catalogue has none.
    engine::Ref<engine::Image> imgWeapon;
    engine::Ref<engine::Text> txtWeapon;  // hidden: weapon keys are internal, not names

    void Show(bool _isShown, bool isHideMain = true) override;
};

}  // namespace brakko
