// Appearance enumerations: body skins, hats and pets. Catalogues are keyed by these values;
// bots draw a random hat or pet index below the member count.
#pragma once

#include <cstdint>

#include "game/vocabulary/enum_text.h"

namespace brakko {

// Values run from 0 to 39 without gaps: 0 to 11 are the COLOR_ members and 12 to 39 the SKIN_
// members. Catalogues use the numbers as keys, so renumbering a member would point its entries at
// another look.
enum class Skin : int32_t {
    COLOR_RED = 0,
    COLOR_BROWN = 1,
    COLOR_CYAN = 2,
    COLOR_GREEN = 3,
    COLOR_GRAY = 4,
    COLOR_LIME = 5,
    COLOR_ORANGE = 6,
    COLOR_PINK = 7,
    COLOR_PURPLE = 8,
    COLOR_BLUE = 9,
    COLOR_WHITE = 10,
    COLOR_YELLOW = 11,
    SKIN_BIG_6 = 12,
    SKIN_DORA = 13,
    SKIN_JASON = 14,
    SKIN_MINION = 15,
    SKIN_NINJA = 16,
    SKIN_SPIDA = 17,
    SKIN_PI_KA_CHU = 18,
    SKIN_VELOM = 19,
    SKIN_MUM_MY = 20,
    SKIN_SUPAMON = 21,
    SKIN_BADMON = 22,
    SKIN_SUNGUKO = 23,
    SKIN_CAPTAIN = 24,
    SKIN_IRON = 25,
    SKIN_MAJUBIN = 26,
    SKIN_DEAD_PULL = 27,
    SKIN_FIREFIGHTER = 28,
    SKIN_POLICE = 29,
    SKIN_THIEF = 30,
    SKIN_LOKI = 31,
    SKIN_POPS = 32,
    SKIN_FNF = 33,
    SKIN_SQUID_DOLL = 34,
    SKIN_SQUID_PLAYER = 35,
    SKIN_SQUID_CIRCLE = 36,
    SKIN_SQUID_SQUARE = 37,
    SKIN_SQUID_TRIANGLE = 38,
    SKIN_SANTA = 39,
};
// One more than the last value, SKIN_SANTA = 39; it is written by hand and must grow with the
// enum.
inline constexpr int32_t kSkinCount = 40;

// HORN (7) and Horn (13) are separate members that differ only in case, so text matching that
// ignores case could not tell them apart.
enum class TypeHat : int32_t {
    EGG = 0,
    KUNG_FU = 1,
    DESTAP = 2,
    CORONA = 3,
    FLOWER = 4,
    BOX_HAT = 5,
    PULPO = 6,
    HORN = 7,
    AUDIFON = 8,
    Amoung_Us_Baby_2 = 9,
    Baloon_Hat = 10,
    Basic_Hat = 11,
    Gorrito_Hat = 12,
    Horn = 13,
    Kung_Fu_Hat = 14,
    Leaves_Hat = 15,
    Party_Hat = 16,
    Toilete_Paper_Hat = 17,
    Firefighter = 18,
    Police = 19,
    Loki = 20,
    Hat_Thor = 21,
    FNF = 22,
    Santa = 23,
};
// Bots draw an index below this, so a gap in the values would let them draw a hat that does not
// exist.
inline constexpr int32_t kTypeHatCount = 24;

// The number in each name is one above its value: PET_1 is 0 and PET_6 is 5.
enum class TypePet : int32_t {
    PET_1 = 0,
    PET_2 = 1,
    PET_3 = 2,
    PET_4 = 3,
    PET_5 = 4,
    PET_6 = 5,
};
inline constexpr int32_t kTypePetCount = 6;

BRAKKO_ENUM_TEXT_DECLARE(Skin)
BRAKKO_ENUM_TEXT_DECLARE(TypeHat)
BRAKKO_ENUM_TEXT_DECLARE(TypePet)

}  // namespace brakko
