// BreakableObject: a level object weapons smash into pieces. While intact its box collider (on
// the BreakableObject layer) and its carving navigation obstacle stand; breaking disables both
// (the floor under it becomes walkable), blows the pieces (on the BrokenPieces layer) away from
// the impact, shrinks them away after a while and plays its sound. Every enable restores it
// intact; breaking a broken object does nothing.
#pragma once

#include "engine/scene/component.h"
#include "game/common/sound_manager.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class AudioSource;
class BoxCollider;
class NavMeshObstacle;
class Rigidbody;
}  // namespace engine

namespace brakko {

class BreakableObject : public engine::Component {
public:
    static constexpr float kShrinkDelay = 3.0f;     // seconds after the break
    static constexpr float kShrinkDuration = 1.5f;  // seconds

    SoundManager::BreakableObjectSound breakSound = SoundManager::BreakableObjectSound::SmallObject;
    engine::Ref<engine::GameObject> breakingPosition;         // [opt] where pieces are blown from
    std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;  // the pieces
    float force = 300.0f;                                     // explosion force, newtons
    float radius = 20.0f;                                     // explosion radius, metres
    engine::Ref<engine::BoxCollider> collider;                // enabled while intact
    engine::Ref<engine::NavMeshObstacle> navMeshObstacle;     // [opt] carves while intact
    engine::Ref<engine::AudioSource> audioSource;             // [opt] plays the break sound

    bool IsBroken() const;
    // Intact again: collider and obstacle on, pieces back in place, still and kinematic.
    void Reset();
    // Moves the blow point under the impact (the box's nearest point to (x, -10, z)), then
    // breaks.
    void Break(const glm::vec3& impactPosition);
    void Break();
    // Break(impactPosition) after `seconds` of game time (dropped if the object goes away).
    void DelayedBreak(const glm::vec3& impactPosition, float seconds);
    // TODO(collectibles): the drops arrive with the collectibles feature.
    void SpawnCollectibles() {}

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine BreakAfter(glm::vec3 impactPosition, float seconds);

    std::vector<glm::vec3> positions;  // pieces' local poses, recorded on creation
    std::vector<glm::quat> rotations;
};

}  // namespace brakko
