// DataTexture: the catalogue's icons, as sprite names of one atlas. Item icon lists are indexed
// by item id; an id at or past the end (or negative) gives an empty sprite, which a widget
// shows as nothing, except that skill -1 (no skill worn) reads as skill 0.
#pragma once

#include "engine/content/asset.h"
#include "engine/ui/image.h"
#include "game/vocabulary/enums.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class SpriteAtlasAsset;
}

namespace brakko {

class DataTexture : public engine::Asset {
public:
    engine::SpriteAtlasAsset* atlas = nullptr;  // where every name below is cut
    std::vector<std::string> ListIconHats;
    std::vector<std::string> ListIconSkins;
    std::vector<std::string> ListIconPets;
    std::vector<std::string> ListIconSkills;
    std::string IconCoin;
    std::string IconCoinLuckyWheel;
    std::vector<std::string> ListIconSprKey;  // 0: full key, 1: empty key

    engine::SpriteRef GetIconHat(int32_t id) const;
    engine::SpriteRef GetIconSkin(int32_t id) const;
    engine::SpriteRef GetIconPet(int32_t id) const;
    engine::SpriteRef GetIconSkill(int32_t id) const;
    // The icon of any kind by the rules above.
    engine::SpriteRef GetIcon(TypeEquipment kind, int32_t id) const;
    engine::SpriteRef GetIconKey(bool isActive) const;
    engine::SpriteRef GetIconCoin() const;
    // The list of `kind`.
    const std::vector<std::string>& Icons(TypeEquipment kind) const;

private:
    engine::SpriteRef At(const std::vector<std::string>& list, int32_t id) const;
    engine::SpriteRef Named(const std::string& name) const;
};

}  // namespace brakko
