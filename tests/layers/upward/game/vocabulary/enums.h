#pragma once
#include "game/match/game_manager.h"
