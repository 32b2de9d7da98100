// CharacterPosition and CharacterProperty: the records level scenes use to say where
// characters stand and how many characters of a role a level spawns.
#pragma once

#include "game/vocabulary/enums.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace brakko {

struct CharacterPosition {
    glm::vec3 position{0.0f};

    CharacterPosition() = default;
    explicit CharacterPosition(const glm::vec3& p) : position(p) {}
    const glm::vec3& Position() const { return position; }
};

struct CharacterProperty {
    Role role = Role::Imposter;
    int32_t amount = 0;

    CharacterProperty() = default;
    explicit CharacterProperty(Role r) : role(r) {}
    Role GetRole() const { return role; }
    int32_t Amount() const { return amount; }
};

}  // namespace brakko
