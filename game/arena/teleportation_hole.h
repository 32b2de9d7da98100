// TeleportationHole: one of a pair of holes. A living character of the level whose ground
// position lies inside a hole's trigger area drops into it and jumps out of the paired hole,
// landing on that hole's landing point. A character makes one trip at a time (walking over a
// hole mid-trip does nothing); during the trip its controller is off and it can neither move
// nor kill. Bots shrink away into the hole and cannot die while inside; the player keeps its
// size and protection. Everyone can die again on arrival. A hole without a pair does nothing.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace engine {
class AudioSource;
class BoxCollider;
}  // namespace engine

namespace brakko {

class Character;

class TeleportationHole : public engine::Component {
public:
    static constexpr float kDropDepth = 2.5f;   // metres below the mouth, × the scale
    static constexpr float kJumpHeight = 5.0f;  // metres (the drop's height × the scale)
    static constexpr float kJumpSeconds = 0.5f;
    static constexpr float kBotShrinkSeconds = 0.4f;
    static constexpr float kBotGrowSeconds = 0.5f;

    engine::Ref<TeleportationHole> connectedHole;
    engine::Ref<engine::GameObject> positionAfterTeleportation;  // where arrivals land
    engine::Ref<engine::BoxCollider> portalCollider;             // its bounds: the trigger area
    engine::Ref<engine::GameObject> holeCenter;                  // the hole's mouth
    engine::Ref<engine::AudioSource> audioSource;                // [opt] the drop and jump sounds

    TeleportationHole* ConnectedHole() const { return connectedHole.Get(); }
    // Run by the exit hole: `teleporter` drops in at `teleportedFrom` (the entrance's mouth)
    // and comes out here. Ignored for a missing character or one already on a trip.
    void Teleport(Character* teleporter, const glm::vec3& teleportedFrom);
    // The characters on a trip now.
    static std::span<const Character* const> TeleportingObjects();
    static bool IsTeleporting(const Character& character);
    // The enabled holes of the loaded scenes (what a player can see on the map).
    static std::span<TeleportationHole* const> ActiveHoles();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static std::vector<const Character*>& Teleporting();
    static std::vector<TeleportationHole*>& Active();
};

}  // namespace brakko
