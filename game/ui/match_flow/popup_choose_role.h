// The role offer before a match: each item is dealt a different role from Imposter to Mommy
// (Bunny never: the Poppy item offers it on its own), showing the role's colour, name and
// weapon. Tapping an item asks for that role's rewarded video; the grant forces the role on the
// player and moves to SHOW_ROLE. No-thanks moves on without a role and counts the refusal.
// Choices are ignored while a level is loading (a watched video is still spent).
#pragma once

#include "game/ui/ui_canvas.h"
#include "game/vocabulary/enums.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace brakko {

class PopupChooseRole;

class RoleChooserItem : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> imageRole;  // the weapon picture, tinted with the role colour
    engine::Ref<engine::Text> textMesh;    // role name
    engine::Ref<engine::Text> textWeapon;  // under the picture; hidden (weapon keys are internal)
    engine::Ref<engine::GameObject> transParentFx;  // the weapon effect goes under it
    engine::Ref<PopupChooseRole> popupChooseRole;
    engine::Ref<engine::GameObject> fxWeapon;  // run time: the weapon effect shown

    Role GetRole() const { return role_; }
    int32_t WeaponIndex() const { return weaponIndex_; }  // -1: the role has no weapon

    void Init(Role role);

    void Awake() override;

private:
    Role role_ = Role::Imposter;
    int32_t weaponIndex_ = -1;
};

// The Bunny offer: an item that deals itself Bunny when it starts.
class RoleChooseItemPoppy : public RoleChooserItem {
public:
    void Start() override { Init(Role::Bunny); }
};

class PopupChooseRole : public UICanvas {
public:
    // Roles the offer deals: Imposter up to Mommy.
    static constexpr int32_t kDealtRoleCount = kRoleCount - 1;

    std::vector<engine::Ref<RoleChooserItem>> roleChooserItems;  // at most kDealtRoleCount
    engine::Ref<engine::Button> btNoThanks;
    engine::Ref<RoleChooserItem> roleChosenItem;  // run time: the item last tapped

    void Show(bool _isShown, bool isHideMain = true) override;
    void OnRoleChosen(RoleChooserItem& item);
    // The video of the chosen role was watched (any reward value).
    void OnRoleRewarded();
    void OnClickNoThanks();

    // Fills `out` with different roles drawn uniformly from Imposter..Mommy.
    static void DealRoles(std::span<Role> out);

protected:
    void OnCreate() override;
};

}  // namespace brakko
