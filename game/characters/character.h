// Character: a player or bot on the map, with its role, weapon, movers and events.
// TODO(characters): the character itself arrives with the characters feature.
#pragma once

#include "engine/scene/component.h"

namespace brakko {

class Character : public engine::Component {};

}  // namespace brakko
