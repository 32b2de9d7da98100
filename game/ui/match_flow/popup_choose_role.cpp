/*
 * Connects the role cards to the match. Show deals a different role to each card and saves the
 * deal with the player data. A tap goes from the card's button to OnRoleChosen, which remembers
 * the card and starts a video. The grant comes back through OnRoleRewarded, which writes the role
 * into the current level before it changes the state. A refusal takes the shorter path through
 * OnClickNoThanks. The two ways out share the counter NumberIgnorChooseRole: a grant sets it to 0,
 * a refusal adds 1.
 */
#include "game/ui/match_flow/popup_choose_role.h"

#include "engine/content/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/common/prefab_storage.h"
#include "game/match/game_manager.h"
#include "game/match/level_manager.h"
#include "game/progression/player_data_manager.h"
#include "game/ui/match_flow/screen_support.h"
#include "game/ui/reward_video.h"
#include "game/vocabulary/weapon_type.h"
#include "game/weapons/role_data.h"

#include <cassert>
#include <string>

namespace brakko {

// The popup is looked up at the moment of the click, so popupChooseRole may be wired after Awake,
// and a click without a popup just plays the sound.
void RoleChooserItem::Awake() {
    if (engine::Button* b = button.Get()) {
        b->onClick.Subscribe([this] {
            PlayButtonSound();
            if (PopupChooseRole* popup = popupChooseRole.Get()) {
                popup->OnRoleChosen(*this);
            }
        });
    }
}

// Can run again on the same card: each call overwrites the role, colour, texts and weapon index
// and replaces the previous effect. A role without data gives a white card with its name, weapon
// index -1 and no effect.
void RoleChooserItem::Init(Role role) {
    role_ = role;
    weaponIndex_ = -1;
    RoleData* data = FindRoleData(role);
    glm::vec4 color = data != nullptr ? data->Color() : glm::vec4(1.0f);
    // Forces full opacity, whatever alpha the role data holds.
    color.w = 1.0f;
    if (engine::Button* b = button.Get()) {
        if (engine::Image* face = b->gameObject().GetComponent<engine::Image>()) {
            face->color = color;
        }
    }
    if (engine::Text* label = textMesh.Get()) {
        label->SetText(ToString(role));
    }
    // The effect of the last deal goes first, also when the new role turns out to have none;
    // otherwise effects would pile up under the card.
    if (engine::GameObject* old = fxWeapon.Get()) {
        engine::World::Current().Destroy(old);
        fxWeapon = nullptr;
    }
    const WeaponModel* weapon = nullptr;
    if (data != nullptr) {
        weaponIndex_ = data->GetIdWeapon();
        // Checked before indexing Weapons(): with 3 weapons, 0 to 2 pass. An index outside leaves
        // `weapon` null, so the card gets no effect.
        if (weaponIndex_ >= 0 && weaponIndex_ < static_cast<int32_t>(data->Weapons().size())) {
            weapon = &data->Weapons()[static_cast<size_t>(weaponIndex_)];
        }
    }
    // The weapon atlas is not drawn yet: the picture is the sword icon in the role colour. The
    // weapon's name is an internal key, never shown: the card names the role only.
    if (engine::Image* picture = imageRole.Get()) {
        picture->color = color;
    }
    if (engine::Text* caption = textWeapon.Get()) {
        caption->SetText("");
        caption->gameObject().SetActive(false);
    }
    if (weapon == nullptr || PrefabStorage::Instance == nullptr) {
        return;
    }
    engine::Template* fx = PrefabStorage::Instance->GetWeaponFx(weapon->weaponType);
    engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    if (fx != nullptr && assets != nullptr) {
        engine::GameObject* parent = transParentFx.Get();
        if (engine::GameObject* made =
                assets->Instantiate(*fx, parent != nullptr ? &parent->transform() : nullptr)) {
            made->SetActive(true);
            fxWeapon = made;
        }
    }
}

void PopupChooseRole::OnCreate() {
    if (engine::Button* b = btNoThanks.Get()) {
        b->onClick.Subscribe([this] { OnClickNoThanks(); });
    }
}

// A partial shuffle that needs no retries: a drawn role is overwritten by the last one still in
// the pool and the pool shrinks by one. With four roles {0,1,2,3} and a draw at 1, the slot gets 1
// and the pool becomes {0,3,2}. `out` may not be longer than the pool.
void PopupChooseRole::DealRoles(std::span<Role> out) {
    assert(out.size() <= static_cast<size_t>(kDealtRoleCount));
    Role pool[kDealtRoleCount];
    int32_t left = kDealtRoleCount;
    for (int32_t i = 0; i < kDealtRoleCount; ++i) {
        // Relies on the dealt roles having the consecutive values 0 to kDealtRoleCount - 1, with
        // Bunny outside that range.
        pool[i] = static_cast<Role>(i);
    }
    for (Role& slot : out) {
        const int32_t at = engine::Random::RangeInt(0, left);
        slot = pool[at];
        pool[at] = pool[--left];
    }
}

void PopupChooseRole::Show(bool _isShown, bool isHideMain) {
    UICanvas::Show(_isShown, isHideMain);
    // Asked after the base call, so a show that did not take effect deals nothing and leaves the
    // saved roles alone.
    if (!_isShown || !IsShow()) {
        return;
    }
    std::vector<Role> roles(roleChooserItems.size());
    DealRoles(roles);
    for (size_t i = 0; i < roles.size(); ++i) {
        // An unset card still uses up its role, and that role stays in the list saved below.
        if (RoleChooserItem* item = roleChooserItems[i].Get()) {
            item->Init(roles[i]);
        }
    }
    PlayerDataManager* data = PlayerData();
    if (data != nullptr && !roles.empty()) {
        data->SetLastLevelRoles(roles);
    }
}

void PopupChooseRole::OnRoleChosen(RoleChooserItem& item) {
    roleChosenItem = &item;
    // The video may end after the popup is gone, so the callback holds a Ref and checks it instead
    // of using `this`.
    engine::Ref<PopupChooseRole> self = this;
    ShowRewardVideo(
        [self](int32_t) {
            if (PopupChooseRole* popup = self.Get()) {
                popup->OnRoleRewarded();
            }
        },
        std::string("video_role_") + ToString(item.GetRole()));
}

void PopupChooseRole::OnRoleRewarded() {
    // Closes before the checks, so the popup goes away even when the grant is then ignored.
    Show(false, true);
    GameManager* gm = GameManager::Instance;
    RoleChooserItem* item = roleChosenItem.Get();
    if (gm == nullptr || gm->IsLevelLoading() || item == nullptr) {
        return;
    }
    // The level gets its role before the state changes, so whatever reacts to SHOW_ROLE already
    // finds it.
    if (LevelManager* level = gm->CurrentLevelManager()) {
        level->isForcePlayerRole = true;
        level->playerRole = item->GetRole();
        level->playerWeaponIndex = item->WeaponIndex();
    }
    gm->GameStateController().ChangeState(GameState::SHOW_ROLE);
    if (PlayerDataManager* data = PlayerData()) {
        data->NumberIgnorChooseRole = 0;
    }
}

void PopupChooseRole::OnClickNoThanks() {
    GameManager* gm = GameManager::Instance;
    // Unlike the grant, a refusal during loading leaves the popup open and is not counted.
    if (gm == nullptr || gm->IsLevelLoading()) {
        return;
    }
    if (LevelManager* level = gm->CurrentLevelManager()) {
        level->isForcePlayerRole = false;
    }
    gm->GameStateController().ChangeState(GameState::SHOW_ROLE);
    Show(false, true);
    if (PlayerDataManager* data = PlayerData()) {
        ++data->NumberIgnorChooseRole;
    }
}

}  // namespace brakko
