// PanicCollectible: a collectible carried by a small fleeing creature. The creature patrols,
// panics away from nearby characters and finishes its flight path; its agent is off until the
// collectible first shows, and goes off again when the creature is caught.
#pragma once

#include "game/collectibles/collectible.h"

#include <memory>

namespace engine {
class NavMeshAgent;
}

namespace brakko {

class Character;
class MoveBehaviour;
class MoverFSM;

class PanicCollectible : public Collectible {
public:
    PanicCollectible();
    ~PanicCollectible() override;

    // --- Scene values ---
    engine::Ref<Character> character;  // the creature's body

    MoveBehaviour* ActiveMoveBehaviour() const;

    void GetCollected(Collector* collector) override;
    void Respawn() override;
    void OnUpdate() override;

    void Awake() override;
    void Start() override;

private:
    // Owns the patroller -> panic -> finish-path set; the active behaviour is its own.
    std::unique_ptr<MoverFSM> mover_;
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
};

}  // namespace brakko
