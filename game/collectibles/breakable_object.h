// BreakableObject: a level object weapons smash into pieces. While intact its box collider (on
// the BreakableObject layer) and its carving navigation obstacle stand; breaking disables both
// (the floor under it becomes walkable), blows the pieces (on the BrokenPieces layer) away from
// the impact, shrinks them away after a while and plays its sound. Every enable restores it
// intact; breaking a broken object does nothing.
#pragma once

#include "engine/scene/component.h"
#include "game/sound/sound_manager.h"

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

class CollectibleParameter;

class BreakableObject : public engine::Component {
public:
    static constexpr float kShrinkDelay = 3.0f;        // seconds after the break
    static constexpr float kShrinkDuration = 1.5f;     // seconds
    static constexpr float kDropDistance = 5.0f;       // metres from the object
    static constexpr float kDropSnapDistance = 15.0f;  // metres to the navigation mesh
    static constexpr float kDropJumpHeight = 10.0f;    // metres
    static constexpr float kDropJumpSeconds = 1.0f;

    SoundManager::BreakableObjectSound breakSound = SoundManager::BreakableObjectSound::SmallObject;
    engine::Ref<engine::GameObject> breakingPosition;          // [opt] where pieces are blown from
    std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;   // the pieces
    float force = 300.0f;                                      // explosion force, newtons
    float radius = 20.0f;                                      // explosion radius, metres
    engine::Ref<engine::BoxCollider> collider;                 // enabled while intact
    engine::Ref<engine::NavMeshObstacle> navMeshObstacle;      // [opt] carves while intact
    engine::Ref<engine::AudioSource> audioSource;              // [opt] plays the break sound
    std::vector<CollectibleParameter*> collectibleParameters;  // dropped on breaking

    bool IsBroken() const;
    // Intact again: collider and obstacle on, pieces back in place, still and kinematic.
    void Reset();
    // Moves the blow point under the impact (the box's nearest point to (x, -10, z)), then
    // breaks.
    void Break(const glm::vec3& impactPosition);
    void Break();
    // Break(impactPosition) after `seconds` of game time (dropped if the object goes away).
    void DelayedBreak(const glm::vec3& impactPosition, float seconds);
    // One drop per entry, in an even ring 5 m out starting behind the object, each on the
    // navigation mesh within 15 m (skipped when there is none).
    void SpawnCollectibles();
    // A pooled collectible of that kind jumps from the object to `position` and joins the
    // level's list; skipped while a level loads or for a key already taken in this level.
    void SpawnCollectible(const CollectibleParameter* parameter, const glm::vec3& position);

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine BreakAfter(glm::vec3 impactPosition, float seconds);

    std::vector<glm::vec3> positions;  // pieces' local poses, recorded on creation
    std::vector<glm::quat> rotations;
};

}  // namespace brakko
