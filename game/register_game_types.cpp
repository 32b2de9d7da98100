/*
 * Ties the names written in content to C++ types and members. An entry pairs a string with a
 * member pointer and, for many numbers, a low and a high bound. RegisterGameTypes is the way in:
 * it hands one registry to the engine's registration functions, then to the enumerations, then to
 * the local helpers and other modules. RegisterEnum finds members by trying values, and the level
 * managers share one builder that is passed through helpers adding common fields. String and
 * member are given separately, so a member can be renamed without touching content, while changing
 * a string changes what content must write.
 */
#include "game/register_game_types.h"
#include "game/register_feedback_types.h"

#include "engine/anim/state_machine_behaviour.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/content/type_registry.h"
#include "engine/nav/register_nav_types.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/material_asset.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/register_render_types.h"
#include "engine/render/sprite_atlas_asset.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register_ui_types.h"
#include "engine/ui/touch_controls.h"
#include "game/arena/level_theme.h"
#include "game/characters/character.h"
#include "game/characters/cyclops.h"
#include "game/characters/dragon_boss.h"
#include "game/characters/player_with_health.h"
#include "game/characters/register_character_types.h"
#include "game/collectibles/collectible_parameter.h"
#include "game/collectibles/collectible_spawners.h"
#include "game/collectibles/register_collectible_types.h"
#include "game/common/auto_destructor.h"
#include "game/common/auto_destructor_fx.h"
#include "game/common/auto_random_value.h"
#include "game/common/material_behaviours.h"
#include "game/common/prefab_storage.h"
#include "game/common/preset_positioner.h"
#include "game/common/quaternion_identity.h"
#include "game/match/boss_phase_actions.h"
#include "game/match/camera_controller.h"
#include "game/match/first_person_view.h"
#include "game/match/game_manager.h"
#include "game/match/kill_feedback.h"
#include "game/match/level_bonus_variants.h"
#include "game/match/level_boss_dragon_action.h"
#include "game/match/level_boss_manager.h"
#include "game/match/level_counter_strike_manager.h"
#include "game/match/level_fire_fighter_manager.h"
#include "game/match/level_manager.h"
#include "game/match/level_mini_boss_manager.h"
#include "game/match/level_tutorial_manager.h"
#include "game/match/register_firefighter_types.h"
#include "game/progression/data_lucky_wheel.h"
#include "game/progression/data_material.h"
#include "game/progression/data_notification.h"
#include "game/progression/data_reward_end_game.h"
#include "game/progression/data_reward_leader_board.h"
#include "game/progression/data_shop.h"
#include "game/progression/data_texture.h"
#include "game/progression/data_texture_skin.h"
#include "game/progression/player_data_manager.h"
#include "game/services/register_service_types.h"
#include "game/sound/register_sound_types.h"
#include "game/ui/hud/booster_manager.h"
#include "game/ui/hud/ui_level_info.h"
#include "game/ui/hud/ui_time_countdown.h"
#include "game/ui/lobby/ui_setting.h"
#include "game/ui/lobby/ui_top.h"
#include "game/ui/match_flow/popup_boss_fight.h"
#include "game/ui/match_flow/popup_choose_powerup.h"
#include "game/ui/match_flow/popup_choose_role.h"
#include "game/ui/match_flow/ui_lose.h"
#include "game/ui/match_flow/ui_show_role.h"
#include "game/ui/match_flow/ui_win.h"
#include "game/ui/register_screen_types.h"
#include "game/ui/rewards/leaderboard.h"
#include "game/ui/rewards/lucky_wheel.h"
#include "game/ui/rewards/popup_chest_key.h"
#include "game/ui/rewards/popup_reward_end_game.h"
#include "game/ui/shop/shop_character.h"
#include "game/ui/ui_controller.h"
#include "game/vocabulary/appearance_enums.h"
#include "game/vocabulary/enums.h"
#include "game/vocabulary/weapon_type.h"
#include "game/weapons/register_weapon_picker_types.h"
#include "game/weapons/register_weapon_types.h"
#include "game/weapons/role_data.h"
#include "game/weapons/weapon_picker_manager.h"

#include <vector>

namespace brakko {
namespace {

// Every member of an enumeration, read back from its own text table, so content names
// members exactly as the code does.
template <class E>
void RegisterEnum(engine::TypeRegistry& r) {
    // The search covers -1 to 1024, which is 1026 values. A member outside that span is left out
    // without any message and never reaches the registry, so raise this limit before giving an
    // enumeration a larger value.
    constexpr int32_t kHighestValue = 1024;
    std::vector<engine::EnumMember> members;
    // Values that belong to no member are passed over, so gaps in the numbering do no harm, and
    // members are collected in rising order. An enumeration with members at -1, 0 and 5 ends with
    // three entries.
    for (int32_t v = -1; v <= kHighestValue; ++v) {
        // No starting value is needed, because e is read only after TryFromValue has returned
        // true.
        E e;
        if (TryFromValue(v, e)) {
            members.push_back({ToString(e), v});
        }
    }
    // The span only views the local vector, which is destroyed when this function returns, so the
    // span must not be used after that.
    r.Enum<E>(std::span<const engine::EnumMember>(members));
}

// An enumeration passed to RegisterEnum needs its own TryFromValue and ToString; if one is
// missing, the line here does not compile. A new member that both functions know, with a value
// within the searched span, needs no edit in this list, but a new enumeration needs a line of its
// own.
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
    // The names and numbers are written out by hand, so unlike the lines above this one must be
    // edited whenever TypeDestroy gains or renumbers a member. PutToPool in content stands for 1.
    r.Enum<TypeDestroy>({{"Disable", 0}, {"PutToPool", 1}, {"Destroy", 2}});
}

// The scene values of every level manager kind.
template <class T>
engine::TypeBuilder<T> LevelManagerFields(engine::TypeBuilder<T> b) {
    // T is the manager kind being registered and must have every member named here, or the build
    // stops. The builder is returned by value, so a caller can go on chaining its own fields.
    // Bounds differ on purpose from field to field: maxScaleSize and playerWeaponIndex reach down
    // to -1, the two speed bonuses run to 50 either way, and characterBaseScale starts at 0.01,
    // which leaves zero out of its range. A field added here appears in every kind that uses this
    // helper, directly or through GoldRainFields.
    return b.Field("mapCenter", &T::mapCenter, engine::kWorldRange)
        .Field("minDistance", &T::minDistance, {0, 1000})
        .Field("mapSize", &T::mapSize, {1, 1000})
        .Field("maxScaleSize", &T::maxScaleSize, {-1, 100})
        .Field("isTimeLevel", &T::isTimeLevel)
        .Field("levelTime", &T::levelTime, {0, 3600})
        .Field("bonusPlayerSpeed", &T::bonusPlayerSpeed, {-50, 50})
        .Field("bonusAISpeed", &T::bonusAISpeed, {-50, 50})
        .Field("aiDelayAttackTime", &T::aiDelayAttackTime, {0, 60})
        .Field("characterBaseScale", &T::characterBaseScale, {0.01, 100})
        .Field("canAIAttack", &T::canAIAttack)
        .Field("characterProperty", &T::characterProperty)
        .Field("isRandomPlayerRole", &T::isRandomPlayerRole)
        .Field("isForcePlayerRole", &T::isForcePlayerRole)
        .Field("playerRole", &T::playerRole)
        .Field("playerWeaponIndex", &T::playerWeaponIndex, {-1, 1000})
        .Field("isSpawnRandomly", &T::isSpawnRandomly)
        .Field("characterPositions", &T::characterPositions)
        .Field("collectibleSpawnerManager", &T::collectibleSpawnerManager);
}

// For the manager kinds that have gold and rainbow members besides the shared ones; T must have
// both sets.
template <class T>
engine::TypeBuilder<T> GoldRainFields(engine::TypeBuilder<T> b) {
    // The shared fields go in first and the same chain then continues with four more.
    // chanceRainbowSpawn is a fraction between 0 and 1, so a chance of one in four is written
    // 0.25, not 25.
    return LevelManagerFields(b)
        .Field("minGoldDrop", &T::minGoldDrop, {0, 1000})
        .Field("goldParameter", &T::goldParameter)
        .Field("chanceRainbowSpawn", &T::chanceRainbowSpawn, {0, 1})
        .Field("rainbowParameter", &T::rainbowParameter);
}

// Covers what a running level uses: its look, the feedback on kills, the cameras, the game manager
// and the level managers. Bounds are optional, and themeName, for one, has none. Ranges with a
// name, such as engine::kWorldRange, are shared with other types, so changing one moves the limits
// of every field that uses it, while a pair in braces concerns its own field only.
void RegisterMatch(engine::TypeRegistry& r) {
    r.Component<LevelTheme>("LevelTheme")
        .Field("themeName", &LevelTheme::themeName)
        .Field("sky", &LevelTheme::sky)
        .Field("ambientSky", &LevelTheme::ambientSky, engine::kColourRange)
        .Field("ambientGround", &LevelTheme::ambientGround, engine::kColourRange)
        .Field("fogColor", &LevelTheme::fogColor, engine::kColourRange)
        .Field("fogDensity", &LevelTheme::fogDensity, {0, 1})
        .Field("lightColor", &LevelTheme::lightColor, engine::kColourRange)
        .Field("lightIntensity", &LevelTheme::lightIntensity, {0, 100});
    // The duration starts at 0.01, so a zero length lies outside its range, whereas the angle, the
    // spark count and both shake strengths may be 0.
    r.Component<KillFeedback>("KillFeedback")
        .Field("killBurst", &KillFeedback::killBurst)
        .Field("fovKickDegrees", &KillFeedback::fovKickDegrees, {0, 90})
        .Field("fovKickSeconds", &KillFeedback::fovKickSeconds, {0.01, 10})
        .Field("sparkCount", &KillFeedback::sparkCount, {0, 200})
        .Field("killShake", &KillFeedback::killShake, {0, 1})
        .Field("hitShake", &KillFeedback::hitShake, {0, 1});
    // The layer range starts at 1, which leaves out layer 0, and ends at 31. The field of view has
    // a tighter range than most numbers here, 20 to 100.
    r.Component<FirstPersonView>("FirstPersonView")
        .Field("layer", &FirstPersonView::layer, {1, 31})
        .Field("fieldOfView", &FirstPersonView::fieldOfView, {20, 100});
    r.Component<CameraController>("CameraController")
        .Field("positionOffsetIngame", &CameraController::positionOffsetIngame, engine::kWorldRange)
        .Field("audioListener", &CameraController::audioListener);
    // The start indices, bonusStepInterstitial and loopLevelMin are bounded from 1, so 0 is out of
    // range for them, while videoLevel, the coin amounts and randomScaleLevelMin may be 0. 1e6 is
    // simply one million in floating-point form.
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
    // The returned builder is dropped where a kind has nothing to add. No chain in these functions
    // needs a closing call; it just ends with its last field.
    LevelManagerFields(r.Component<LevelManager>("LevelManager"));
    LevelManagerFields(r.Component<LevelTutorialManager>("LevelTutorialManager"));
    // One call to the longer helper gives each of these three kinds 23 fields: the 19 shared by
    // the level managers and the 4 for gold and rainbows.
    GoldRainFields(r.Component<LevelCounterStrikeManager>("LevelCounterStrikeManager"));
    GoldRainFields(r.Component<LevelBonusSexy>("LevelBonusSexy"));
    GoldRainFields(r.Component<LevelBonusSquidGame>("LevelBonusSquidGame"));
    // The helper hands back a builder still typed to LevelBossManager, which is why the ten fields
    // that belong to this kind can follow in the same chain. It ends up with 29 fields.
    LevelManagerFields(r.Component<LevelBossManager>("LevelBossManager"))
        .Field("weaponPickerManager", &LevelBossManager::weaponPickerManager)
        .Field("dragonBoss", &LevelBossManager::dragonBoss)
        .Field("dragonRoleData", &LevelBossManager::dragonRoleData)
        .Field("dragonPositions", &LevelBossManager::dragonPositions)
        .Field("map", &LevelBossManager::map)
        .Field("fovGround", &LevelBossManager::fovGround)
        .Field("groundFlameFX", &LevelBossManager::groundFlameFX)
        .Field("playerWithHealth", &LevelBossManager::playerWithHealth)
        .Field("collectibleParameters", &LevelBossManager::collectibleParameters)
        .Field("dragonTextures", &LevelBossManager::dragonTextures);
    // playerWithHealth is registered here on its own, apart from the field of the same name on
    // LevelBossManager, so a change to one entry does not reach the other.
    LevelManagerFields(r.Component<LevelMiniBossManager>("LevelMiniBossManager"))
        .Field("cyclops", &LevelMiniBossManager::cyclops)
        .Field("playerWithHealth", &LevelMiniBossManager::playerWithHealth);
    LevelManagerFields(r.Component<LevelFireFighterManager>("LevelFireFighterManager"))
        .Field("fireExtinguisher", &LevelFireFighterManager::fireExtinguisher)
        .Field("character", &LevelFireFighterManager::character)
        .Field("fireExtinguisherAudioSource",
               &LevelFireFighterManager::fireExtinguisherAudioSource);
}

void RegisterCommon(engine::TypeRegistry& r) {
    r.Component<AutoDestructor>("AutoDestructor")
        .Field("timeDestroy", &AutoDestructor::timeDestroy, {0, 600})
        .Field("isPutToPool", &AutoDestructor::isPutToPool)
        .Field("typeDestroy", &AutoDestructor::typeDestroy);
    // Registered without fields: content can name the component but has nothing to set on it. A
    // member added to it later stays out of reach of content until a Field call is chained here.
    r.Component<AutoDestructorFX>("AutoDestructorFX");
    // This entry does not go through r. It hands the name and the FromFields function to the
    // engine's state machine code, so calling this function has an effect beyond the registry
    // passed in.
    engine::RegisterStateMachineBehaviour("AutoRandomValue", &AutoRandomValue::FromFields);
    // The speed range runs to 100 on both sides of zero, so content can choose either direction of
    // scrolling or a standstill.
    r.Component<AutoScrollUV>("AutoScrollUV")
        .Field("targetMaterialSlot", &AutoScrollUV::targetMaterialSlot, {0, 64})
        .Field("propertyName", &AutoScrollUV::propertyName)
        .Field("scrollSpeed", &AutoScrollUV::scrollSpeed, {-100, 100});
    r.Component<MaterialValueModifier>("MaterialValueModifier")
        .Field("targetMaterialSlot", &MaterialValueModifier::targetMaterialSlot, {0, 64})
        .Field("propertyName", &MaterialValueModifier::propertyName)
        .Field("valueMin", &MaterialValueModifier::valueMin, {-1e6, 1e6})
        .Field("valueMax", &MaterialValueModifier::valueMax, {-1e6, 1e6})
        .Field("speed", &MaterialValueModifier::speed, {-100, 100});
    r.Component<MaterialModifier>("MaterialModifier")
        .Field("isRandom", &MaterialModifier::isRandom)
        .Field("mainColor", &MaterialModifier::mainColor, engine::kColourRange);
    // Struct is the third kind of entry beside Component and Asset and serves for small records,
    // here a weapon type with its effect. It is entered just ahead of PrefabStorage, which has the
    // DictWeaponsFX field.
    r.Struct<WeaponFx>("WeaponFx")
        .Field("weaponType", &WeaponFx::weaponType)
        .Field("fx", &WeaponFx::fx);
    // The keys copy the members' own capitals, which are mixed: Hats and Trap, but skyboxes. Take
    // the spelling from the string here when writing content.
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
    // In spite of its name the field uses the range for degrees, so its numbers are to be read as
    // angles and not as the four parts of a quaternion.
    r.Component<QuaternionIdentity>("QuaternionIdentity")
        .Field("quaternion", &QuaternionIdentity::quaternion, engine::kDegreesRange);
    // Scale may be zero or negative here, unlike characterBaseScale on the level managers, whose
    // range starts at 0.01. Position and rotation use the shared engine ranges.
    r.Component<PresetPositioner>("PresetPositioner")
        .Field("presetPosition", &PresetPositioner::presetPosition, engine::kWorldRange)
        .Field("presetRotation", &PresetPositioner::presetRotation, engine::kDegreesRange)
        .Field("presetScale", &PresetPositioner::presetScale, {-1000, 1000})
        .Field("canSet", &PresetPositioner::canSet)
        .Field("isLocally", &PresetPositioner::isLocally);
}

// Holds the records and assets for rewards, skins, the shop, the lucky wheel and notifications,
// and ends with the PlayerDataManager. The usual pattern is to enter a small record with Struct
// first and then the asset listed after it, as with RewardEndGame and DataRewardEndGame.
void RegisterProgressionAndServices(engine::TypeRegistry& r) {
    // NumberWin starts at 1, so a reward after zero wins is out of range, while Id and the coin
    // amount may be 0.
    r.Struct<RewardEndGame>("RewardEndGame")
        .Field("Type", &RewardEndGame::Type)
        .Field("Id", &RewardEndGame::Id, {0, 1000})
        .Field("NumberWin", &RewardEndGame::NumberWin, {1, 1000})
        .Field("NumberCoinReplace", &RewardEndGame::NumberCoinReplace, {0, 1000000});
    r.Asset<DataRewardEndGame>("DataRewardEndGame").Field("Datas", &DataRewardEndGame::Datas);
    // The colour bounds are written out as 0 to 1 here, where the other colours in these functions
    // use engine::kColourRange. A change to that constant does not reach this field.
    r.Struct<SkinColorEntry>("SkinColorEntry")
        .Field("skin", &SkinColorEntry::skin)
        .Field("color", &SkinColorEntry::color, {0, 1});
    r.Struct<SkinTextureEntry>("SkinTextureEntry")
        .Field("skin", &SkinTextureEntry::skin)
        .Field("texture", &SkinTextureEntry::texture);
    r.Asset<DataTextureSkin>("DataTextureSkin")
        .Field("dictColorSkin", &DataTextureSkin::dictColorSkin)
        .Field("dictTextureSkin", &DataTextureSkin::dictTextureSkin)
        .Field("bodyOutlineMaterials", &DataTextureSkin::bodyOutlineMaterials)
        .Field("hatOutlineMaterials", &DataTextureSkin::hatOutlineMaterials)
        .Field("baseMaterial", &DataTextureSkin::baseMaterial);
    r.Struct<SkinMaterials>("SkinMaterials")
        .Field("skin", &SkinMaterials::skin)
        .Field("materials", &SkinMaterials::materials);
    r.Asset<DataMaterial>("DataMaterial")
        .Field("dictMaterialsBody", &DataMaterial::dictMaterialsBody)
        .Field("dictMaterialsDead", &DataMaterial::dictMaterialsDead);
    // The upper bound of 14 for typeUnlock is a plain number and does not follow any enumeration.
    // If a higher unlock value is ever added, this bound has to be raised by hand.
    r.Struct<DataShop>("DataShop")
        .Field("idSkin", &DataShop::idSkin, {0, 1000})
        .Field("typeUnlock", &DataShop::typeUnlock, {0, 14})
        .Field("numberVideoUnlock", &DataShop::numberVideoUnlock, {0, 100})
        .Field("numberCoinUnlock", &DataShop::numberCoinUnlock, {0, 1000000})
        .Field("levelUnlock", &DataShop::levelUnlock, {0, 100000});
    r.Asset<DataShopSkin>("DataShopSkin")
        .Field("listDataShopHats", &DataShopSkin::listDataShopHats)
        .Field("listDataShopSkins", &DataShopSkin::listDataShopSkins)
        .Field("listDataShopPets", &DataShopSkin::listDataShopPets)
        .Field("listDataShopSkills", &DataShopSkin::listDataShopSkills);
    r.Asset<DataTexture>("DataTexture")
        .Field("atlas", &DataTexture::atlas)
        .Field("ListIconHats", &DataTexture::ListIconHats)
        .Field("ListIconSkins", &DataTexture::ListIconSkins)
        .Field("ListIconPets", &DataTexture::ListIconPets)
        .Field("ListIconSkills", &DataTexture::ListIconSkills)
        .Field("IconCoin", &DataTexture::IconCoin)
        .Field("IconCoinLuckyWheel", &DataTexture::IconCoinLuckyWheel)
        .Field("ListIconSprKey", &DataTexture::ListIconSprKey);
    r.Struct<DataRewardLuckyWheel>("DataRewardLuckyWheel")
        .Field("Type", &DataRewardLuckyWheel::Type)
        .Field("IdType", &DataRewardLuckyWheel::IdType, {0, 1000})
        .Field("Amount", &DataRewardLuckyWheel::Amount, {0, 1000000})
        .Field("NumberCoinReplace", &DataRewardLuckyWheel::NumberCoinReplace, {0, 1000000});
    // ListDataRewrds is spelled this way in both the key and the member. Correcting only the
    // string would leave content that uses the present key with a name the registry does not know.
    r.Asset<DataLuckyWheel>("DataLuckyWheel")
        .Field("NumberSpinDaily", &DataLuckyWheel::NumberSpinDaily, {0, 100})
        .Field("ListDataRewrds", &DataLuckyWheel::ListDataRewrds)
        .Field("ListDataReceiveFrees", &DataLuckyWheel::ListDataReceiveFrees);
    r.Asset<DataRewardLeaderBoard>("DataRewardLeaderBoard")
        .Field("ListRewardGolds", &DataRewardLeaderBoard::ListRewardGolds, {0, 1000000});
    // Listed by hand like TypeDestroy, but kept beside the notification records instead of in
    // RegisterEnums. The text Open_App, with its underscore, stands for 2.
    r.Enum<TypeNoti>({{"None", 0}, {"Spin", 1}, {"Open_App", 2}});
    r.Struct<DataNoti>("DataNoti")
        .Field("ListTitles", &DataNoti::ListTitles)
        .Field("ListContents", &DataNoti::ListContents);
    r.Struct<DataNotiEntry>("DataNotiEntry")
        .Field("Type", &DataNotiEntry::Type)
        .Field("Noti", &DataNotiEntry::Noti);
    r.Asset<DataNotification>("DataNotification")
        .Field("DictDataNoti", &DataNotification::DictDataNoti);
    // Several members here share their names with asset types registered above. Qualified with
    // PlayerDataManager::, the names mean the members, while r.Asset<DataTexture> further up means
    // the type.
    r.Component<PlayerDataManager>("PlayerDataManager")
        .Field("botNamesPath", &PlayerDataManager::botNamesPath)
        .Field("DataTexture", &PlayerDataManager::DataTexture)
        .Field("DataTextureSkin", &PlayerDataManager::DataTextureSkin)
        .Field("DataRewardEndGame", &PlayerDataManager::DataRewardEndGame)
        .Field("DataLuckyWheel", &PlayerDataManager::DataLuckyWheel)
        .Field("DataRewardLeaderBoard", &PlayerDataManager::DataRewardLeaderBoard);
}

void RegisterUi(engine::TypeRegistry& r) {
    // Key and member often differ in their first letter: content writes UiMainLobby for the member
    // uiMainLobby, and LuckyWheel for luckyWheel. Others match exactly, such as canvasCrosshair
    // and ShopCharater, so no rule turns one into the other and each string has to be looked up
    // here.
    r.Component<UiController>("UiController")
        .Field("UiMainLobby", &UiController::uiMainLobby)
        .Field("UiSetting", &UiController::uiSetting)
        .Field("UiLose", &UiController::uiLose)
        .Field("UiWin", &UiController::uiWin)
        .Field("UiTimeCountdown", &UiController::uiTimeCountdown)
        .Field("ShopCharater", &UiController::ShopCharater)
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
        .Field("canvasCrosshair", &UiController::canvasCrosshair)
        .Field("LuckyWheel", &UiController::luckyWheel)
        .Field("PopupChestKey", &UiController::popupChestKey)
        .Field("PopupRewardEndGame", &UiController::popupRewardEndGame)
        .Field("UiLeaderBoardIngame", &UiController::uiLeaderBoardIngame);
}

}  // namespace

// Every call below receives the same registry. The engine's types go in first, then the
// enumerations, then the game's components, records and assets.
void RegisterGameTypes(engine::TypeRegistry& registry) {
    // The engine's own components that game content uses.
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterNavTypes(registry);
    engine::RegisterRenderTypes(registry);
    engine::RegisterUiTypes(registry);
    RegisterEnums(registry);
    RegisterMatch(registry);
    RegisterCommon(registry);
    // From here on, local helpers alternate with functions defined by other modules. A new type
    // belongs in the function for its area; it stays unknown to content until some function
    // reached from this list registers it.
    RegisterSoundTypes(registry);
    RegisterProgressionAndServices(registry);
    RegisterServiceTypes(registry);
    RegisterUi(registry);
    RegisterScreenTypes(registry);
    RegisterWeaponTypes(registry);
    RegisterCharacterTypes(registry);
    RegisterCollectibleTypes(registry);
    RegisterWeaponPickerTypes(registry);
    // LevelFireFighterManager itself is not left to this call; RegisterMatch has already entered
    // it together with the other level managers.
    RegisterFirefighterTypes(registry);
    // KillFeedback is likewise entered in RegisterMatch, so look there first when changing its
    // fields.
    RegisterFeedbackTypes(registry);
}

}  // namespace brakko
