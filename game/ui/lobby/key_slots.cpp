#include "game/ui/lobby/key_slots.h"

#include "engine/ui/image.h"

#include <algorithm>

namespace brakko {
namespace {

// TODO(progression): the catalogue's full and empty key icons (DataTexture::GetIconKey) replace
// these tints of the key sprite (as drawn, and greyed out) once the catalogue exists.
constexpr glm::vec4 kFullKey{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kEmptyKey{0.3f, 0.3f, 0.3f, 0.6f};

}  // namespace

void LayoutKeySlots(std::span<const engine::Ref<engine::Image>> slots, int32_t keys) {
    const size_t full = static_cast<size_t>(std::clamp(keys, 0, kMaxKeySlots));
    for (size_t i = 0; i < slots.size(); ++i) {
        if (engine::Image* slot = slots[i].Get()) {
            slot->color = i < full ? kFullKey : kEmptyKey;
        }
    }
}

bool IsKeySlotFull(const engine::Image& slot) {
    return slot.color == kFullKey;
}

}  // namespace brakko
