// Collector: the resources a character has collected (speed, invisibility, shield ...), one
// amount per CollectibleType. The character owns it for its whole life.
// TODO(collectibles): collecting, resource timers and their effects arrive with the
// collectibles feature; until then amounts change only through SetResource.
#pragma once

#include "game/match/enums.h"

#include <array>

namespace brakko {

class Character;

class Collector {
public:
    explicit Collector(Character& owner) : owner_(owner) {}

    void Reset() { amounts_.fill(0.0f); }
    // One collecting pass of the owner's update tick.
    void Collect() {}
    float GetResource(CollectibleType type) const { return amounts_[size_t(type)]; }
    void SetResource(CollectibleType type, float amount) { amounts_[size_t(type)] = amount; }
    float Speed() const { return GetResource(CollectibleType::Speed); }
    Character& owner() const { return owner_; }

private:
    Character& owner_;
    std::array<float, 8> amounts_{};
};

}  // namespace brakko
