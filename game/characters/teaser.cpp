/*
 * Runs a hiding NPC as a two-state machine nested inside an action of the game's in-game state.
 * Awake hooks that action in and borrows a body; each update of the outer state then drives the
 * inner one, where SleepAction rolls for a show and TauntAction plays the jump out and back as
 * tweens on the body's visual. The can-die flag follows the states: off on entering sleep, on when
 * a show starts. Death arrives separately, through the subscription in the base class, and leads
 * to the coins and drops.
 */
#include "game/characters/teaser.h"

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/transform.h"
#include "game/arena/run_state.h"
#include "game/characters/character.h"
#include "game/characters/vent_lit.h"
#include "game/progression/profile.h"

#include <algorithm>

namespace brakko {
namespace {

engine::Transform* Visual(Character& c) {
    engine::GameObject* v = c.ScaleObject();
    return v != nullptr ? &v->transform() : nullptr;
}

}  // namespace

namespace Tease::State {

void SleepAction::OnEnter() {
    enterSleepTime = engine::Time::time();
    if (Character* c = teaser->GetCharacter()) {
        c->SetCanDie(false);
    }
}

void SleepAction::OnUpdate() {
    if (engine::Time::time() - enterSleepTime <= teaser->timeSleep) {
        return;
    }
    if (engine::Random::Value() <= teaser->chanceToShowUp) {
        GetOwner()->SendEvent(Teaser::TeaserAction::kShowUp);
    } else {
        // A failed roll restarts the timer by hand without leaving the state. With timeSleep at 2
        // and a chance of 0.5, the NPC rolls about every 2 s and stays down about 4 s on average.
        OnEnter();
    }
}

void TauntAction::OnEnter() {
    startTime = engine::Time::time();
    hiding_ = false;
    // A sequence left over from an earlier show would keep moving the visual, so it is killed
    // before a new one is built.
    sequence.Kill();
    sequence = {};
    Character* c = teaser->GetCharacter();
    engine::Transform* visual = c != nullptr ? Visual(*c) : nullptr;
    if (c == nullptr || visual == nullptr) {
        return;
    }
    if (engine::Animator* a = c->AliveAnimator()) {
        a->SetBool("Jumping", true);
        a->SetInteger("TauntOption", engine::Random::RangeIntInclusive(0, 2));
    }
    c->SetCanDie(true);
    const float ground = teaser->transform().position().y;
    // The visual's place is read before the root moves, since moving the root would carry the
    // visual along. The root then stands at ground height while the visual goes back down to the
    // hiding spot to jump from there.
    const glm::vec3 seen = visual->position();
    c->transform().SetPosition(glm::vec3(seen.x, ground, seen.z));
    visual->SetPosition(teaser->hidingSpot ? teaser->hidingSpot->transform().position()
                                           : c->transform().position());
    // Up in 0.35 s and down in 0.2 s: the landing at 0.55 s falls inside the 1 s JumpDuration that
    // OnUpdate waits before taunting.
    sequence = engine::Tween::NewSequence();
    sequence
        .Append(engine::Tween::MoveAxis(*visual, 1, ground + 1.5f, 0.35f)
                    .SetEase(engine::Ease::OutCirc))
        .Append(engine::Tween::MoveAxis(*visual, 1, ground, 0.2f).SetEase(engine::Ease::InCirc))
        .AppendCallback([this] {
            if (Character* landed = teaser->GetCharacter(); landed && landed->AliveAnimator()) {
                landed->AliveAnimator()->SetBool("Jumping", false);
            }
            sequence = {};
        });
    sequence.SetLink(&c->gameObject());
    if (VentLit* vent = teaser->ventLit.Get()) {
        vent->OpenLit();
        // The extra 0.1 s outlasts the lid's hold, during which CloseLit would refuse and the
        // request would be lost.
        vent->CloseLit(vent->OpenTime() + 0.1f);
    }
}

// With timeStayOnGround at 2, the taunt trigger is set on each update from 1 s to 2 s, hiding
// starts at 2 s and kHide is sent at 2.8 s. The 0.8 s covers the 0.7 s hide jump only while
// timeStayOnGround is at least about 0.9 s, because hiding cannot start before JumpDuration.
void TauntAction::OnUpdate() {
    const float out = engine::Time::time() - startTime;
    if (out >= float(JumpDuration)) {
        if (out >= teaser->timeStayOnGround) {
            GoToHide();
        } else if (Character* c = teaser->GetCharacter(); c && c->AliveAnimator()) {
            c->AliveAnimator()->SetTrigger("Taunt");
        }
    }
    if (out >= teaser->timeStayOnGround + 0.8f) {
        GetOwner()->SendEvent(Teaser::TeaserAction::kHide);
    }
}

void TauntAction::OnExit() {
    hiding_ = false;
}

void TauntAction::GoToHide() {
    if (hiding_ || sequence.IsActive()) {
        return;  // once per show, and never over a running jump
    }
    Character* c = teaser->GetCharacter();
    engine::Transform* visual = c != nullptr ? Visual(*c) : nullptr;
    if (visual == nullptr) {
        return;
    }
    // Set only after the early returns, so an attempt refused by a running jump or a missing
    // visual is tried again on the next update.
    hiding_ = true;
    if (engine::Animator* a = c->AliveAnimator()) {
        a->SetBool("Jumping", true);
    }
    const glm::vec3 spot =
        teaser->hidingSpot ? teaser->hidingSpot->transform().position() : c->transform().position();
    sequence = engine::Tween::NewSequence();
    sequence
        .Append(engine::Tween::MoveAxis(*visual, 1, visual->position().y + 1.2f, 0.3f)
                    .SetEase(engine::Ease::OutSine))
        .Append(engine::Tween::MoveAxis(*visual, 1, spot.y, 0.4f).SetEase(engine::Ease::InSine))
        .AppendCallback([this] {
            if (Character* hidden = teaser->GetCharacter()) {
                if (hidden->AliveAnimator() != nullptr) {
                    hidden->AliveAnimator()->SetBool("Jumping", false);
                }
                // The jump moved only the visual, so the root is brought to the hiding spot and
                // the visual is then zeroed onto it. The next show takes its x and z from the
                // visual.
                hidden->SetPosition(teaser->HidingPosition());
                if (engine::GameObject* v = hidden->ScaleObject()) {
                    v->transform().SetLocalPosition(glm::vec3(0.0f));
                }
            }
            sequence = {};
        });
    sequence.SetLink(&c->gameObject());
    if (VentLit* vent = teaser->ventLit.Get()) {
        // The lid starts to open 0.4 s in, just after the fall begins at 0.3 s. With OpenTime at
        // 0.5 it is fully open at 0.9 s and starts to close at 1.6 s.
        vent->OpenLit(0.4f);
        vent->CloseLit(std::max(vent->OpenTime() * 2.0f + 0.6f, 0.6f));
    }
}

}  // namespace Tease::State

Teaser::TeaserAction::TeaserAction(FSMState* owner, Teaser& teaser)
    : FSMAction(owner), teaser(&teaser) {
    FSMState* tauntState = teaserFsm.AddState(int32_t(State::Taunt));
    FSMState* sleepState = teaserFsm.AddState(int32_t(State::Sleeping));
    taunt = std::make_unique<Tease::State::TauntAction>(tauntState, teaser);
    sleep = std::make_unique<Tease::State::SleepAction>(sleepState, teaser);
    // The states receive raw pointers, so the unique_ptrs must keep both actions alive for as long
    // as the machine runs.
    tauntState->AddAction(taunt.get());
    sleepState->AddAction(sleep.get());
    sleepState->AddTransition(kShowUp, tauntState);
    tauntState->AddTransition(kHide, sleepState);
}

void Teaser::TeaserAction::OnEnter() {
    const bool show = engine::Random::Value() <= teaser->chanceToShowUp;
    teaserFsm.Start(int32_t(show ? State::Taunt : State::Sleeping));
}

void Teaser::TeaserAction::OnUpdate() {
    Character* c = teaser->GetCharacter();
    if (c == nullptr || !c->IsAlive()) {
        // A dead body freezes the inner machine where it stands, so no show or hide begins after
        // death.
        return;
    }
    teaserFsm.Update();
    // Written again after every inner update, so a value set elsewhere lasts no longer than the
    // next one.
    c->SetCanKill(false);
    c->SetCanMove(false);
}

void Teaser::Awake() {
    RunState* run = RunState::Current();
    if (run == nullptr) {
        return;
    }
    FSMState* inGame = run->States().inGameState;
    teaserAction = std::make_unique<TeaserAction>(inGame, *this);
    inGame->AddAction(teaserAction.get());
    BorrowBody();
    SubscribeDeath();
}

void Teaser::Start() {
    StartRoutine(SetUpAfterLoading());
}

void Teaser::SetUp() {
    DressBody(1.0f);
    if (Character* c = GetCharacter()) {
        c->SetCanDie(false);
    }
}

void Teaser::OnBodyDied() {
    if (Character* c = GetCharacter()) {
        SpawnCollectibles(*c);
    }
}

void Teaser::SpawnCollectibles(Character& dead) {
    if (&dead != GetCharacter()) {
        return;
    }
    if (engine::GameObject* fx = coinFX.Get()) {
        // Switching off first makes an effect object that is already active go through its
        // enabling again.
        fx->SetActive(false);
        fx->SetActive(true);
    }
    RunState* run = RunState::Current();
    if (run != nullptr && coinAmount > 0) {
        run->GetProfile().AddGold(coinAmount, "Collectible", false);
    }
    Scatter(engine::Random::Range(0.0f, 360.0f), kScatterRadius, /*aliveDuringJump=*/false);
}

void Teaser::OnDestroy() {
    if (isApplicationExiting) {
        return;
    }
    // The action goes first, so the outer state cannot update it once the body is back in the
    // pool. The subscription must end too, because its callback captures this object.
    teaserAction.reset();  // leaves its state as it goes
    UnsubscribeDeath();
    ReturnBody();
}

}  // namespace brakko
