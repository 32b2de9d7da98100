// DataMaterial: per-skin material lists of the body and the dead body. Carried with the
// catalogue; nothing in the game reads it (skins dress through DataTextureSkin).
#pragma once

#include "engine/content/asset.h"
#include "game/vocabulary/appearance_enums.h"

#include <vector>

namespace engine {
class MaterialAsset;
}

namespace brakko {

struct SkinMaterials {
    Skin skin = Skin::COLOR_RED;
    std::vector<engine::MaterialAsset*> materials;
};

class DataMaterial : public engine::Asset {
public:
    std::vector<SkinMaterials> dictMaterialsBody;
    std::vector<SkinMaterials> dictMaterialsDead;
};

}  // namespace brakko
