/*
 * Gives the screens null-tolerant access to the managers. Lookups go through GameManager::Instance
 * and sounds through SoundManager, each checked on every call and not cached, so a manager that
 * appears later is picked up. RoleColor builds on FindRoleData and shares its warning.
 */
#include "game/ui/match_flow/screen_support.h"

#include "engine/content/asset_database.h"
#include "engine/core/log.h"
#include "engine/render/sprite_atlas_asset.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_sprite.h"
#include "game/match/game_manager.h"
#include "game/sound/sound_manager.h"
#include "game/weapons/role_data.h"

#include <string>

namespace brakko {

RoleData* FindRoleData(Role role) {
    GameManager* gm = GameManager::Instance;
    if (gm != nullptr) {
        // A linear search that skips null entries; if two entries have the same role, the first
        // one wins.
        for (RoleData* data : gm->roleDatas) {
            if (data != nullptr && data->Role() == role) {
                return data;
            }
        }
    }
    engine::LogWarning(std::string("GameManager.roleDatas: no role data for ") + ToString(role));
    return nullptr;
}

glm::vec4 RoleColor(Role role) {
    const RoleData* data = FindRoleData(role);
    return data != nullptr ? data->Color() : glm::vec4(1.0f);
}

PlayerDataManager* PlayerData() {
    // Null both without a game manager and when the manager has no player data, so callers need
    // one check.
    GameManager* gm = GameManager::Instance;
    return gm != nullptr ? gm->GetPlayerDataManager() : nullptr;
}

void PlayButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySoundButton();
    }
}

void PlayRewardSound() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySoundReward();
    }
}

// The atlas is asked for on each call, and a missing database, atlas or icon ends in the same
// warning. On success the sprite is written straight into `image`.
bool SetIcon(engine::Image& image, std::string_view name) {
    engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    engine::SpriteAtlasAsset* atlas =
        assets != nullptr ? assets->Load<engine::SpriteAtlasAsset>(kIconAtlas) : nullptr;
    if (atlas != nullptr && engine::FindSpriteRef(atlas, name, image.sprite)) {
        return true;
    }
    engine::LogWarning(std::string("icon '") + std::string(name) + "' is not in " + kIconAtlas +
                       "; the image keeps its sprite");
    return false;
}

}  // namespace brakko
