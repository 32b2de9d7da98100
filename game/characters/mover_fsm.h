// MoverFSM: the movement machine of a pooled character, rebuilt at every SetRole. Each tick the
// active behaviour's transitions pick the next behaviour, which then moves in the same tick.
// The player's set is one ManualMover; a bot's set starts with the wandering AIPatroller.
// TODO(ai): the bots' attack behaviour and its transitions arrive with the AI movers feature.
#pragma once

#include "game/characters/move_behaviour.h"

#include <memory>
#include <vector>

namespace brakko {

class ManualMover;

class MoverFSM : public IMovable {
public:
    explicit MoverFSM(Character& character);
    ~MoverFSM() override;

    engine::EventToken AddOnStandingStill(CharacterHandler handler) override {
        return OnStandingStill.Subscribe(std::move(handler));
    }
    void RemoveOnStandingStill(engine::EventToken& token) override {
        OnStandingStill.Unsubscribe(token);
    }
    engine::EventToken AddOnMoving(CharacterHandler handler) override {
        return OnMoving.Subscribe(std::move(handler));
    }
    void RemoveOnMoving(engine::EventToken& token) override { OnMoving.Unsubscribe(token); }
    void Move() override;

    MoveBehaviour* ActiveMoveBehaviour() const { return activeMoveBehaviour; }
    // The player's manual mover, or null in a bot's set.
    ManualMover* GetManualMover() const;

    engine::Event<Character&> OnStandingStill;
    engine::Event<Character&> OnMoving;

private:
    Character& character;
    std::vector<std::unique_ptr<MoveBehaviour>> moveBehaviours;
    MoveBehaviour* activeMoveBehaviour = nullptr;
};

}  // namespace brakko
