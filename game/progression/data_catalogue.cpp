/*
 * Looks items up in the loaded catalogue: shop records and icon names by item kind, sprites by
 * icon name, and a random wheel slot. The item and key icon getters choose a list and hand it to
 * At, which checks the index and passes the name on to Named, which cuts the sprite from the
 * shared atlas. Nothing here changes the catalogue.
 */
#include "engine/core/random.h"
#include "engine/render/sprite_atlas_asset.h"
#include "engine/ui/ui_sprite.h"
#include "game/progression/data_lucky_wheel.h"
#include "game/progression/data_shop.h"
#include "game/progression/data_texture.h"

namespace brakko {

const std::vector<DataShop>& DataShopSkin::List(TypeEquipment kind) const {
    switch (kind) {
        case TypeEquipment::HAT:
            return listDataShopHats;
        case TypeEquipment::SKIN:
            return listDataShopSkins;
        case TypeEquipment::PET:
            return listDataShopPets;
        case TypeEquipment::SKILL:
            return listDataShopSkills;
    }
    // A reference must still bind to a real list when kind matches no case, so hats stand in.
    return listDataShopHats;
}

const std::vector<std::string>& DataTexture::Icons(TypeEquipment kind) const {
    switch (kind) {
        case TypeEquipment::HAT:
            return ListIconHats;
        case TypeEquipment::SKIN:
            return ListIconSkins;
        case TypeEquipment::PET:
            return ListIconPets;
        case TypeEquipment::SKILL:
            return ListIconSkills;
    }
    return ListIconHats;
}

engine::SpriteRef DataTexture::Named(const std::string& name) const {
    engine::SpriteRef out;
    engine::FindSpriteRef(atlas, name, out);
    return out;
}

engine::SpriteRef DataTexture::At(const std::vector<std::string>& list, int32_t id) const {
    // With three names, ids 0 to 2 pass, while 3 and -1 give the empty sprite.
    if (id < 0 || size_t(id) >= list.size()) {
        return {};
    }
    return Named(list[size_t(id)]);
}

engine::SpriteRef DataTexture::GetIconHat(int32_t id) const {
    return At(ListIconHats, id);
}

engine::SpriteRef DataTexture::GetIconSkin(int32_t id) const {
    return At(ListIconSkins, id);
}

engine::SpriteRef DataTexture::GetIconPet(int32_t id) const {
    return At(ListIconPets, id);
}

engine::SpriteRef DataTexture::GetIconSkill(int32_t id) const {
    // Only -1 is mapped to skill 0; -2 still reaches At and gives the empty sprite.
    return At(ListIconSkills, id == -1 ? 0 : id);
}

engine::SpriteRef DataTexture::GetIcon(TypeEquipment kind, int32_t id) const {
    // Skills go through GetIconSkill so that its rule for -1 holds here too.
    return kind == TypeEquipment::SKILL ? GetIconSkill(id) : At(Icons(kind), id);
}

engine::SpriteRef DataTexture::GetIconKey(bool isActive) const {
    return At(ListIconSprKey, isActive ? 0 : 1);
}

engine::SpriteRef DataTexture::GetIconCoin() const {
    return Named(IconCoin);
}

int32_t DataLuckyWheel::GetIdLuckyWheel() const {
    // The 0 returned for an empty list is not a valid index, so check the list before using it.
    if (ListDataRewrds.empty()) {
        return 0;
    }
    return engine::Random::RangeInt(0, int32_t(ListDataRewrds.size()));
}

}  // namespace brakko
