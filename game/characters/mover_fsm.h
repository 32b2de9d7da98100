// MoverFSM: the movement machine of a character, rebuilt at every SetRole (the old set and its
// handlers go with the old machine). Each tick the active behaviour's transitions pick the
// next behaviour, which then moves in the same tick; the new behaviour's transitions are first
// tested on the next tick. It re-raises every behaviour's OnStandingStill and OnMoving.
// Sets: the player, one ManualMover; a bot, AIPatroller <-> AIAttack; the fleeing creature,
// patroller -> panic -> finish-path -> patroller (or panic again).
#pragma once

#include "game/characters/move_behaviour.h"

#include <memory>
#include <vector>

namespace brakko {

class ManualMover;

using MoveBehaviourSet = std::vector<std::unique_ptr<MoveBehaviour>>;

class MoverFSM : public IMovable {
public:
    // The player's or bot's set, by the character's IsPlayer.
    explicit MoverFSM(Character& character);
    // A set built elsewhere (fleeing creature, bosses); its first behaviour starts. Not empty.
    MoverFSM(Character& character, MoveBehaviourSet behaviours);
    ~MoverFSM() override;
    MoverFSM(const MoverFSM&) = delete;
    MoverFSM& operator=(const MoverFSM&) = delete;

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

    static MoveBehaviourSet GetMoveBehaviours(Character& character);
    // The fleeing creature's set; the creature's agent is added when missing.
    static MoveBehaviourSet GetFleeingCreatureBehaviours(Character& character);

    const MoveBehaviourSet& MoveBehaviours() const { return moveBehaviours; }
    MoveBehaviour* ActiveMoveBehaviour() const { return activeMoveBehaviour; }
    // The player's manual mover, or null in an AI set.
    ManualMover* GetManualMover() const;

    engine::Event<Character&> OnStandingStill;
    engine::Event<Character&> OnMoving;

private:
    void ForwardEvents();

    Character& character;
    MoveBehaviourSet moveBehaviours;
    MoveBehaviour* activeMoveBehaviour = nullptr;
};

}  // namespace brakko
