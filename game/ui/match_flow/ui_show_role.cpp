/*
 * Fills the role reveal from the live player of the current level each time the screen opens. Show
 * follows manager, level and player in turn; if one is missing, the texts and colours stay as they
 * are, but the extra objects and the start sound still come. A firefighter level swaps both the
 * role name and the weapon picture.
 */
#include "game/ui/match_flow/ui_show_role.h"

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/appearance/skin_changer.h"
#include "game/characters/character.h"
#include "game/match/game_manager.h"
#include "game/match/level_fire_fighter_manager.h"
#include "game/match/level_manager.h"
#include "game/progression/data_texture.h"
#include "game/progression/player_data_manager.h"
#include "game/sound/sound_manager.h"
#include "game/ui/match_flow/screen_support.h"
#include "game/weapons/role_data.h"

namespace brakko {

void UiShowRole::Show(bool _isShown, bool isHideMain) {
    UICanvas::Show(_isShown, isHideMain);
    // Hiding, or a show that did not take effect, must not play the sound or change the texts.
    if (!_isShown || !IsShow()) {
        return;
    }
    GameManager* gm = GameManager::Instance;
    LevelManager* level = gm != nullptr ? gm->CurrentLevelManager() : nullptr;
    Character* player = level != nullptr ? level->Player() : nullptr;
    // A player implies a level and a game manager, which is why `gm` is used below without another
    // check.
    if (player != nullptr) {
        const RoleData* data = player->DataRole();
        // The player's own role data comes first; without it the colour is looked up by role, and
        // is white if that fails too.
        const glm::vec4 color = data != nullptr ? data->Color() : RoleColor(player->GetRole());
        if (engine::Image* bg = imgBackground.Get()) {
            bg->color = color;
        }
        if (engine::Text* label = txtRole.Get()) {
            // The cast gives null for other level types, so the test needs no flag on the level.
            label->color = color;
            // The firefighter level's Gunner holds an extinguisher: it is the Fireman.
            const bool fireman = dynamic_cast<LevelFireFighterManager*>(level) != nullptr;
            label->SetText(fireman ? std::string("Fireman")
                                   : std::string(ToString(player->GetRole())));
        }
        // The weapon's name is an internal key: the reveal names the role only.
        if (engine::Text* caption = txtWeapon.Get()) {
            caption->SetText("");
            caption->gameObject().SetActive(false);
        }
        const PlayerDataManager* saved = gm->GetPlayerDataManager();
        const DataTexture* textures = saved != nullptr ? saved->DataTexture : nullptr;
        const SkinChanger* look = player->SkinCharater();
        // Needs the picture, the catalogue and the player's look together; if one is null, the
        // template's picture stays.
        if (engine::Image* weapon = imgWeapon.Get(); weapon && textures && look) {
            // The Fireman holds no gun: the reveal shows the firefighter's hat instead.
            const engine::SpriteRef icon =
                dynamic_cast<LevelFireFighterManager*>(level) != nullptr
                    ? textures->GetIconHat(LevelFireFighterManager::kFirefighterHat)
                    : textures->GetIconSkill(int32_t(look->Skill()));
            // Texture 0 means that the catalogue has no such icon, and the sprite and its tint are
            // both left alone.
            if (icon.texture != 0) {
                weapon->SetSprite(icon);
                weapon->color = glm::vec4(1.0f);  // the icon carries its own colours
            }
        }
    }
    // These objects are switched on here and not off again by this class.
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
