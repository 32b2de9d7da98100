// VentNpc: what the two vent NPCs (teaser, ambusher) share: a standard bot body borrowed from
// the character pool for the NPC's life and given back when it ends, a vent lid and a hiding
// spot, and the collectibles its death scatters. The body stays a pooled object of the main
// scene (a body parented under the level would go down with the level's scene); the level
// lists it after its spawned characters, so the match counts it as an outsider.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

#include <glm/vec3.hpp>

#include <vector>

namespace brakko {

class Character;
class CollectibleParameter;
class VentLit;

class VentNpc : public engine::Component {
public:
    static constexpr float kScatterSnapDistance = 15.0f;  // metres to the navigation mesh
    static constexpr float kDropJumpHeight = 10.0f;       // metres
    static constexpr float kDropJumpSeconds = 1.0f;
    static constexpr int kSeekerRoleCount = 6;  // Imposter to Captain

    // --- Scene values ---
    engine::Ref<VentLit> ventLit;
    engine::Ref<engine::GameObject> hidingSpot;  // inside the vent
    std::vector<CollectibleParameter*> collectibleParameters;

    // The borrowed body; null before it is taken and after it went back.
    Character* GetCharacter() const;
    bool IsApplicationExiting() const { return isApplicationExiting; }
    // The hiding spot's position (the NPC's own without one).
    glm::vec3 HidingPosition() const;
    // Bodies killed by anyone while the NPC lives; read by the headless summary.
    static int64_t Kills() { return kills_; }

    void OnApplicationQuit() override { isApplicationExiting = true; }

protected:
    // Takes a standard bot body from the pool (renewed and active), null without a run.
    Character* BorrowBody();
    void ReturnBody();
    // Waits while a level loads, then calls SetUp once.
    engine::Routine SetUpAfterLoading();
    virtual void SetUp() = 0;
    // A random seeker role, a bot's look, the place at the hiding spot, scale `scale`.
    void DressBody(float scale);
    // One drop per entry on a circle of `radius` from `start` degrees, evenly spaced.
    void Scatter(float startDegrees, float radius, bool aliveDuringJump);
    void SubscribeDeath();
    void UnsubscribeDeath();
    virtual void OnBodyDied() {}

    engine::Ref<Character> body_;
    bool isApplicationExiting = false;

private:
    void SpawnCollectible(const CollectibleParameter* parameter, const glm::vec3& target,
                          bool aliveDuringJump);
    engine::EventToken deathToken_;
    static int64_t kills_;
};

}  // namespace brakko
