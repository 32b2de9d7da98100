// The enumerations shared across the match, characters, weapons, collectibles and progression.
// Values are explicit and stable: they are saved, compared and used as array indices, and the
// member names are turned into placement and key texts. Never renumber or rename a member.
#pragma once

#include <cstdint>

#include "game/vocabulary/enum_text.h"

namespace brakko {

// Top-level state of the game machine; each has one main action.
enum class GameState : int32_t {
    LOBBY = 0,
    PRE_START_GAME = 1,
    REVIVE = 2,
    IN_GAME = 3,
    END_GAME = 4,
    SHOW_ROLE = 5,
    CHOOSE_ROLE = 6,
};

// Kind of the current level; saved in the level record as its number.
enum class LevelType : int32_t {
    Bonus = 0,
    Tutorial = 1,
    NormalLevel = 2,
    BossFight = 3,
};

enum class LevelResult : int32_t {
    NotDecided = 0,
    Win = 1,
    Lose = 2,
};

// Huggy, Mommy and Bunny are played by their own character variants.
enum class Role : int32_t {
    Imposter = 0,
    Sword = 1,
    Assassin = 2,
    Gunner = 3,
    Hunter = 4,
    Captain = 5,
    Trapper = 6,
    BadBoy = 7,
    Huggy = 8,
    Mommy = 9,
    Bunny = 10,
};
inline constexpr int32_t kRoleCount = 11;

enum class Perspective : int32_t {
    FirstPerson = 0,
    ThirdPerson = 1,
};

// Keys of the character animator's parameters and states.
enum class CharacterAction : int32_t {
    Attack = 0,
    Tremble = 1,
    Victory = 2,
    Run = 3,
    Idle = 4,
    Die = 5,
    Action = 6,
    Skill = 7,
    Taunt = 8,
    TauntOption = 9,
    Jumping = 10,
    IsTauntAfterAttack = 11,
    AtkOption = 12,
    VictoryOption = 13,
};

enum class CollectibleType : int32_t {
    Gold = 0,
    Speed = 1,
    Key = 2,
    Invisible = 3,
    ReduceDetectRange = 4,
    Stealth = 5,
    ScaleUp = 6,
    Shield = 7,
};

// Attack style of a role.
enum class Skill : int32_t {
    JUMP_AND_EAT = 0,
    KATANA = 1,
    KNIFE = 2,
    GUN = 3,
    BAZOOKA = 4,
    HAMMER = 5,
    TRAP = 6,
    SLAP = 7,
    HUGGY = 8,
    MOMMY = 9,
    BUNNY = 10,
};

// A weapon's answer to whether a bot should attack now, and what.
enum class AttackType : int32_t {
    SHOULD_NOT_ATTACK = 0,
    ATTACK_CHARACTER = 1,
    BREAK_OBJECT = 2,
};

// Attack variant of a monster; the value is the animator's attack option and a sound index.
enum class TypeAttackHuggy : int32_t {
    Attack1 = 0,
    Attack2 = 1,
    Attack3 = 2,
    Attack4 = 3,
};

enum class TypeRareWeapon : int32_t {
    Normal = 0,
    Rare = 1,
};

// Physics layer numbers of the scene; the code uses the numbers directly.
enum class Layer : int32_t {
    Default = 0,
    Player = 9,
    BrokenPieces = 10,
    BreakableObject = 11,
    FOV = 12,
};

// Wallet item whose change the top bar animates.
enum class TypeItem : int32_t {
    Coin = 0,
    Key = 1,
};

// Lucky-wheel gift kinds; 1 to 3 are unused.
enum class TypeGift : int32_t {
    GOLD = 0,
    HAT = 4,
    SKIN = 5,
    PET = 6,
};

// Equipment slot; per-slot preference keys are built from the member name.
enum class TypeEquipment : int32_t {
    HAT = 0,
    SKIN = 1,
    PET = 2,
    SKILL = 3,
};

// Character shop tabs, in the same order as TypeEquipment.
enum class TypeTabShopCharacter : int32_t {
    HAT = 0,
    SKIN = 1,
    PET = 2,
    SKILL = 3,
};

// How a shop item is unlocked; single bits.
enum class TypeUnlockSkin : int32_t {
    NONE = 0,
    SPIN = 2,
    COIN = 4,
    VIDEO = 8,
};

// Which flow opened the reward popup.
enum class TypeDialogReward : int32_t {
    LUCKY_WHEEL = 0,
    END_GAME = 1,
};

// Sound a collectible plays when picked up.
enum class TypeSoundIngame : int32_t {
    NONE = 0,
    PICK_COIN = 1,
    COLLECT_SPEED = 2,
};

BRAKKO_ENUM_TEXT_DECLARE(GameState)
BRAKKO_ENUM_TEXT_DECLARE(LevelType)
BRAKKO_ENUM_TEXT_DECLARE(LevelResult)
BRAKKO_ENUM_TEXT_DECLARE(Role)
BRAKKO_ENUM_TEXT_DECLARE(Perspective)
BRAKKO_ENUM_TEXT_DECLARE(CharacterAction)
BRAKKO_ENUM_TEXT_DECLARE(CollectibleType)
BRAKKO_ENUM_TEXT_DECLARE(Skill)
BRAKKO_ENUM_TEXT_DECLARE(AttackType)
BRAKKO_ENUM_TEXT_DECLARE(TypeAttackHuggy)
BRAKKO_ENUM_TEXT_DECLARE(TypeRareWeapon)
BRAKKO_ENUM_TEXT_DECLARE(Layer)
BRAKKO_ENUM_TEXT_DECLARE(TypeItem)
BRAKKO_ENUM_TEXT_DECLARE(TypeGift)
BRAKKO_ENUM_TEXT_DECLARE(TypeEquipment)
BRAKKO_ENUM_TEXT_DECLARE(TypeTabShopCharacter)
BRAKKO_ENUM_TEXT_DECLARE(TypeUnlockSkin)
BRAKKO_ENUM_TEXT_DECLARE(TypeDialogReward)
BRAKKO_ENUM_TEXT_DECLARE(TypeSoundIngame)

}  // namespace brakko
