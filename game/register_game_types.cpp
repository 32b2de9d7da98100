#include "game/register_game_types.h"

#include "engine/content/type_registry.h"
#include "engine/nav/register_nav_types.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/register_render_types.h"
#include "engine/ui/register_ui_types.h"
#include "game/common/auto_destructor.h"
#include "game/common/camera_controller.h"
#include "game/common/preset_positioner.h"
#include "game/common/quaternion_identity.h"
#include "game/match/appearance_enums.h"
#include "game/match/enums.h"
#include "game/match/game_manager.h"
#include "game/match/level_manager.h"
#include "game/match/weapon_type.h"
#include "game/progression/player_data_manager.h"
#include "game/services/ad_manager.h"
#include "game/ui/ui_controller.h"
#include "game/weapons/role_data.h"

#include <vector>

namespace brakko {
namespace {

// Every member of an enumeration, read back from its own text table, so content names
// members exactly as the code does.
template <class E>
void RegisterEnum(engine::TypeRegistry& r) {
    constexpr int32_t kHighestValue = 1024;
    std::vector<engine::EnumMember> members;
    for (int32_t v = -1; v <= kHighestValue; ++v) {
        E e;
        if (TryFromValue(v, e)) {
            members.push_back({ToString(e), v});
        }
    }
    r.Enum<E>(std::span<const engine::EnumMember>(members));
}

void RegisterEnums(engine::TypeRegistry& r) {
    RegisterEnum<GameState>(r);
    RegisterEnum<LevelType>(r);
    RegisterEnum<LevelResult>(r);
    RegisterEnum<Role>(r);
    RegisterEnum<Perspective>(r);
    RegisterEnum<CharacterAction>(r);
    RegisterEnum<CollectibleType>(r);
    RegisterEnum<Skill>(r);
    RegisterEnum<AttackType>(r);
    RegisterEnum<TypeAttackHuggy>(r);
    RegisterEnum<TypeRareWeapon>(r);
    RegisterEnum<Layer>(r);
    RegisterEnum<TypeItem>(r);
    RegisterEnum<TypeGift>(r);
    RegisterEnum<TypeEquipment>(r);
    RegisterEnum<TypeTabShopCharacter>(r);
    RegisterEnum<TypeUnlockSkin>(r);
    RegisterEnum<TypeDialogReward>(r);
    RegisterEnum<TypeSoundIngame>(r);
    RegisterEnum<WeaponType>(r);
    RegisterEnum<Skin>(r);
    RegisterEnum<TypeHat>(r);
    RegisterEnum<TypePet>(r);
    r.Enum<TypeDestroy>({{"Disable", 0}, {"PutToPool", 1}, {"Destroy", 2}});
}

void RegisterMatch(engine::TypeRegistry& r) {
    r.Component<GameManager>("GameManager")
        .Field("uiController", &GameManager::uiController)
        .Field("mainCamera", &GameManager::mainCamera)
        .Field("playerDataManager", &GameManager::playerDataManager)
        .Field("roleDatas", &GameManager::roleDatas)
        .Field("videoLevel", &GameManager::videoLevel)
        .Field("coinInitial", &GameManager::coinInitial)
        .Field("coinIncrease", &GameManager::coinIncrease)
        .Field("bonusStepInterstitial", &GameManager::bonusStepInterstitial)
        .Field("bonusStartIndex", &GameManager::bonusStartIndex)
        .Field("tutorialStartIndex", &GameManager::tutorialStartIndex)
        .Field("levelStartIndex", &GameManager::levelStartIndex)
        .Field("lvlBossStartIndex", &GameManager::lvlBossStartIndex)
        .Field("loopLevelMin", &GameManager::loopLevelMin)
        .Field("randomScaleLevelMin", &GameManager::randomScaleLevelMin)
        .Field("SpeedPoweupBonus", &GameManager::SpeedPoweupBonus)
        .Field("characterPrefabs", &GameManager::characterPrefabs)
        .Field("collectiblePrefabs", &GameManager::collectiblePrefabs)
        .Field("fxWinPrefab", &GameManager::fxWinPrefab)
        .Field("objFxWin", &GameManager::objFxWin);
    r.Component<LevelManager>("LevelManager")
        .Field("isTimeLevel", &LevelManager::isTimeLevel)
        .Field("isPlayerRoleChoosable", &LevelManager::isPlayerRoleChoosable);
}

void RegisterCommon(engine::TypeRegistry& r) {
    r.Component<CameraController>("CameraController");
    r.Component<AutoDestructor>("AutoDestructor")
        .Field("timeDestroy", &AutoDestructor::timeDestroy)
        .Field("isPutToPool", &AutoDestructor::isPutToPool)
        .Field("typeDestroy", &AutoDestructor::typeDestroy);
    r.Component<QuaternionIdentity>("QuaternionIdentity")
        .Field("quaternion", &QuaternionIdentity::quaternion);
    r.Component<PresetPositioner>("PresetPositioner")
        .Field("presetPosition", &PresetPositioner::presetPosition)
        .Field("presetRotation", &PresetPositioner::presetRotation)
        .Field("presetScale", &PresetPositioner::presetScale)
        .Field("canSet", &PresetPositioner::canSet)
        .Field("isLocally", &PresetPositioner::isLocally);
}

void RegisterProgressionAndServices(engine::TypeRegistry& r) {
    r.Component<PlayerDataManager>("PlayerDataManager")
        .Field("botNamesPath", &PlayerDataManager::botNamesPath);
    r.Component<AdManager>("AdManager");
    r.Asset<RoleData>("RoleData");
}

void RegisterUi(engine::TypeRegistry& r) {
    r.Component<UiMainLobby>("UiMainLobby");
    r.Component<UiController>("UiController")
        .Field("UiMainLobby", &UiController::uiMainLobby)
        .Field("Loading", &UiController::Loading)
        .Field("PopupNotiNoInternet", &UiController::PopupNotiNoInternet);
}

}  // namespace

void RegisterGameTypes(engine::TypeRegistry& registry) {
    // The engine's own components that game content uses.
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterNavTypes(registry);
    engine::RegisterRenderTypes(registry);
    engine::RegisterUiTypes(registry);
    RegisterEnums(registry);
    RegisterMatch(registry);
    RegisterCommon(registry);
    RegisterProgressionAndServices(registry);
    RegisterUi(registry);
}

}  // namespace brakko
