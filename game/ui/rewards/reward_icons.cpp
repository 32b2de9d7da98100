/*
 * Puts a reward's picture on an image, either the coin or the catalogue icon found through the
 * player data's texture table. Both functions resize only after a sprite has been set, so an image
 * whose lookup failed keeps its size.
 */
#include "game/ui/rewards/reward_icons.h"

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "game/progression/data_texture.h"
#include "game/progression/player_data_manager.h"
#include "game/ui/match_flow/screen_support.h"

#include <string>

namespace brakko {

void ShowCoinIcon(engine::Image& image) {
    if (SetIcon(image, "coin")) {
        image.SetNativeSize();
    }
}

bool ShowRewardIcon(engine::Image& image, TypeEquipment kind, int32_t id, bool asCoins,
                    bool keepSize) {
    if (asCoins) {
        if (SetIcon(image, "coin") && !keepSize) {
            image.SetNativeSize();
        }
        // The coin path reports true whatever SetIcon returned.
        return true;
    }
    const PlayerDataManager* data = PlayerData();
    const DataTexture* textures = data != nullptr ? data->DataTexture : nullptr;
    const engine::SpriteRef icon =
        textures != nullptr ? textures->GetIcon(kind, id) : engine::SpriteRef{};
    // Missing player data, a missing texture table and an unknown id all arrive here as an empty
    // name, so one check covers the three.
    if (icon.name.empty()) {
        engine::LogWarning(std::string("reward screens: no icon for ") + ToString(kind) + " " +
                           std::to_string(id) + "; the gift picture stays");
        return false;
    }
    image.SetSprite(icon);
    if (!keepSize) {
        image.SetNativeSize();
    }
    return true;
}

}  // namespace brakko
