#include "game/ui/match_flow/ui_show_role.h"

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/characters/character.h"
#include "game/match/game_manager.h"
#include "game/match/level_manager.h"
#include "game/sound/sound_manager.h"
#include "game/ui/match_flow/screen_support.h"
#include "game/vocabulary/weapon_type.h"
#include "game/weapons/role_data.h"
#include "game/weapons/weapon_user.h"

#include <string>

namespace brakko {
namespace {

// The name of the weapon the player holds: its model when one is built, else the model the
// level was told to give.
std::string PlayerWeaponName(const Character& player, const LevelManager& level) {
    if (const WeaponUser* held = player.HeldWeaponModel()) {
        return ToString(held->weaponType);
    }
    const RoleData* data = player.DataRole();
    const int32_t index = level.isForcePlayerRole ? level.playerWeaponIndex : -1;
    if (data != nullptr && index >= 0 && index < static_cast<int32_t>(data->Weapons().size())) {
        return ToString(data->Weapons()[static_cast<size_t>(index)].weaponType);
    }
    return "";
}

}  // namespace

void UiShowRole::Show(bool _isShown, bool isHideMain) {
    UICanvas::Show(_isShown, isHideMain);
    if (!_isShown || !IsShow()) {
        return;
    }
    GameManager* gm = GameManager::Instance;
    LevelManager* level = gm != nullptr ? gm->CurrentLevelManager() : nullptr;
    Character* player = level != nullptr ? level->Player() : nullptr;
    if (player != nullptr) {
        const RoleData* data = player->DataRole();
        const glm::vec4 color = data != nullptr ? data->Color() : RoleColor(player->GetRole());
        if (engine::Image* bg = imgBackground.Get()) {
            bg->color = color;
        }
        if (engine::Text* label = txtRole.Get()) {
            label->color = color;
            // TODO(levels): "Fireman" on the firefighter level once LevelFireFighterManager
            // exists.
            label->SetText(ToString(player->GetRole()));
        }
        if (engine::Text* caption = txtWeapon.Get()) {
            caption->SetText(PlayerWeaponName(*player, *level));
        }
    }
    for (engine::Ref<engine::GameObject>& o : listObjImposter) {
        if (engine::GameObject* obj = o.Get()) {
            obj->SetActive(true);
        }
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySoundStartZezidera();
    }
}

}  // namespace brakko
