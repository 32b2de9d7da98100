#include "game/characters/mover_fsm.h"

#include "game/characters/ai_patroller.h"
#include "game/characters/character.h"
#include "game/characters/manual_mover.h"

namespace brakko {

MoverFSM::MoverFSM(Character& character) : character(character) {
    if (character.IsPlayer()) {
        moveBehaviours.push_back(std::make_unique<ManualMover>(character));
    } else {
        character.NavMeshAgent();
        moveBehaviours.push_back(std::make_unique<AIPatroller>(character));
    }
    activeMoveBehaviour = moveBehaviours.front().get();
    for (const std::unique_ptr<MoveBehaviour>& b : moveBehaviours) {
        b->OnStandingStill.Subscribe([this](Character& c) {
            if (OnStandingStill.HandlerCount() > 0) {
                OnStandingStill.Raise(c);
            }
        });
        b->OnMoving.Subscribe([this](Character& c) {
            if (OnMoving.HandlerCount() > 0) {
                OnMoving.Raise(c);
            }
        });
    }
}

MoverFSM::~MoverFSM() = default;

void MoverFSM::Move() {
    activeMoveBehaviour = static_cast<MoveBehaviour*>(&activeMoveBehaviour->GetNextBehaviour());
    activeMoveBehaviour->Move();
}

ManualMover* MoverFSM::GetManualMover() const {
    for (const std::unique_ptr<MoveBehaviour>& b : moveBehaviours) {
        if (auto* manual = dynamic_cast<ManualMover*>(b.get())) {
            return manual;
        }
    }
    return nullptr;
}

}  // namespace brakko
