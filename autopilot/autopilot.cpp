#include "autopilot/autopilot.h"

#include "autopilot/object_tactics.h"
#include "autopilot/tactics.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/characters/character.h"
#include "game/match/game_manager.h"
#include "game/match/level_manager.h"
#include "game/vocabulary/constants.h"
#include "game/weapons/fire.h"
#include "game/weapons/fire_extinguisher_weapon.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace brakko {
namespace {

constexpr int64_t kPadFinger = 1;

// Yaw in degrees that faces along `v` (+z forward, +x right).
float YawOf(const glm::vec3& v) {
    return glm::degrees(std::atan2(v.x, v.z));
}

float WrapDegrees(float a) {
    a = std::fmod(a + 180.0f, 360.0f);
    return a < 0.0f ? a + 180.0f : a - 180.0f;
}

}  // namespace

Autopilot::Autopilot(engine::Input& input)
    : input_(input), script_(input), answers_(input, script_) {}

void Autopilot::Step() {
    GameManager* gm = GameManager::Instance;
    if (gm == nullptr || gm->IsLevelLoading() || gm->CurrentLevelManager() == nullptr) {
        Release();
        return;
    }
    if (answers_.Step(*gm) || gm->GameStateController().CurrentGameState != GameState::IN_GAME) {
        Release();
        return;
    }
    Play(*gm);
}

void Autopilot::Play(GameManager& gm) {
    LevelManager* level = gm.CurrentLevelManager();
    Character* player = level->Player();
    if (player == nullptr || !player->IsAlive()) {
        Release();
        return;
    }
    Drive(*level, *player);
}

void Autopilot::WatchProgress(const Character& player, const glm::vec3& move) {
    const float now = engine::Time::time();
    const glm::vec3 p = player.transform().position();
    if (now < progressCheck_) {
        return;
    }
    const float expected = player.Speed() * kProgressSeconds;
    const glm::vec3 walked = p - progressFrom_;
    if (glm::length(move) > 0.0f && walked.x * walked.x + walked.z * walked.z <
                                        expected * expected * kStuckShare * kStuckShare) {
        blockedYaw_ = YawOf(move);
        blockedUntil_ = now + kBlockedSeconds;
    }
    progressFrom_ = p;
    progressCheck_ = now + kProgressSeconds;
}

void Autopilot::Drive(const LevelManager& level, Character& player) {
    if (dynamic_cast<const FireExtinguisherWeapon*>(player.GetWeapon()) != nullptr) {
        Firefight(level, player);
        return;
    }
    const bool flee = level.isTimeLevel;
    const float now = engine::Time::time();
    Character* target = tactics::PickTarget(level, player, target_.Get());
    target_ = target;
    if (target == nullptr) {
        Release();
        return;
    }
    const float* blocked = now < blockedUntil_ ? &blockedYaw_ : nullptr;
    glm::vec3 move(0.0f);
    glm::vec3 spot(0.0f);
    if (tactics::ShouldHide(level, player)) {
        // Standing still hides under the stealth box: nothing can reach the player there.
    } else if (!flee && tactics::Shortcut(player, *target, &spot)) {
        move = tactics::ChooseMoveTo(level, player, spot, blocked);
    } else if (tactics::PowerUpNearby(level, player, &spot) &&
               tactics::DangerAt(level, player, player.transform().position(),
                                 tactics::kHideMargin) == 0) {
        move = tactics::ChooseMoveTo(level, player, spot, blocked);
    } else {
        move = tactics::ChooseMove(level, player, target, flee, blocked);
    }
    WatchProgress(player, move);

    // Face the target: the strike only lands where the player looks.
    const glm::vec3 toTarget = target->transform().position() - player.transform().position();
    const float error = WrapDegrees(YawOf(toTarget) - player.transform().eulerAngles().y);
    Aim(player, error, fingerDown_ && tactics::StrikeLands(level, player));
    Walk(player, move);
}

void Autopilot::Firefight(const LevelManager& level, Character& player) {
    firefighting_.Watch(level);
    const glm::vec3 p = player.transform().position();
    Fire* fire = firefighting_.PickFire(player);
    // Between fires it waits in the middle of the yard, where every stack is in reach.
    const glm::vec3 stand =
        fire != nullptr ? firefighting_.StandPoint(*fire, player) : level.mapCenter;
    const glm::vec3 move = firefighting_.MoveTowards(player, stand);
    WatchProgress(player, move);
    // The spray goes where the player looks: at the fire, or ahead while walking.
    const glm::vec3 look = fire != nullptr ? fire->transform().position() - p : move;
    const float error = glm::length(glm::vec2(look.x, look.z)) > 1e-3f
                            ? WrapDegrees(YawOf(look) - player.transform().eulerAngles().y)
                            : 0.0f;
    // Once open, the extinguisher stays open by itself and the finger only turns; closed (a
    // revive re-arms it), lifting the finger opens it.
    const auto* extinguisher = dynamic_cast<const FireExtinguisherWeapon*>(player.GetWeapon());
    Aim(player, error, fingerDown_ && extinguisher != nullptr && !extinguisher->IsSpraying());
    Walk(player, move);
}

void Autopilot::Aim(const Character& player, float error, bool strikeNow) {
    const float now = engine::Time::time();
    const float w = float(input_.screenWidth());
    if (strikeNow) {
        LiftPad();  // lifting the finger strikes
        nextPressTime_ = now + kRepressSeconds;
    } else if (!fingerDown_ && now >= nextPressTime_ &&
               (!player.IsAttacking() || now >= nextPressTime_ + kStrikeWaitSeconds)) {
        // Turning while the swing plays may stop it landing: wait for its hit moment.
        // Put the finger down on the side that leaves room for the turn to come.
        PressPad(error > 0.0f ? kPadLowX : kPadHighX);
    } else if (fingerDown_) {
        // Turn: the yaw moves by dx / screen height x the pad's sensitivity.
        const float degreesPerPixel = 300.0f / float(std::max(1, input_.screenHeight()));
        const float step =
            std::clamp(error * kTurnGain / degreesPerPixel, -kMaxFingerStep, kMaxFingerStep);
        if (finger_.x + step < w * 0.52f || finger_.x + step > w * 0.98f) {
            LiftPad();  // out of room: lift (a swing) and press again on the other side
            nextPressTime_ = now + kRepressSeconds;
        } else if (std::abs(step) >= 0.5f) {
            finger_.x += step;
            script_.TouchMoved(kPadFinger, finger_);
        }
    }
}

void Autopilot::Walk(const Character& player, const glm::vec3& move) {
    // The stick walks relative to where the player faces.
    const glm::vec2 stick(glm::dot(move, player.transform().right()),
                          glm::dot(move, player.transform().forward()));
    script_.SetStick(Constants::MAIN_JOINSTICK, engine::StickSource::Keyboard, stick);
}

void Autopilot::PressPad(float share) {
    finger_ = glm::vec2(float(input_.screenWidth()) * share, float(input_.screenHeight()) * 0.5f);
    script_.TouchBegan(kPadFinger, finger_);
    fingerDown_ = true;
}

void Autopilot::LiftPad() {
    script_.TouchEnded(kPadFinger, finger_);
    fingerDown_ = false;
}

void Autopilot::Release() {
    if (fingerDown_) {
        // Let go without a strike being meant; the pad may still count it as one.
        LiftPad();
    }
    script_.SetStick(Constants::MAIN_JOINSTICK, engine::StickSource::Keyboard, glm::vec2(0.0f));
}

}  // namespace brakko
