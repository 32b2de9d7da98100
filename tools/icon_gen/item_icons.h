// The catalogue's item icons: one per hat, skin, pet and skill, named as the catalogue's
// DataTexture lists them ("hat_party_hat", "skin_color_red", "pet_1", "skill_katana"), plus
// the few shop glyphs (tab states, the empty key, the coin pile). Objects carry their own
// colours; skins are a crewmate in the skin's colour with its costume drawn over.
#pragma once

#include "tools/icon_gen/raster.h"

#include <functional>
#include <string>
#include <vector>

namespace icon_gen {

struct NamedIcon {
    std::string name;
    std::function<void(IconPainter&)> draw;
};

void AppendItemIcons(std::vector<NamedIcon>& out);

}  // namespace icon_gen
