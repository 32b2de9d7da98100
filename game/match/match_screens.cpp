/*
 * Keeps one unowned pointer to the newest screens; a destructor clears it only if newer ones
 * haven't replaced it.
 */
#include "game/match/match_screens.h"

namespace brakko {

namespace {
MatchScreens* g_current = nullptr;
}  // namespace

MatchScreens* MatchScreens::Current() {
    return g_current;
}

MatchScreens::MatchScreens() {
    g_current = this;
}

MatchScreens::~MatchScreens() {
    if (g_current == this) {
        g_current = nullptr;
    }
}

}  // namespace brakko
