/*
 * Converts the shared enumerations to their member names and back. Each has one table of value and
 * name pairs, private to this source, and the macro lines at the end build its three conversion
 * functions over the table named kTable_ plus the type. Lookups scan for the first matching row,
 * so row order has no effect on results. A member added to an enumeration but not to its table
 * still compiles, yet converts to "" and is refused on the way back.
 */
#include "game/vocabulary/enums.h"

#include "game/vocabulary/enum_table.h"

namespace brakko {
namespace {

// Text may be the name or the number: "SHOW_ROLE" and "5" both give SHOW_ROLE, while "7" reads as
// a number but matches no row, so TryParse returns false.
const enum_table::Entry kTable_GameState[] = {
    BRAKKO_ENUM_ENTRY(GameState, LOBBY),       BRAKKO_ENUM_ENTRY(GameState, PRE_START_GAME),
    BRAKKO_ENUM_ENTRY(GameState, REVIVE),      BRAKKO_ENUM_ENTRY(GameState, IN_GAME),
    BRAKKO_ENUM_ENTRY(GameState, END_GAME),    BRAKKO_ENUM_ENTRY(GameState, SHOW_ROLE),
    BRAKKO_ENUM_ENTRY(GameState, CHOOSE_ROLE),
};
const enum_table::Entry kTable_LevelType[] = {
    BRAKKO_ENUM_ENTRY(LevelType, Bonus),
    BRAKKO_ENUM_ENTRY(LevelType, Tutorial),
    BRAKKO_ENUM_ENTRY(LevelType, NormalLevel),
    BRAKKO_ENUM_ENTRY(LevelType, BossFight),
};
const enum_table::Entry kTable_LevelResult[] = {
    BRAKKO_ENUM_ENTRY(LevelResult, NotDecided),
    BRAKKO_ENUM_ENTRY(LevelResult, Win),
    BRAKKO_ENUM_ENTRY(LevelResult, Lose),
};
// Eleven rows, as many as kRoleCount. Nothing ties the two together, so a new role needs a row
// here and the count raised by hand.
const enum_table::Entry kTable_Role[] = {
    BRAKKO_ENUM_ENTRY(Role, Imposter), BRAKKO_ENUM_ENTRY(Role, Sword),
    BRAKKO_ENUM_ENTRY(Role, Assassin), BRAKKO_ENUM_ENTRY(Role, Gunner),
    BRAKKO_ENUM_ENTRY(Role, Hunter),   BRAKKO_ENUM_ENTRY(Role, Captain),
    BRAKKO_ENUM_ENTRY(Role, Trapper),  BRAKKO_ENUM_ENTRY(Role, BadBoy),
    BRAKKO_ENUM_ENTRY(Role, Huggy),    BRAKKO_ENUM_ENTRY(Role, Mommy),
    BRAKKO_ENUM_ENTRY(Role, Bunny),
};
const enum_table::Entry kTable_Perspective[] = {
    BRAKKO_ENUM_ENTRY(Perspective, FirstPerson),
    BRAKKO_ENUM_ENTRY(Perspective, ThirdPerson),
};
const enum_table::Entry kTable_CharacterAction[] = {
    BRAKKO_ENUM_ENTRY(CharacterAction, Attack),
    BRAKKO_ENUM_ENTRY(CharacterAction, Tremble),
    BRAKKO_ENUM_ENTRY(CharacterAction, Victory),
    BRAKKO_ENUM_ENTRY(CharacterAction, Run),
    BRAKKO_ENUM_ENTRY(CharacterAction, Idle),
    BRAKKO_ENUM_ENTRY(CharacterAction, Die),
    BRAKKO_ENUM_ENTRY(CharacterAction, Action),
    BRAKKO_ENUM_ENTRY(CharacterAction, Skill),
    BRAKKO_ENUM_ENTRY(CharacterAction, Taunt),
    BRAKKO_ENUM_ENTRY(CharacterAction, TauntOption),
    BRAKKO_ENUM_ENTRY(CharacterAction, Jumping),
    BRAKKO_ENUM_ENTRY(CharacterAction, IsTauntAfterAttack),
    BRAKKO_ENUM_ENTRY(CharacterAction, AtkOption),
    BRAKKO_ENUM_ENTRY(CharacterAction, VictoryOption),
};
// Key is 2 here but 1 in TypeItem, so a stored number has meaning only together with the
// enumeration it was stored for.
const enum_table::Entry kTable_CollectibleType[] = {
    BRAKKO_ENUM_ENTRY(CollectibleType, Gold),
    BRAKKO_ENUM_ENTRY(CollectibleType, Speed),
    BRAKKO_ENUM_ENTRY(CollectibleType, Key),
    BRAKKO_ENUM_ENTRY(CollectibleType, Invisible),
    BRAKKO_ENUM_ENTRY(CollectibleType, ReduceDetectRange),
    BRAKKO_ENUM_ENTRY(CollectibleType, Stealth),
    BRAKKO_ENUM_ENTRY(CollectibleType, ScaleUp),
    BRAKKO_ENUM_ENTRY(CollectibleType, Shield),
};
// HUGGY, MOMMY and BUNNY have the same numbers as Huggy, Mommy and Bunny in Role, but upper-case
// names: "Huggy" parses as a Role and fails as a Skill.
const enum_table::Entry kTable_Skill[] = {
    BRAKKO_ENUM_ENTRY(Skill, JUMP_AND_EAT), BRAKKO_ENUM_ENTRY(Skill, KATANA),
    BRAKKO_ENUM_ENTRY(Skill, KNIFE),        BRAKKO_ENUM_ENTRY(Skill, GUN),
    BRAKKO_ENUM_ENTRY(Skill, BAZOOKA),      BRAKKO_ENUM_ENTRY(Skill, HAMMER),
    BRAKKO_ENUM_ENTRY(Skill, TRAP),         BRAKKO_ENUM_ENTRY(Skill, SLAP),
    BRAKKO_ENUM_ENTRY(Skill, HUGGY),        BRAKKO_ENUM_ENTRY(Skill, MOMMY),
    BRAKKO_ENUM_ENTRY(Skill, BUNNY),
};
const enum_table::Entry kTable_AttackType[] = {
    BRAKKO_ENUM_ENTRY(AttackType, SHOULD_NOT_ATTACK),
    BRAKKO_ENUM_ENTRY(AttackType, ATTACK_CHARACTER),
    BRAKKO_ENUM_ENTRY(AttackType, BREAK_OBJECT),
};
// The digit in the name is one more than the value: Attack1 is 0, so the text "1" parses as
// Attack2.
const enum_table::Entry kTable_TypeAttackHuggy[] = {
    BRAKKO_ENUM_ENTRY(TypeAttackHuggy, Attack1),
    BRAKKO_ENUM_ENTRY(TypeAttackHuggy, Attack2),
    BRAKKO_ENUM_ENTRY(TypeAttackHuggy, Attack3),
    BRAKKO_ENUM_ENTRY(TypeAttackHuggy, Attack4),
};
const enum_table::Entry kTable_TypeRareWeapon[] = {
    BRAKKO_ENUM_ENTRY(TypeRareWeapon, Normal),
    BRAKKO_ENUM_ENTRY(TypeRareWeapon, Rare),
};
// Values jump from 0 to 9, so TryFromValue refuses 1 to 8; membership is tested row by row, not by
// a range.
const enum_table::Entry kTable_Layer[] = {
    BRAKKO_ENUM_ENTRY(Layer, Default),      BRAKKO_ENUM_ENTRY(Layer, Player),
    BRAKKO_ENUM_ENTRY(Layer, BrokenPieces), BRAKKO_ENUM_ENTRY(Layer, BreakableObject),
    BRAKKO_ENUM_ENTRY(Layer, FOV),
};
const enum_table::Entry kTable_TypeItem[] = {
    BRAKKO_ENUM_ENTRY(TypeItem, Coin),
    BRAKKO_ENUM_ENTRY(TypeItem, Key),
};
// HAT is 4 here and 0 in TypeEquipment, so casting a gift's number to an equipment slot would give
// the wrong member; map them by name.
const enum_table::Entry kTable_TypeGift[] = {
    BRAKKO_ENUM_ENTRY(TypeGift, GOLD),
    BRAKKO_ENUM_ENTRY(TypeGift, HAT),
    BRAKKO_ENUM_ENTRY(TypeGift, SKIN),
    BRAKKO_ENUM_ENTRY(TypeGift, PET),
};
const enum_table::Entry kTable_TypeEquipment[] = {
    BRAKKO_ENUM_ENTRY(TypeEquipment, HAT),
    BRAKKO_ENUM_ENTRY(TypeEquipment, SKIN),
    BRAKKO_ENUM_ENTRY(TypeEquipment, PET),
    BRAKKO_ENUM_ENTRY(TypeEquipment, SKILL),
};
const enum_table::Entry kTable_TypeTabShopCharacter[] = {
    BRAKKO_ENUM_ENTRY(TypeTabShopCharacter, HAT),
    BRAKKO_ENUM_ENTRY(TypeTabShopCharacter, SKIN),
    BRAKKO_ENUM_ENTRY(TypeTabShopCharacter, PET),
    BRAKKO_ENUM_ENTRY(TypeTabShopCharacter, SKILL),
};
// Only single values have rows. A combined number such as COIN with VIDEO, 4 + 8 = 12, gives ""
// from ToString and false from TryFromValue.
const enum_table::Entry kTable_TypeUnlockSkin[] = {
    BRAKKO_ENUM_ENTRY(TypeUnlockSkin, NONE),
    BRAKKO_ENUM_ENTRY(TypeUnlockSkin, SPIN),
    BRAKKO_ENUM_ENTRY(TypeUnlockSkin, COIN),
    BRAKKO_ENUM_ENTRY(TypeUnlockSkin, VIDEO),
};
const enum_table::Entry kTable_TypeDialogReward[] = {
    BRAKKO_ENUM_ENTRY(TypeDialogReward, LUCKY_WHEEL),
    BRAKKO_ENUM_ENTRY(TypeDialogReward, END_GAME),
};
const enum_table::Entry kTable_TypeSoundIngame[] = {
    BRAKKO_ENUM_ENTRY(TypeSoundIngame, NONE),
    BRAKKO_ENUM_ENTRY(TypeSoundIngame, PICK_COIN),
    BRAKKO_ENUM_ENTRY(TypeSoundIngame, COLLECT_SPEED),
};

}  // namespace

// Placed after the unnamed namespace closes, so that these define the functions declared in
// enums.h; inside it they would have internal linkage and other sources could not link to them.
BRAKKO_ENUM_TEXT_DEFINE(GameState)
BRAKKO_ENUM_TEXT_DEFINE(LevelType)
BRAKKO_ENUM_TEXT_DEFINE(LevelResult)
BRAKKO_ENUM_TEXT_DEFINE(Role)
BRAKKO_ENUM_TEXT_DEFINE(Perspective)
BRAKKO_ENUM_TEXT_DEFINE(CharacterAction)
BRAKKO_ENUM_TEXT_DEFINE(CollectibleType)
BRAKKO_ENUM_TEXT_DEFINE(Skill)
BRAKKO_ENUM_TEXT_DEFINE(AttackType)
BRAKKO_ENUM_TEXT_DEFINE(TypeAttackHuggy)
BRAKKO_ENUM_TEXT_DEFINE(TypeRareWeapon)
BRAKKO_ENUM_TEXT_DEFINE(Layer)
BRAKKO_ENUM_TEXT_DEFINE(TypeItem)
BRAKKO_ENUM_TEXT_DEFINE(TypeGift)
BRAKKO_ENUM_TEXT_DEFINE(TypeEquipment)
BRAKKO_ENUM_TEXT_DEFINE(TypeTabShopCharacter)
BRAKKO_ENUM_TEXT_DEFINE(TypeUnlockSkin)
BRAKKO_ENUM_TEXT_DEFINE(TypeDialogReward)
BRAKKO_ENUM_TEXT_DEFINE(TypeSoundIngame)

}  // namespace brakko
