/*
 * Turns a character action into its animator hash, computing each one once and keeping it in a
 * fixed table.
 */
#include "game/characters/character_animator_hashed_key.h"

#include "engine/anim/animator.h"
#include "game/vocabulary/enum_text.h"

#include <array>
#include <cassert>

namespace brakko {
namespace {

constexpr size_t kKeyCapacity = 32;
std::array<int32_t, kKeyCapacity> g_hashes{};
// Filled slots are marked separately, so no hash value, zero included, has to mean empty.
std::array<bool, kKeyCapacity> g_filled{};

}  // namespace

int32_t CharacterAnimatorHashedKey::Get(CharacterAction key) {
    const size_t index = size_t(key);
    assert(index < kKeyCapacity && "a CharacterAction beyond the key table");
    if (!g_filled[index]) {
        g_hashes[index] = engine::Animator::StringToHash(ToString(key));
        g_filled[index] = true;
    }
    return g_hashes[index];
}

}  // namespace brakko
