// IMovable: a character's movement brain. Move() runs one movement tick; the brain raises
// OnStandingStill or OnMoving with its character on every tick, as the tick stood or moved.
#pragma once

#include "engine/core/event.h"

#include <functional>

namespace brakko {

class Character;

using CharacterHandler = std::function<void(Character&)>;

class IMovable {
public:
    virtual ~IMovable() = default;
    virtual engine::EventToken AddOnStandingStill(CharacterHandler handler) = 0;
    virtual void RemoveOnStandingStill(engine::EventToken& token) = 0;
    virtual engine::EventToken AddOnMoving(CharacterHandler handler) = 0;
    virtual void RemoveOnMoving(engine::EventToken& token) = 0;
    virtual void Move() = 0;
};

}  // namespace brakko
