// Autopilot: plays the player in --autoplay the way a person would, only through input: the
// movement stick walks, a finger on the look pad turns, lifting it strikes. It seeks the
// nearest living enemy (flees from it on time levels). It also answers each phase's decision
// the way the screen's default button does.
// TODO(screens): the screens feature makes the autopilot press the real buttons instead of
// calling GameManager as the buttons would.
#pragma once

#include "engine/input/scripted_input.h"
#include "game/match/enums.h"

#include <glm/vec2.hpp>

namespace brakko {

class Character;
class GameManager;

class Autopilot {
public:
    static constexpr float kLobbyWaitSeconds = 0.5f;  // game time before "play"
    static constexpr float kEndScreenSeconds = 1.0f;  // game time on the end screen
    static constexpr float kStrikeDistance = 2.5f;    // metres, when the weapon gives none
    static constexpr float kAimToleranceDegrees = 15.0f;
    static constexpr float kWalkToleranceDegrees = 45.0f;
    static constexpr float kStrikePauseSeconds = 0.6f;  // between a lift and the next press
    static constexpr float kTurnGain = 0.35f;           // share of the aim error turned per frame
    static constexpr float kMaxFingerStep = 60.0f;      // pixels per frame

    explicit Autopilot(engine::Input& input);

    // One look at the game after a frame; its input applies at the next frame.
    void Step();

private:
    void Play(GameManager& gm);
    void AnswerChooseRole(GameManager& gm);
    void AnswerEndGame(GameManager& gm);
    void Drive(Character& player, Character* target, bool flee);
    void PressPad();
    void LiftPad();
    void Release();

    engine::Input& input_;
    engine::ScriptedInput script_;
    GameState lastState_ = GameState::LOBBY;
    float stateSince_ = 0.0f;  // game clock when lastState_ began
    bool fingerDown_ = false;
    glm::vec2 finger_{0.0f};
    float nextPressTime_ = 0.0f;
    bool answered_ = false;  // this state's decision was taken
};

}  // namespace brakko
