// PrefabStorage: the shared asset store of the main scene (hats, death poses, effects, the trap
// and cooldown templates, the level skies), reachable through Instance once it is created.
// Everything is set in the main scene's file and lives for the run.
#pragma once

#include "engine/scene/component.h"
#include "game/vocabulary/weapon_type.h"

#include <vector>

namespace engine {
class MaterialAsset;
class Template;
}  // namespace engine

namespace brakko {

// One entry of the weapon-effect map (stored as a list in content).
struct WeaponFx {
    WeaponType weaponType = WeaponType{};
    engine::Template* fx = nullptr;
};

class PrefabStorage : public engine::Component {
public:
    static PrefabStorage* Instance;

    std::vector<engine::Template*> Hats;
    engine::Template* DefaultDiePoser = nullptr;
    engine::Template* PrefabIce = nullptr;
    engine::Template* PrefabDieLightingStandard = nullptr;
    engine::Template* PrefabDieLightingHuggy = nullptr;
    engine::Template* PrefabDieLightingMommy = nullptr;
    std::vector<WeaponFx> DictWeaponsFX;
    engine::Template* Trap = nullptr;
    engine::Template* CooldownSprite = nullptr;
    engine::Template* ObjFxCoin = nullptr;
    std::vector<engine::MaterialAsset*> skyboxes;
    engine::Template* BunnyDiePoser = nullptr;

    // The effect of a weapon type, or null when the map has none.
    engine::Template* GetWeaponFx(WeaponType type) const;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace brakko
