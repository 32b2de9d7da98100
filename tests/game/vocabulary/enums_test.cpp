/*
 * Checks that enumeration members convert to and from their names and numbers, and that these
 * routes agree with one another. Template helpers do the checking and the tests feed them tables:
 * listed members must survive the trip both ways, ranges without gaps are walked value by value,
 * and numbers outside an enumeration must be refused. The tables spell the numbers out, so
 * renumbering a listed member fails here even if its name still converts. Malformed text is tried
 * against a single enumeration.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "game/vocabulary/appearance_enums.h"
#include "game/vocabulary/enums.h"
#include "game/vocabulary/stats.h"
#include "game/vocabulary/weapon_type.h"

namespace brakko {
namespace {

struct Case {
    const char* name;
    int32_t value;
};

// Every listed member converts to its name, and both its name and its number parse back.
template <typename E>
void ExpectRoundTrips(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        E fromName{};
        // A fatal failure leaves only this helper call: the rest of this list is skipped, but the
        // calling test goes on to the next enumeration.
        ASSERT_TRUE(TryParse(std::string_view(c.name), fromName));
        EXPECT_EQ(static_cast<int32_t>(fromName), c.value);
        EXPECT_STREQ(ToString(fromName), c.name);
        E fromNumber{};
        // Decimal text goes through the same TryParse as names, so for GameState both "IN_GAME"
        // and "3" give the same member.
        ASSERT_TRUE(TryParse(std::to_string(c.value), fromNumber));
        EXPECT_EQ(fromNumber, fromName);
        E fromValue{};
        ASSERT_TRUE(TryFromValue(c.value, fromValue));
        EXPECT_EQ(fromValue, fromName);
    }
}

// Neither the number nor its text is a member; `out` stays as it was.
template <typename E>
void ExpectNoMember(std::initializer_list<int32_t> values, E sentinel) {
    for (int32_t value : values) {
        SCOPED_TRACE(value);
        // The sentinel is a real member, so a refused call that wrote its number anyway would
        // show. With Layer, for instance, 8 is tried while out holds FOV, which is 12.
        E out = sentinel;
        EXPECT_FALSE(TryFromValue(value, out));
        EXPECT_FALSE(TryParse(std::to_string(value), out));
        EXPECT_EQ(out, sentinel);
        // The cast deliberately makes a value that no member has. ToString must answer with an
        // empty string and not null, which EXPECT_STREQ would count as different.
        EXPECT_STREQ(ToString(static_cast<E>(value)), "");
    }
}

TEST(Enums, MembersRoundTripThroughNameAndNumber) {
    // The enumeration is named at each call because it cannot be deduced from a table of names and
    // numbers.
    ExpectRoundTrips<GameState>({{"LOBBY", 0}, {"IN_GAME", 3}, {"CHOOSE_ROLE", 6}});
    ExpectRoundTrips<LevelType>({{"Bonus", 0}, {"Tutorial", 1}, {"BossFight", 3}});
    ExpectRoundTrips<LevelResult>({{"NotDecided", 0}, {"Lose", 2}});
    ExpectRoundTrips<Role>({{"Imposter", 0}, {"Trapper", 6}, {"Bunny", 10}});
    ExpectRoundTrips<Perspective>({{"FirstPerson", 0}, {"ThirdPerson", 1}});
    ExpectRoundTrips<CharacterAction>({{"Attack", 0}, {"Skill", 7}, {"VictoryOption", 13}});
    ExpectRoundTrips<CollectibleType>({{"Gold", 0}, {"ReduceDetectRange", 4}, {"Shield", 7}});
    ExpectRoundTrips<Skill>({{"JUMP_AND_EAT", 0}, {"SLAP", 7}, {"BUNNY", 10}});
    ExpectRoundTrips<AttackType>({{"SHOULD_NOT_ATTACK", 0}, {"BREAK_OBJECT", 2}});
    ExpectRoundTrips<TypeAttackHuggy>({{"Attack1", 0}, {"Attack4", 3}});
    ExpectRoundTrips<TypeRareWeapon>({{"Normal", 0}, {"Rare", 1}});
    ExpectRoundTrips<Layer>({{"Default", 0}, {"Player", 9}, {"BreakableObject", 11}, {"FOV", 12}});
    ExpectRoundTrips<TypeItem>({{"Coin", 0}, {"Key", 1}});
    ExpectRoundTrips<TypeGift>({{"GOLD", 0}, {"HAT", 4}, {"SKIN", 5}, {"PET", 6}});
    ExpectRoundTrips<TypeEquipment>({{"HAT", 0}, {"SKILL", 3}});
    ExpectRoundTrips<TypeTabShopCharacter>({{"HAT", 0}, {"PET", 2}});
    ExpectRoundTrips<TypeUnlockSkin>({{"NONE", 0}, {"SPIN", 2}, {"COIN", 4}, {"VIDEO", 8}});
    ExpectRoundTrips<TypeDialogReward>({{"LUCKY_WHEEL", 0}, {"END_GAME", 1}});
    ExpectRoundTrips<TypeSoundIngame>({{"NONE", 0}, {"COLLECT_SPEED", 2}});
    // The numbering runs on to 119 and then jumps to 220 for "bunny", so that member is checked
    // here by name and lies outside the dense range tested below.
    ExpectRoundTrips<WeaponType>({{"bantay", 0},
                                  {"votmuoi", 30},
                                  {"fire_extinguisher", 31},
                                  {"tnt", 46},
                                  {"warhammer", 59},
                                  {"knife7", 74},
                                  {"wooden_sword", 89},
                                  {"steampunk_gun", 104},
                                  {"bomb_lgbt", 116},
                                  {"poppy", 119},
                                  {"bunny", 220}});
    ExpectRoundTrips<Skin>(
        {{"COLOR_RED", 0}, {"COLOR_YELLOW", 11}, {"SKIN_BIG_6", 12}, {"SKIN_SANTA", 39}});
    ExpectRoundTrips<TypeHat>({{"EGG", 0}, {"Amoung_Us_Baby_2", 9}, {"Horn", 13}, {"Santa", 23}});
    ExpectRoundTrips<TypePet>({{"PET_1", 0}, {"PET_6", 5}});
    ExpectRoundTrips<Stats::Type>({{"Speed", 0}, {"AtkSpeed", 1}, {"Size", 2}});
}

// The consecutive enumerations have a named member for every value of their range.
template <typename E>
void ExpectDenseRange(int32_t count) {
    // The range is half open: a count of 120 covers 0 to 119.
    for (int32_t value = 0; value < count; ++value) {
        SCOPED_TRACE(value);
        E member{};
        ASSERT_TRUE(TryFromValue(value, member));
        const char* name = ToString(member);
        // An empty name is ToString's answer for a value without a member.
        ASSERT_STRNE(name, "");
        E parsed{};
        // Parsing the name back also catches two values that share one name, since at least one of
        // them would return as the other.
        ASSERT_TRUE(TryParse(name, parsed));
        EXPECT_EQ(parsed, member);
    }
}

TEST(Enums, ConsecutiveRangesAreComplete) {
    ExpectDenseRange<WeaponType>(120);
    ExpectDenseRange<Skin>(40);
    // The count constants are used here as the end of the range and in the next test as a refused
    // number, so each must be exactly one past the last member. Adding a hat without raising its
    // count fails there.
    ExpectDenseRange<TypeHat>(kTypeHatCount);
    ExpectDenseRange<TypePet>(kTypePetCount);
    ExpectDenseRange<Role>(kRoleCount);
    ExpectDenseRange<CharacterAction>(14);
}

TEST(Enums, GapsAndEndsHaveNoMember) {
    // 120 and 219 are the two edges of the gap between 119 and 220, and 221 lies just past the
    // last member.
    ExpectNoMember<WeaponType>({-1, 120, 121, 219, 221}, WeaponType::trap);
    // The members 0, 2, 4 and 8 do not combine as flags: 6, the sum of SPIN and COIN, is refused
    // as well.
    ExpectNoMember<TypeUnlockSkin>({1, 3, 5, 6, 7, 9}, TypeUnlockSkin::VIDEO);
    ExpectNoMember<TypeGift>({1, 2, 3, 7}, TypeGift::PET);
    ExpectNoMember<Layer>({1, 8, 13}, Layer::FOV);
    ExpectNoMember<Role>({-1, kRoleCount}, Role::Gunner);
    ExpectNoMember<TypeHat>({kTypeHatCount}, TypeHat::EGG);
    ExpectNoMember<TypePet>({kTypePetCount}, TypePet::PET_1);
    ExpectNoMember<Skin>({40}, Skin::COLOR_RED);
}

TEST(Enums, ParsingIsExactAboutCaseAndNumberText) {
    // Role has Bunny as 10. The words miss its name by case, a space or an extra digit, and
    // "10.0", "+10", "0x0A" and "1e1" all spell ten in forms that must not count as its number.
    const char* rejected[] = {"",     "bunny", "BUNNY ", " Bunny", "bunny2",
                              "10.0", "+10",   "0x0A",   "1e1"};
    for (const char* text : rejected) {
        SCOPED_TRACE(text);
        Role role = Role::Sword;
        EXPECT_FALSE(TryParse(text, role));
        EXPECT_EQ(role, Role::Sword);
    }
    // Identical names in different enumerations stay apart.
    TypeEquipment slot{};
    // The type of the output argument selects the enumeration, so the same text "PET" gives a
    // different member for each.
    ASSERT_TRUE(TryParse("PET", slot));
    EXPECT_EQ(slot, TypeEquipment::PET);
    TypeGift gift{};
    ASSERT_TRUE(TryParse("PET", gift));
    EXPECT_EQ(gift, TypeGift::PET);
    EXPECT_EQ(static_cast<int32_t>(gift), 6);
}

}  // namespace
}  // namespace brakko
