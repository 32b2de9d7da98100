// RoleData: the data asset of one role (speed, hearing radius, weapon, colours).
// TODO(weapons): skills, weapon models, death poses, colour and the weapon-index bags arrive
// with the weapons feature; ResetData has nothing to reset until then.
#pragma once

#include "engine/content/asset.h"
#include "game/match/enums.h"

namespace brakko {

class RoleData : public engine::Asset {
public:
    Role role = Role::Imposter;
    // Base movement speed, metres per second.
    float speed = 0.0f;
    // Base hearing radius of bots, metres at scale 1.
    float hearingRadius = 0.0f;

    void ResetData() {}
};

}  // namespace brakko
