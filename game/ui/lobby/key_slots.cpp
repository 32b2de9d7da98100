/*
 * Shows a key count as a row of icons and reads a slot back from its sprite or colour.
 * LayoutKeySlots and IsKeySlotFull share the catalogue lookup and the full tint, so a change to
 * how slots are marked concerns both.
 */
#include "game/ui/lobby/key_slots.h"

#include "engine/ui/image.h"
#include "game/match/game_manager.h"
#include "game/progression/data_texture.h"
#include "game/progression/player_data_manager.h"

#include <algorithm>

namespace brakko {
namespace {

// Without the catalogue's key icons the key sprite is tinted: as drawn, and greyed out.
constexpr glm::vec4 kFullKey{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kEmptyKey{0.3f, 0.3f, 0.3f, 0.6f};

const DataTexture* Catalogue() {
    GameManager* gm = GameManager::Instance;
    const PlayerDataManager* data = gm != nullptr ? gm->GetPlayerDataManager() : nullptr;
    return data != nullptr ? data->DataTexture : nullptr;
}

}  // namespace

void LayoutKeySlots(std::span<const engine::Ref<engine::Image>> slots, int32_t keys) {
    // Clamping before the cast keeps a negative count from turning into a huge size_t: -1 gives 0
    // and 5 gives 3.
    const size_t full = static_cast<size_t>(std::clamp(keys, 0, kMaxKeySlots));
    const DataTexture* textures = Catalogue();
    const engine::SpriteRef fullIcon = textures ? textures->GetIconKey(true) : engine::SpriteRef{};
    const engine::SpriteRef emptyIcon =
        textures ? textures->GetIconKey(false) : engine::SpriteRef{};
    // Both icons must exist; with just one, the whole row uses tints.
    const bool icons = fullIcon.texture != 0 && emptyIcon.texture != 0;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (engine::Image* slot = slots[i].Get()) {
            const bool isFull = i < full;
            if (icons) {
                slot->SetSprite(isFull ? fullIcon : emptyIcon);
                // Clears a grey tint left by an earlier layout without icons.
                slot->color = kFullKey;
            } else {
                slot->color = isFull ? kFullKey : kEmptyKey;
            }
        }
    }
}

bool IsKeySlotFull(const engine::Image& slot) {
    const DataTexture* textures = Catalogue();
    const engine::SpriteRef fullIcon = textures ? textures->GetIconKey(true) : engine::SpriteRef{};
    if (fullIcon.texture != 0 && slot.sprite.texture == fullIcon.texture) {
        // Both icons may share one texture, so the name decides.
        return slot.sprite.name == fullIcon.name;
    }
    return slot.color == kFullKey;
}

}  // namespace brakko
