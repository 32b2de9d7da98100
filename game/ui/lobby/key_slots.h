// Key slots: the row of key icons the top bar and the lobby show. The first min(keys, 3) slots
// show a full key, the rest an empty one (the catalogue's key icons, or tints of the slot's own
// sprite without them); a slot beyond the third is always empty.
#pragma once

#include "engine/scene/object.h"

#include <cstdint>
#include <span>

namespace engine {
class Image;
}

namespace brakko {

inline constexpr int32_t kMaxKeySlots = 3;

// Sets every slot of `slots` (unset ones are skipped) for `keys` keys (negative: none).
void LayoutKeySlots(std::span<const engine::Ref<engine::Image>> slots, int32_t keys);
// Whether a slot shows a full key.
bool IsKeySlotFull(const engine::Image& slot);

}  // namespace brakko
