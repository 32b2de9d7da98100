// Autopilot: plays the player in --autoplay the way a person would, only through input: the
// movement stick walks, a finger on the look pad turns, lifting it strikes. It hunts bots from
// outside their attack areas and strikes when one is in its own (flees on time levels); it hides
// under a stealth box when a bot comes close, takes teleport holes that cut its walk short and
// fetches hiding power-ups lying near (object_tactics.h). Between
// matches it taps the screens' buttons (ScreenAnswers).
#pragma once

#include "autopilot/firefighting.h"
#include "autopilot/screen_answers.h"
#include "engine/input/scripted_input.h"
#include "game/vocabulary/enums.h"

#include "engine/scene/object.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace brakko {

class Character;
class GameManager;
class LevelManager;

class Autopilot {
public:
    static constexpr float kPadLowX = 0.6f;   // screen widths: a press with room to the right
    static constexpr float kPadHighX = 0.9f;  // a press with room to the left
    static constexpr float kProgressSeconds = 0.5f;     // how often walking progress is checked
    static constexpr float kStuckShare = 0.25f;         // of the expected walk: less is stuck
    static constexpr float kBlockedSeconds = 1.0f;      // a stuck heading is avoided this long
    static constexpr float kRepressSeconds = 0.15f;     // a finger lifted is put down again after
    static constexpr float kStrikeWaitSeconds = 0.45f;  // longest wait for a swing's hit moment
    static constexpr float kTurnGain = 0.35f;           // share of the aim error turned per frame
    static constexpr float kMaxFingerStep = 60.0f;      // pixels per frame

    explicit Autopilot(engine::Input& input);

    // One look at the game after a frame; its input applies at the next frame.
    void Step();
    const ScreenAnswers& answers() const { return answers_; }

private:
    void Play(GameManager& gm);
    void Drive(const LevelManager& level, Character& player);
    // The firefighter level: walk to the next burning spot and face it while the spray runs.
    void Firefight(const LevelManager& level, Character& player);
    // Turns the player by `error` degrees with the look pad; `strikeNow` lifts the finger.
    void Aim(const Character& player, float error, bool strikeNow);
    void Walk(const Character& player, const glm::vec3& move);
    void WatchProgress(const Character& player, const glm::vec3& move);
    void PressPad(float share);
    void LiftPad();
    void Release();

    engine::Input& input_;
    engine::ScriptedInput script_;
    ScreenAnswers answers_;
    bool fingerDown_ = false;
    glm::vec2 finger_{0.0f};
    float nextPressTime_ = 0.0f;
    engine::Ref<Character> target_;
    Firefighting firefighting_;
    glm::vec3 progressFrom_{0.0f};
    float progressCheck_ = 0.0f;
    float blockedYaw_ = 0.0f;  // degrees: a heading walked into a wall lately
    float blockedUntil_ = 0.0f;
};

}  // namespace brakko
