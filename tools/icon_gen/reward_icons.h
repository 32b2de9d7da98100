// The reward screens' icons: the wheel's pointer and the chest room's closed and opened chests.
#pragma once

#include "tools/icon_gen/item_icons.h"

#include <vector>

namespace icon_gen {

void AppendRewardIcons(std::vector<NamedIcon>& out);

}  // namespace icon_gen
