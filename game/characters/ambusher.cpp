/*
 * Drives a borrowed body through looking out, hiding and striking with two nested state machines.
 * AmbusherAction hangs on the run's in-game state and updates an inner machine, whose three
 * actions move the body's height with tweens and share the Ambusher for settings, vent and target.
 * The actions don't call each other: each sends the number of the state it wants, and the
 * transitions wired in the constructor carry it out. Action objects are reused, so every OnEnter
 * resets its own timers and flags. The body must be borrowed before set-up, and the logic must be
 * gone before it is returned.
 */
#include "game/characters/ambusher.h"

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "game/arena/level_state.h"
#include "game/arena/run_state.h"
#include "game/characters/character.h"
#include "game/characters/vent_lit.h"
#include "game/weapons/weapon.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace brakko {
namespace {

using AState = Ambusher::AmbusherAction::State;

// The taunt, one of 0, 1 or 2, is drawn as a jump begins; the landing calls pass false and leave
// the choice as it was.
void SetJumping(Character& c, bool jumping, bool drawTaunt) {
    if (engine::Animator* a = c.AliveAnimator()) {
        a->SetBool("Jumping", jumping);
        if (drawTaunt) {
            a->SetInteger("TauntOption", engine::Random::RangeIntInclusive(0, 2));
        }
    }
}

// Degrees in (-180, 180].
float WrapDegrees(float d) {
    // fmod keeps the sign of its first argument, hence the correction below. 190 becomes 370, then
    // 10, then -170; -190 becomes -10, then 350, then 170. Exactly 180 comes out as -180.
    d = std::fmod(d + 180.0f, 360.0f);
    if (d < 0.0f) {
        d += 360.0f;
    }
    return d - 180.0f;
}

}  // namespace

Character* Ambusher::Target() const {
    return target_.Get();
}

void Ambusher::SetTarget(Character* target) {
    target_ = target;
}

// Takes the first match in the level's order, not the nearest, and counts a distance equal to the
// radius. It measures from the ambusher's own transform, so the body's rise and fall don't shift
// the reach.
Character* Ambusher::FindWithin(float radius) const {
    const LevelState* level =
        RunState::Current() != nullptr ? RunState::Current()->CurrentLevelState() : nullptr;
    const Character* self = GetCharacter();
    if (level == nullptr) {
        return nullptr;
    }
    const glm::vec3 at = transform().position();
    for (const engine::Ref<Character>& ref : level->Characters()) {
        Character* c = ref.Get();
        if (c == nullptr || c == self || !c->IsAlive()) {
            continue;
        }
        if (glm::distance(c->transform().position(), at) <= radius) {
            return c;
        }
    }
    return nullptr;
}

namespace Ambush::Action {

void CheckAction::OnEnter() {
    startTime = engine::Time::time();
    isFoundTarget = false;
    target.Reset();
    victoryPlayed_ = false;
    Character* c = ambusher->GetCharacter();
    if (c == nullptr) {
        return;
    }
    // Harmless and unkillable for the whole look-out; AttackAction::OnEnter is what turns both
    // flags on.
    c->SetCanKill(false);
    c->SetCanDie(false);
    if (engine::GameObject* shield = c->protectionBarrier.Get()) {
        shield->SetActive(true);
    }
    if (VentLit* vent = ambusher->ventLit.Get()) {
        vent->OpenLit();
    }
    SetJumping(*c, true, true);
    c->transform().SetEulerAngles(glm::vec3(0.0f, -180.0f, 0.0f));
    // The body is put at the hiding place first, so the one-second rise starts from there wherever
    // the last state left it.
    c->SetPosition(ambusher->HidingPosition());
    const float top = ambusher->checkPosition ? ambusher->checkPosition->transform().position().y
                                              : ambusher->transform().position().y;
    // Axis 1 is y. The body is fetched again on completion, as it may be gone by then.
    engine::Tween::MoveAxis(c->transform(), 1, top, 1.0f)
        .SetEase(engine::Ease::InSine)
        .OnComplete([this] {
            if (Character* body = ambusher->GetCharacter()) {
                SetJumping(*body, false, false);
            }
        });
}

void CheckAction::OnUpdate() {
    const float elapsed = engine::Time::time() - startTime;
    // Leaving takes both the minimum time and a sighting. With checkMinTime 1.0, someone spotted
    // at 0.3 is kept until 1.0 even if they walk off; someone spotted at 4.0 ends the look-out on
    // the next update.
    if (elapsed < ambusher->checkMinTime || !isFoundTarget) {
        Character* c = ambusher->GetCharacter();
        // Reached past the minimum time only while nobody has been spotted, so the clip plays once
        // per look-out, and just when the wait drags on.
        if (elapsed >= ambusher->checkMinTime && !victoryPlayed_ && c != nullptr &&
            c->AliveAnimator() != nullptr) {
            c->AliveAnimator()->Play("Victory");
            victoryPlayed_ = true;
        }
        if (!isFoundTarget) {
            if (Character* found = ambusher->FindWithin(ambusher->checkRadius)) {
                target = found;
                isFoundTarget = true;
            }
        }
        LookAround();
        return;
    }
    ambusher->SetTarget(target.Get());
    GetOwner()->SendEvent(int32_t(AState::Ambushing));
}

void CheckAction::LookAround() {
    Character* c = ambusher->GetCharacter();
    if (c == nullptr) {
        return;
    }
    engine::Transform& t = c->transform();
    const float yaw = t.eulerAngles().y;
    // Wrapping makes the turn go the short way: from yaw 10 to heading 350 the raw difference is
    // 340, wrapped to -20.
    float diff = WrapDegrees(facingDirection - yaw);
    // Within half a degree counts as arrived, and a new random heading is drawn at once so the
    // turning doesn't pause.
    if (std::fabs(diff) < 0.5f) {
        facingDirection = float(engine::Random::RangeIntInclusive(0, 359));
        diff = WrapDegrees(facingDirection - yaw);
    }
    const float step = kTurnDegreesPerSecond * engine::Time::deltaTime();
    // The clamp stops the last step from overshooting: at 0.02 seconds a frame the step is at most
    // 0.6 degrees.
    t.SetEulerAngles(glm::vec3(0.0f, yaw + std::clamp(diff, -step, step), 0.0f));
}

void CheckAction::OnExit() {
    Character* c = ambusher->GetCharacter();
    // Lowers the shield that OnEnter raised; the body stays unkillable, since that flag is
    // separate.
    if (engine::GameObject* shield = c != nullptr ? c->protectionBarrier.Get() : nullptr) {
        shield->SetActive(false);
    }
}

void AmbushAction::OnEnter() {
    startTime = engine::Time::time();
    isLanded = false;
    Character* c = ambusher->GetCharacter();
    if (c == nullptr) {
        return;
    }
    // This state is also entered from a strike, which left both flags on.
    c->SetCanDie(false);
    c->SetCanKill(false);
    SetJumping(*c, true, false);
    // The rise or jump may still be running on this transform; left alive, it would fight the drop
    // below over the same y.
    engine::Tween::KillTarget(&c->transform());
    engine::Tween::MoveAxis(c->transform(), 1, ambusher->HidingPosition().y, 0.4f)
        .SetEase(engine::Ease::InSine)
        .OnComplete([this] {
            if (Character* body = ambusher->GetCharacter()) {
                SetJumping(*body, false, false);
                // The tween moved y alone; this sets the full hiding position before isLanded lets
                // OnUpdate search for victims.
                body->SetPosition(ambusher->HidingPosition());
            }
            isLanded = true;
        });
    if (VentLit* vent = ambusher->ventLit.Get()) {
        vent->OpenLit();
        // The same 0.4 seconds as the drop above.
        vent->CloseLit(0.4f);
    }
}

void AmbushAction::OnUpdate() {
    if (!isLanded) {
        return;
    }
    Character* c = ambusher->GetCharacter();
    if (Character* near = ambusher->FindWithin(ambusher->ambushRadius); near && c) {
        target = near;
        const glm::vec3 d = near->transform().position() - ambusher->transform().position();
        // Normalizing a zero vector would give an invalid rotation, so a victim right on the vent
        // leaves the facing unchanged.
        if (glm::dot(d, d) > 1e-8f) {
            c->transform().SetRotation(engine::LookRotation(glm::normalize(d)));
        }
        // Must precede the event: AttackAction::OnEnter reads the target to choose its jump
        // height.
        ambusher->SetTarget(near);
        GetOwner()->SendEvent(int32_t(AState::Attacking));
        return;  // Attacking has no way back to Checking: the time-out below is for hiding
    }
    // Counted from entry, so the drop is included: of a 5.0 second limit about 4.6 are spent in
    // wait.
    if (engine::Time::time() - startTime >= ambusher->ambushMaxTime) {
        GetOwner()->SendEvent(int32_t(AState::Checking));
    }
}

void AttackAction::OnEnter() {
    startTime = engine::Time::time();
    hasNotAttacked = true;
    hasLanded = false;
    Character* c = ambusher->GetCharacter();
    if (c == nullptr) {
        return;
    }
    c->SetCanKill(true);
    SetJumping(*c, true, true);
    c->SetCanDie(true);
    const float own = ambusher->transform().position().y;
    // Here camera is a reference height 3 above the wished peak. This default, for a strike
    // without a target, gives a peak of kMinJumpHeight above the vent.
    float camera = own + kMinJumpHeight + 3.0f;
    if (Character* target = ambusher->Target()) {
        engine::Camera* main = engine::Camera::main();
        // A player is met 3 below the main camera: at camera height 12 the peak is 9. For others,
        // or with no camera, the peak is 1.5 above the target: a target at 2 gives 6.5, then 3.5.
        camera = target->IsPlayer() && main != nullptr
                     ? main->transform().position().y
                     : target->transform().position().y + 3.0f + kMinJumpHeight;
    }
    const float h = std::max(camera - 3.0f, own + kMinJumpHeight);
    // Measured from the hiding place and used for both durations. With the peak at 9 and hiding at
    // -3 the rise is 12: 0.4 seconds up and 0.3 down. The fall ends at the vent's own height, not
    // at the hiding place.
    const float rise = h - ambusher->HidingPosition().y;
    engine::Sequence jump = engine::Tween::NewSequence();
    jump.Append(engine::Tween::MoveAxis(c->transform(), 1, h, rise / 30.0f)
                    .SetEase(engine::Ease::OutCirc))
        .Append(engine::Tween::MoveAxis(c->transform(), 1, own, rise / 40.0f)
                    .SetEase(engine::Ease::InCirc))
        .AppendCallback([this] {
            if (Character* body = ambusher->GetCharacter()) {
                SetJumping(*body, false, false);
            }
            hasLanded = true;
        });
    // The same key that AmbushAction::OnEnter passes to KillTarget.
    jump.SetTarget(&c->transform());
    jump.SetLink(&c->gameObject());
    if (VentLit* vent = ambusher->ventLit.Get()) {
        vent->OpenLit();
        vent->CloseLit(vent->OpenTime() + 0.1f);
    }
}

void AttackAction::OnUpdate() {
    const float elapsed = engine::Time::time() - startTime;
    Character* c = ambusher->GetCharacter();
    // Timed from the jump-out, not the landing, so the strike can fall in mid-air; the flag keeps
    // it to one per jump.
    if (elapsed >= ambusher->attackDelayTime && hasNotAttacked && c != nullptr) {
        hasNotAttacked = false;
        c->Attack();
    }
    // The later of the two decides: with a jump of 0.7 seconds, an attackTime of 2.0 holds the
    // state until 2.0, one of 0.5 until the landing.
    if (elapsed >= ambusher->attackTime && hasLanded) {
        GetOwner()->SendEvent(int32_t(AState::Ambushing));
    }
}

}  // namespace Ambush::Action

Ambusher::AmbusherAction::AmbusherAction(FSMState* owner, Ambusher& ambusher)
    : FSMAction(owner), ambusher(&ambusher) {
    // States come first because each action takes its owner in its constructor. An event's number
    // equals that of the state it leads to, so a new route needs a transition here as well as a
    // SendEvent.
    FSMState* checking = ambusherFsm.AddState(int32_t(State::Checking));
    FSMState* ambushing = ambusherFsm.AddState(int32_t(State::Ambushing));
    FSMState* attacking = ambusherFsm.AddState(int32_t(State::Attacking));
    check = std::make_unique<Ambush::Action::CheckAction>(checking, ambusher);
    ambush = std::make_unique<Ambush::Action::AmbushAction>(ambushing, ambusher);
    attack = std::make_unique<Ambush::Action::AttackAction>(attacking, ambusher);
    checking->AddAction(check.get());
    ambushing->AddAction(ambush.get());
    attacking->AddAction(attack.get());
    checking->AddTransition(int32_t(State::Ambushing), ambushing);
    ambushing->AddTransition(int32_t(State::Checking), checking);
    ambushing->AddTransition(int32_t(State::Attacking), attacking);
    attacking->AddTransition(int32_t(State::Ambushing), ambushing);
}

void Ambusher::AmbusherAction::OnEnter() {
    if (Character* c = ambusher->GetCharacter()) {
        if (Weapon* w = c->GetWeapon()) {
            w->OnUpdate();
        }
    }
    ambusherFsm.Start(int32_t(State::Checking));
}

void Ambusher::AmbusherAction::OnUpdate() {
    Character* c = ambusher->GetCharacter();
    // A dead body freezes the inner machine in its current state.
    if (c != nullptr && c->IsAlive()) {
        ambusherFsm.Update();
        c->SetCanMove(false);
    }
}

void Ambusher::AmbusherAction::OnExit() {
    // Restarting at Ambushing sends the body back into the vent and clears both flags; with no
    // updates following, it waits there until OnEnter starts a new look-out.
    ambusherFsm.Start(int32_t(State::Ambushing));
}

void Ambusher::Awake() {
    BorrowBody();
}

void Ambusher::Start() {
    StartRoutine(SetUpAfterLoading());
}

void Ambusher::SetUp() {
    Character* c = GetCharacter();
    if (c == nullptr) {
        return;
    }
    DressBody(characterScaleRatio);
    // The handler holds a reference it checks, not a bare this, so a call after the ambusher is
    // gone does nothing.
    engine::Ref<Ambusher> self(this);
    scaleToken_ = c->OnScaleChange.Subscribe([self](Character& body) {
        if (Ambusher* a = self.Get()) {
            a->OnCharacterScaleChange(body);
        }
    });
    c->SetCanDie(false);
    SubscribeDeath();
    if (engine::Animator* a = c->AliveAnimator()) {
        a->SetBool("IsTauntAfterAttack", true);
    }
    // Comes last, when the scale, flags and animator are ready for the first look-out.
    CreateLogic();
}

void Ambusher::CreateLogic() {
    RunState* run = RunState::Current();
    // A repeated call keeps the existing action instead of adding a second one to the state.
    if (run == nullptr || ambusherAction) {
        return;
    }
    FSMState* inGame = run->States().inGameState;
    ambusherAction = std::make_unique<AmbusherAction>(inGame, *this);
    inGame->AddAction(ambusherAction.get());
}

void Ambusher::OnCharacterScaleChange(Character& body) {
    body.SetScale(characterScaleRatio);
}

void Ambusher::OnBodyDied() {
    if (Character* c = GetCharacter()) {
        SpawnCollectibles(*c);
    }
}

void Ambusher::SpawnCollectibles(Character& dead) {
    if (&dead != GetCharacter()) {
        return;
    }
    const glm::vec3 back = -transform().forward();
    // Angle in the xz plane from +x towards +z: facing +z, back is (0, 0, -1) and the angle is
    // -90.
    const float start = glm::degrees(std::atan2(back.z, back.x));
    Scatter(start, kScatterRadius, /*aliveDuringJump=*/true);
}

void Ambusher::OnDestroy() {
    if (isApplicationExiting) {
        return;
    }
    // Must run while the body is still borrowed: leaving the state reaches it through GetCharacter
    // to hide it.
    ambusherAction.reset();  // leaves its state as it goes
    if (Character* c = GetCharacter()) {
        c->OnScaleChange.Unsubscribe(scaleToken_);
    }
    UnsubscribeDeath();
    ReturnBody();
}

}  // namespace brakko
