/*
 * Lets the holder hide under a box while it stands still, for a limited time that recharges. The
 * constructor equips the box, subscribes to the mover, to deaths and to the level's end, and
 * starts a routine that calls Tick every frame. The mover's events switch isInStealthMode, and
 * Tick drains or refills availableUseTime accordingly. Clear, the holder's death, the level's end
 * and expiry all lead to UnequipStealth, where the equipped flag lets the teardown run only once.
 * The destructor covers a processor dropped without it.
 */
#include "game/collectibles/stealth_resource_processor.h"

#include "engine/content/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/arena/level_object_tally.h"
#include "game/arena/run_state.h"
#include "game/arena/stealth_bar.h"
#include "game/arena/stealth_box.h"
#include "game/characters/character.h"
#include "game/characters/movable.h"
#include "game/collectibles/collector.h"
#include "game/common/effect_pool.h"

#include <algorithm>
#include <string>

namespace brakko {
namespace {

engine::Routine EveryFrame(std::weak_ptr<StealthResourseProcessor*> processor) {
    while (true) {
        auto alive = processor.lock();
        if (!alive || !(*alive)->Tick(engine::Time::deltaTime())) {
            co_return;
        }
        // The lock must not be held across the wait: it would keep the handle alive after the
        // processor was destroyed, and the next Tick would go through a dangling pointer.
        alive.reset();
        co_await engine::NextFrame{};
    }
}

}  // namespace

// The resource's amount is the hiding time in seconds, and the bar starts full. How long the box
// stays equipped is a separate matter, which Tick settles through IsAvailable.
StealthResourseProcessor::StealthResourseProcessor(const CollectibleResource& r, Collector& owner)
    : CollectibleResourceProcessor(r, owner),
      invisibleResource(CollectibleType::ReduceDetectRange, kHiddenDetectPenalty, r.amount, 1),
      availableUseTime(r.amount),
      equipped(true),
      self(std::make_shared<StealthResourseProcessor*>(this)) {
    Character& holder = collector.GetCharacter();
    stealthBox = StealthBox::Equip(holder);
    if (IMovable* mover = holder.Mover()) {
        // Through the shared handle: the mover may outlive a processor dropped uncleared.
        std::weak_ptr<StealthResourseProcessor*> weak = self;
        standingToken = mover->AddOnStandingStill([weak](Character& c) {
            if (auto p = weak.lock()) {
                (*p)->EnterStealthMode(c);
            }
        });
        movingToken = mover->AddOnMoving([weak](Character& c) {
            if (auto p = weak.lock()) {
                (*p)->DisableStealthMode(c);
            }
        });
        subscribedMover = mover;
    }
    // This callback and the level-end one capture the bare pointer, so both must be unsubscribed
    // before the processor goes; UnequipStealth and the destructor each see to it.
    dieToken = Character::OnDie.Subscribe([this](Character& c) { OnCollectorDie(c); });
    if (RunState* run = RunState::Current()) {
        levelEndToken = run->OnLevelEnd.Subscribe([this](LevelResult res) { OnLevelEnd(res); });
        // Remembers which run issued the token, so that unsubscribing goes to that run even if
        // another has become current.
        levelEndSource = run;
    }
    SetUpCooldownSprite();
    Equipped().push_back(this);
}

// Destroyed with its collector (and maybe its character), so it touches neither: it only lets go
// of what lives elsewhere. A cleared processor has let go already.
StealthResourseProcessor::~StealthResourseProcessor() {
    if (!equipped) {
        return;
    }
    std::erase(Equipped(), this);
    if (StealthBar* bar = cooldownSprite.Get()) {
        EffectPool::Return(bar->gameObject());
    }
    if (engine::Component* host = routineHost.Get()) {
        host->StopRoutine(routine);
    }
    Character::OnDie.Unsubscribe(dieToken);
    // The cast gives null when there was no run or it no longer exists, and then there is nothing
    // to unsubscribe from.
    if (auto* run = dynamic_cast<RunState*>(levelEndSource.Get())) {
        run->OnLevelEnd.Unsubscribe(levelEndToken);
    }
}

void StealthResourseProcessor::SetUpCooldownSprite() {
    if (cooldownSprite.Get() == nullptr) {
        engine::AssetDatabase* assets = engine::AssetDatabase::Current();
        engine::Template* source =
            assets != nullptr ? assets->LoadTemplate(kBarTemplatePath) : nullptr;
        engine::GameObject* made =
            source != nullptr
                ? EffectPool::Spawn(source, collector.GetCharacter().transform().position(),
                                    glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
                : nullptr;
        if (StealthBar* bar = made != nullptr ? made->GetComponent<StealthBar>() : nullptr) {
            bar->SetBackgroundColor(kBarBackground);
            bar->SetColor(kBarReady);
            bar->SetValue(1.0f);
            cooldownSprite = bar;
        } else {
            // Only the display is lost: Tick checks for a null bar and keeps the time without it.
            engine::LogError("StealthResourseProcessor: no StealthBar at " +
                             std::string(kBarTemplatePath) + "; hiding time is not shown");
        }
    }
    engine::Component* host = RunState::Current();
    if (host == nullptr) {
        host = &collector.GetCharacter();  // no run: a test scene
    }
    // The host is kept because the routine has to be stopped on the component that started it.
    routineHost = host;
    routine = host->StartRoutine(EveryFrame(self));
}

std::vector<StealthResourseProcessor*>& StealthResourseProcessor::Equipped() {
    // Built on first use, so it does not depend on the order of static initialisation. The 32 is
    // reserved room, not a limit.
    static std::vector<StealthResourseProcessor*> equipped = [] {
        std::vector<StealthResourseProcessor*> v;
        v.reserve(32);
        return v;
    }();
    return equipped;
}

// Compares characters by address and returns the earliest equipped match, or null when the
// character has none.
StealthResourseProcessor* StealthResourseProcessor::Of(const Character& character) {
    for (StealthResourseProcessor* p : Equipped()) {
        if (&p->collector.GetCharacter() == &character) {
            return p;
        }
    }
    return nullptr;
}

StealthBar* StealthResourseProcessor::Bar() const {
    return cooldownSprite.Get();
}

// The cached box is reused only while it exists, is active and still has this holder as its user;
// otherwise a box is equipped again and cached.
StealthBox* StealthResourseProcessor::GetStealthBox() {
    StealthBox* box = stealthBox.Get();
    if (box == nullptr || !box->gameObject().activeInHierarchy() ||
        box->User() != &collector.GetCharacter()) {
        box = StealthBox::Equip(collector.GetCharacter());
        stealthBox = box;
    }
    return box;
}

void StealthResourseProcessor::EnterStealthMode(Character& character) {
    if (!equipped || !CanEnterStealthMode()) {
        return;
    }
    // Both flags are set before the check below, so a repeated call asserts them again without
    // counting a second hide or adding the penalty twice.
    character.SetCanKill(false);
    character.SetCanDie(false);
    if (isInStealthMode) {
        return;  // already under the box; the penalty is held
    }
    ++LevelObjectTally::Counts().stealthHides;
    // The bool adds 1 for the player and 0 for a bot.
    LevelObjectTally::Counts().playerStealthHides += character.IsPlayer();
    isInStealthMode = true;
    if (StealthBox* box = GetStealthBox()) {
        box->EnterStealthMode();
    }
    collector.AddResource(invisibleResource);
}

void StealthResourseProcessor::DisableStealthMode(Character& character) {
    if (!equipped) {
        return;
    }
    character.SetCanKill(true);
    character.SetCanDie(true);
    isInStealthMode = false;
    // GetStealthBox is not used here, because it could equip a new box just as the holder leaves
    // hiding.
    if (StealthBox* box = StealthBox::Of(character)) {
        box->DisableStealthMode();
    }
    collector.RemoveResource(invisibleResource);
}

// Returns whether the routine should go on; false ends it.
bool StealthResourseProcessor::Tick(float deltaTime) {
    if (!equipped) {
        return false;
    }
    if (!IsAvailable()) {
        ticking = true;  // the routine ends by returning, not by being stopped
        UnequipStealth();
        ticking = false;
        return false;
    }
    Character& holder = collector.GetCharacter();
    StealthBar* bar = cooldownSprite.Get();
    if (bar != nullptr) {
        const engine::Transform& h = holder.transform();
        const glm::vec3 p = h.position();
        if (holder.IsPlayer()) {
            bar->transform().SetLocalScale(glm::vec3(kPlayerBarScale));
            // The player looks out of its own eyes: its bar floats low in front of it.
            const float s = holder.ScaleRatio();
            bar->transform().SetPosition(p + h.forward() * (kPlayerBarAhead * s) +
                                         glm::vec3(0.0f, kPlayerBarHeight * s, 0.0f));
            bar->transform().SetRotation(h.rotation());
        } else {
            bar->transform().SetLocalScale(glm::vec3(1.0f));
            // For a bot kBarHeight is the world height itself, not an offset from the character's
            // position.
            bar->transform().SetPosition(glm::vec3(p.x, kBarHeight, p.z));
        }
    }
    // Read before the update, so the bar shows the time left as this tick began.
    const float shown = availableUseTime;
    const float full = resource.amount;
    if (isInStealthMode) {
        availableUseTime -= deltaTime;
        // Running out is what starts the cooldown. A holder that moves away with time left starts
        // none and simply recharges from what remains.
        if (availableUseTime < 0.0f) {
            DisableStealthMode(holder);
            isOnCooldown = true;
            if (bar != nullptr) {
                bar->SetColor(kBarCooldown);
            }
        }
    } else {
        // The rate scales with the full amount, so refilling from empty takes kRechargeSeconds
        // whatever the amount is: with an amount of 6, half that time gives back 3.
        availableUseTime = std::min(availableUseTime + deltaTime * full / kRechargeSeconds, full);
        // The cooldown ends only at a full charge, not as soon as some time is available.
        if (availableUseTime >= full) {
            isOnCooldown = false;
            if (bar != nullptr) {
                bar->SetColor(kBarReady);
            }
        }
    }
    if (bar != nullptr) {
        // An amount of zero shows an empty bar instead of dividing by zero.
        bar->SetValue(full > 0.0f ? shown / full : 0.0f);
    }
    return true;
}

void StealthResourseProcessor::OnCollectorDie(Character& character) {
    // OnDie reports the death of any character, so others are filtered out by address.
    if (&character == &collector.GetCharacter()) {
        UnequipStealth();
    }
}

void StealthResourseProcessor::OnLevelEnd(LevelResult) {
    UnequipStealth();
}

void StealthResourseProcessor::UnequipStealth() {
    if (!equipped) {
        return;
    }
    Character& holder = collector.GetCharacter();
    // Must come before equipped is cleared: DisableStealthMode returns at once when it is false,
    // which would leave the kill and die flags and the detection penalty in place.
    DisableStealthMode(holder);
    equipped = false;
    std::erase(Equipped(), this);
    StealthBox::Unequip(holder);
    stealthBox.Reset();
    if (StealthBar* bar = cooldownSprite.Get()) {
        EffectPool::Return(bar->gameObject());
    }
    // The pool may hand the returned bar to someone else, so the reference is dropped.
    cooldownSprite.Reset();
    // When Tick is the caller, the routine to stop is the one now running; it ends through Tick's
    // false result instead.
    if (engine::Component* host = routineHost.Get(); host != nullptr && !ticking) {
        host->StopRoutine(routine);
    }
    // The tokens belong to the mover that issued them, so they are not used on a different one.
    // Callbacks left on an old mover do nothing, since both handlers check equipped.
    if (IMovable* mover = holder.Mover(); mover != nullptr && mover == subscribedMover) {
        mover->RemoveOnStandingStill(standingToken);
        mover->RemoveOnMoving(movingToken);
    }
    Character::OnDie.Unsubscribe(dieToken);
    if (auto* run = dynamic_cast<RunState*>(levelEndSource.Get())) {
        run->OnLevelEnd.Unsubscribe(levelEndToken);
    }
}

void StealthResourseProcessor::Clear() {
    CollectibleResourceProcessor::Clear();
    UnequipStealth();
}

}  // namespace brakko
