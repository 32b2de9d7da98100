/*
 * Gives the two kill praise enumerations their text conversions, from tables with one row per
 * member.
 */
#include "game/vocabulary/kill_announcements.h"

#include "game/vocabulary/enum_table.h"

namespace brakko {
namespace {

// TOTAL has a row like the others, so "TOTAL" and "3" both parse.
const enum_table::Entry kTable_SingleKill[] = {
    BRAKKO_ENUM_ENTRY(SingleKill, GOOD),
    BRAKKO_ENUM_ENTRY(SingleKill, GREAT),
    BRAKKO_ENUM_ENTRY(SingleKill, PERFECT),
    BRAKKO_ENUM_ENTRY(SingleKill, TOTAL),
};
const enum_table::Entry kTable_MultiKill[] = {
    BRAKKO_ENUM_ENTRY(MultiKill, DOUBLE_KILL),
    BRAKKO_ENUM_ENTRY(MultiKill, MULTI_KILL),
    BRAKKO_ENUM_ENTRY(MultiKill, ULTRA_KILL),
};

}  // namespace

BRAKKO_ENUM_TEXT_DEFINE(SingleKill)
BRAKKO_ENUM_TEXT_DEFINE(MultiKill)

}  // namespace brakko
