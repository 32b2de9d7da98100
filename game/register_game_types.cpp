#include "game/register_game_types.h"

#include "engine/anim/state_machine_behaviour.h"
#include "engine/audio/audio_listener.h"
#include "engine/content/type_registry.h"
#include "engine/nav/register_nav_types.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/material_asset.h"
#include "engine/render/register_render_types.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register_ui_types.h"
#include "engine/ui/touch_controls.h"
#include "game/characters/register_character_types.h"
#include "game/collectibles/collectible_spawners.h"
#include "game/collectibles/register_collectible_types.h"
#include "game/common/auto_destructor.h"
#include "game/common/auto_destructor_fx.h"
#include "game/common/auto_random_value.h"
#include "game/common/material_behaviours.h"
#include "game/common/prefab_storage.h"
#include "game/common/preset_positioner.h"
#include "game/common/quaternion_identity.h"
#include "game/match/camera_controller.h"
#include "game/match/game_manager.h"
#include "game/match/level_manager.h"
#include "game/progression/data_reward_end_game.h"
#include "game/progression/player_data_manager.h"
#include "game/services/register_service_types.h"
#include "game/sound/register_sound_types.h"
#include "game/ui/hud/booster_manager.h"
#include "game/ui/hud/ui_level_info.h"
#include "game/ui/hud/ui_time_countdown.h"
#include "game/ui/lobby/ui_top.h"
#include "game/ui/match_flow/popup_boss_fight.h"
#include "game/ui/match_flow/popup_choose_powerup.h"
#include "game/ui/match_flow/popup_choose_role.h"
#include "game/ui/match_flow/ui_lose.h"
#include "game/ui/match_flow/ui_show_role.h"
#include "game/ui/match_flow/ui_win.h"
#include "game/ui/register_screen_types.h"
#include "game/ui/ui_controller.h"
#include "game/vocabulary/appearance_enums.h"
#include "game/vocabulary/enums.h"
#include "game/vocabulary/weapon_type.h"
#include "game/weapons/register_weapon_picker_types.h"
#include "game/weapons/register_weapon_types.h"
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
    r.Component<CameraController>("CameraController")
        .Field("positionOffsetIngame", &CameraController::positionOffsetIngame)
        .Field("audioListener", &CameraController::audioListener);
    r.Component<GameManager>("GameManager")
        .Field("uiController", &GameManager::uiController)
        .Field("mainCamera", &GameManager::mainCamera)
        .Field("playerDataManager", &GameManager::playerDataManager)
        .Field("roleDatas", &GameManager::roleDatas)
        .Field("videoLevel", &GameManager::videoLevel, {0, 1e6})
        .Field("coinInitial", &GameManager::coinInitial, {0, 1e6})
        .Field("coinIncrease", &GameManager::coinIncrease, {0, 1e6})
        .Field("bonusStepInterstitial", &GameManager::bonusStepInterstitial, {1, 1000})
        .Field("bonusStartIndex", &GameManager::bonusStartIndex, {1, 1000})
        .Field("tutorialStartIndex", &GameManager::tutorialStartIndex, {1, 1000})
        .Field("levelStartIndex", &GameManager::levelStartIndex, {1, 1000})
        .Field("lvlBossStartIndex", &GameManager::lvlBossStartIndex, {1, 1000})
        .Field("loopLevelMin", &GameManager::loopLevelMin, {1, 1000})
        .Field("randomScaleLevelMin", &GameManager::randomScaleLevelMin, {0, 1e6})
        .Field("SpeedPoweupBonus", &GameManager::SpeedPoweupBonus, {0, 50})
        .Field("characterPrefabs", &GameManager::characterPrefabs)
        .Field("collectiblePrefabs", &GameManager::collectiblePrefabs)
        .Field("fxWinPrefab", &GameManager::fxWinPrefab)
        .Field("objFxWin", &GameManager::objFxWin);
    r.Component<LevelManager>("LevelManager")
        .Field("mapCenter", &LevelManager::mapCenter)
        .Field("minDistance", &LevelManager::minDistance, {0, 1000})
        .Field("mapSize", &LevelManager::mapSize, {1, 1000})
        .Field("maxScaleSize", &LevelManager::maxScaleSize, {-1, 100})
        .Field("isTimeLevel", &LevelManager::isTimeLevel)
        .Field("levelTime", &LevelManager::levelTime, {0, 3600})
        .Field("bonusPlayerSpeed", &LevelManager::bonusPlayerSpeed, {-50, 50})
        .Field("bonusAISpeed", &LevelManager::bonusAISpeed, {-50, 50})
        .Field("aiDelayAttackTime", &LevelManager::aiDelayAttackTime, {0, 60})
        .Field("characterBaseScale", &LevelManager::characterBaseScale, {0.01, 100})
        .Field("canAIAttack", &LevelManager::canAIAttack)
        .Field("characterProperty", &LevelManager::characterProperty)
        .Field("isRandomPlayerRole", &LevelManager::isRandomPlayerRole)
        .Field("isForcePlayerRole", &LevelManager::isForcePlayerRole)
        .Field("playerRole", &LevelManager::playerRole)
        .Field("playerWeaponIndex", &LevelManager::playerWeaponIndex, {-1, 1000})
        .Field("isSpawnRandomly", &LevelManager::isSpawnRandomly)
        .Field("characterPositions", &LevelManager::characterPositions)
        .Field("collectibleSpawnerManager", &LevelManager::collectibleSpawnerManager);
}

void RegisterCommon(engine::TypeRegistry& r) {
    r.Component<AutoDestructor>("AutoDestructor")
        .Field("timeDestroy", &AutoDestructor::timeDestroy)
        .Field("isPutToPool", &AutoDestructor::isPutToPool)
        .Field("typeDestroy", &AutoDestructor::typeDestroy);
    r.Component<AutoDestructorFX>("AutoDestructorFX");
    engine::RegisterStateMachineBehaviour("AutoRandomValue", &AutoRandomValue::FromFields);
    r.Component<AutoScrollUV>("AutoScrollUV")
        .Field("targetMaterialSlot", &AutoScrollUV::targetMaterialSlot)
        .Field("propertyName", &AutoScrollUV::propertyName)
        .Field("scrollSpeed", &AutoScrollUV::scrollSpeed);
    r.Component<MaterialValueModifier>("MaterialValueModifier")
        .Field("targetMaterialSlot", &MaterialValueModifier::targetMaterialSlot)
        .Field("propertyName", &MaterialValueModifier::propertyName)
        .Field("valueMin", &MaterialValueModifier::valueMin)
        .Field("valueMax", &MaterialValueModifier::valueMax)
        .Field("speed", &MaterialValueModifier::speed);
    r.Component<MaterialModifier>("MaterialModifier")
        .Field("isRandom", &MaterialModifier::isRandom)
        .Field("mainColor", &MaterialModifier::mainColor);
    r.Struct<WeaponFx>("WeaponFx")
        .Field("weaponType", &WeaponFx::weaponType)
        .Field("fx", &WeaponFx::fx);
    r.Component<PrefabStorage>("PrefabStorage")
        .Field("Hats", &PrefabStorage::Hats)
        .Field("DefaultDiePoser", &PrefabStorage::DefaultDiePoser)
        .Field("PrefabIce", &PrefabStorage::PrefabIce)
        .Field("PrefabDieLightingStandard", &PrefabStorage::PrefabDieLightingStandard)
        .Field("PrefabDieLightingHuggy", &PrefabStorage::PrefabDieLightingHuggy)
        .Field("PrefabDieLightingMommy", &PrefabStorage::PrefabDieLightingMommy)
        .Field("DictWeaponsFX", &PrefabStorage::DictWeaponsFX)
        .Field("Trap", &PrefabStorage::Trap)
        .Field("CooldownSprite", &PrefabStorage::CooldownSprite)
        .Field("ObjFxCoin", &PrefabStorage::ObjFxCoin)
        .Field("skyboxes", &PrefabStorage::skyboxes)
        .Field("BunnyDiePoser", &PrefabStorage::BunnyDiePoser);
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
    r.Struct<RewardEndGame>("RewardEndGame")
        .Field("Type", &RewardEndGame::Type)
        .Field("Id", &RewardEndGame::Id)
        .Field("NumberWin", &RewardEndGame::NumberWin)
        .Field("NumberCoinReplace", &RewardEndGame::NumberCoinReplace);
    r.Asset<DataRewardEndGame>("DataRewardEndGame").Field("Datas", &DataRewardEndGame::Datas);
    r.Component<PlayerDataManager>("PlayerDataManager")
        .Field("botNamesPath", &PlayerDataManager::botNamesPath)
        .Field("DataRewardEndGame", &PlayerDataManager::DataRewardEndGame);
}

void RegisterUi(engine::TypeRegistry& r) {
    r.Component<UiController>("UiController")
        .Field("UiMainLobby", &UiController::uiMainLobby)
        .Field("UiLose", &UiController::uiLose)
        .Field("UiWin", &UiController::uiWin)
        .Field("UiTimeCountdown", &UiController::uiTimeCountdown)
        .Field("UiShowRole", &UiController::uiShowRole)
        .Field("UiTop", &UiController::uiTop)
        .Field("Loading", &UiController::Loading)
        .Field("LevelInfoDisplay", &UiController::levelInfoDisplay)
        .Field("PopupChooseRole", &UiController::popupChooseRole)
        .Field("PopupChoosePowerup", &UiController::popupChoosePowerup)
        .Field("TransParentFxCoin", &UiController::TransParentFxCoin)
        .Field("TransStartMoveCoin", &UiController::TransStartMoveCoin)
        .Field("PopupNotiNoInternet", &UiController::PopupNotiNoInternet)
        .Field("PopupBossFight", &UiController::popupBossFight)
        .Field("BoosterManager", &UiController::boosterManager)
        .Field("ObjJoyStick", &UiController::ObjJoyStick)
        .Field("canvasCrosshair", &UiController::canvasCrosshair);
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
    RegisterSoundTypes(registry);
    RegisterProgressionAndServices(registry);
    RegisterServiceTypes(registry);
    RegisterUi(registry);
    RegisterScreenTypes(registry);
    RegisterWeaponTypes(registry);
    RegisterCharacterTypes(registry);
    RegisterCollectibleTypes(registry);
    RegisterWeaponPickerTypes(registry);
}

}  // namespace brakko
