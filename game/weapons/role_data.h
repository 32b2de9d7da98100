// RoleData: the data asset of one role (speed, weapon, colours).
// TODO(weapons): the fields and the weapon-index bags arrive with the weapons feature;
// ResetData has nothing to reset until then.
#pragma once

#include "engine/content/asset.h"

namespace brakko {

class RoleData : public engine::Asset {
public:
    void ResetData() {}
};

}  // namespace brakko
