/*
 * Awake hangs a watcher on the run's in-game state, and from then on that state drives the object:
 * entering it tries to light the spots, and each update checks whether the object has burned long
 * enough to call Break. The object owns the watcher while the state holds a plain pointer to it,
 * so the watcher has to leave the state before it is freed. Break takes it off the state but
 * leaves freeing it to Detach or the destructor.
 */
#include "game/match/burnable_object.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/material_asset.h"
#include "engine/render/mesh_renderer.h"
#include "game/arena/run_state.h"
#include "game/characters/character.h"
#include "game/match/level_fire_fighter_manager.h"
#include "game/sound/sound_manager.h"
#include "game/vocabulary/game_states.h"
#include "game/weapons/fire.h"

#include <glm/geometric.hpp>

namespace brakko {

// Needs a current run when it is called; there is no later attempt to attach.
void BurnableObject::Awake() {
    RunState* run = RunState::Current();
    if (run == nullptr) {
        engine::LogWarning("BurnableObject '" + gameObject().name() +
                           "': no game running; it will never burn down");
        return;
    }
    burnableObjectAction = std::make_unique<BurnableObjectAction>(run->States().inGameState, *this);
    run->States().inGameState->AddAction(burnableObjectAction.get());
}

void BurnableObject::Detach() {
    if (!burnableObjectAction) {
        return;
    }
    // Removal comes before the reset, or the state would be left with a dangling pointer. Once the
    // watcher is gone, further calls do nothing.
    if (FSMState* state = burnableObjectAction->GetOwner()) {
        state->RemoveAction(burnableObjectAction.get());
    }
    burnableObjectAction.reset();
}

void BurnableObject::OnDestroy() {
    Detach();
}

BurnableObject::~BurnableObject() {
    // Worlds torn down without destroy hooks still leave the state clean. The state belongs to
    // the run, which may be gone by now.
    if (burnableObjectAction && RunState::Current() != nullptr) {
        Detach();
    }
}

void BurnableObject::Break() {
    if (exploded_) {
        return;
    }
    // Set before any effect, so a call that comes back in while the object is exploding returns at
    // once.
    exploded_ = true;
    if (engine::GameObject* blast = particleSystem.Get()) {
        blast->SetActive(true);
    }
    if (engine::MeshRenderer* mesh = renderer.Get(); mesh != nullptr && burnedMaterial != nullptr) {
        mesh->SetSharedMaterial(burnedMaterial->material());
    }
    for (const engine::Ref<Fire>& ref : internalFires) {
        if (Fire* fire = ref.Get()) {
            fire->StopFire();
        }
    }
    RunState* run = RunState::Current();
    LevelState* level = run != nullptr ? run->CurrentLevelState() : nullptr;
    // The cast also gives null when there is no run or no level, so those cases end in the warning
    // below.
    if (auto* firefighter = dynamic_cast<LevelFireFighterManager*>(level)) {
        Character* p = firefighter->player.Get();
        // Distance is measured between the two transforms' origins, and a player exactly at
        // blastRadius still dies.
        if (p != nullptr && p->IsAlive() &&
            glm::distance(p->transform().position(), transform().position()) <= blastRadius) {
            p->Die(firefighter->character.Get());
        }
    } else {
        // Shared by all burnable objects, so the warning appears once per process and names the
        // first object concerned.
        static bool told = false;
        if (!told) {
            told = true;
            engine::LogWarning("BurnableObject '" + gameObject().name() +
                               "' exploded outside a firefighter level: nobody is killed");
        }
    }
    SoundManager* sound = SoundManager::Instance();
    if (engine::AudioSource* source = audioSource.Get(); source != nullptr && sound != nullptr) {
        sound->PlayFxSound(SoundManager::Other::ObjectExploded, *source);
    }
    // Off the in-game state (it explodes once); kept alive, as it may be the caller.
    if (burnableObjectAction) {
        if (FSMState* state = burnableObjectAction->GetOwner()) {
            state->RemoveAction(burnableObjectAction.get());
        }
    }
}

// Runs on every entry into the state, so spots are asked to ignite again when play resumes after
// another state.
void BurnableObject::BurnableObjectAction::OnEnter() {
    for (const engine::Ref<Fire>& ref : burnableObject->internalFires) {
        if (Fire* fire = ref.Get()) {
            fire->TryBurstIntoFlames();
        }
    }
}

void BurnableObject::BurnableObjectAction::OnUpdate() {
    Fire* tracked = earliestFire.Get();
    // The tracked spot is kept while it burns, even if others ignite later; replacing it restarts
    // the count from the new spot's own start time. With nothing burning it becomes null and the
    // limit cannot be reached.
    if (tracked == nullptr || tracked->IsExtinguished()) {
        earliestFire = GetFirstBurningFire();
    }
    if (ReachedResistanceLimit()) {
        burnableObject->Break();
    }
}

Fire* BurnableObject::BurnableObjectAction::GetFirstBurningFire() const {
    Fire* best = nullptr;
    for (const engine::Ref<Fire>& ref : burnableObject->internalFires) {
        Fire* fire = ref.Get();
        // The strict comparison keeps the earlier index on a tie: start times of 2, 5 and 5 s pick
        // the second spot.
        if (fire != nullptr && fire->IsBurning() &&
            (best == nullptr || fire->StartTime() > best->StartTime())) {
            best = fire;
        }
    }
    return best;
}

// With a resistance of 10 s and a tracked spot lit at 12 s, the limit is reached from 22 s on if
// another spot burns too. If the tracked spot burns alone at 22 s, the explosion waits, and comes
// as soon as a second one ignites.
bool BurnableObject::BurnableObjectAction::ReachedResistanceLimit() const {
    const Fire* tracked = earliestFire.Get();
    return tracked != nullptr &&
           engine::Time::time() - tracked->StartTime() >= burnableObject->fireResistanceTime &&
           GetTotalBurningFire() > 1;
}

int BurnableObject::BurnableObjectAction::GetTotalBurningFire() const {
    int n = 0;
    for (const engine::Ref<Fire>& ref : burnableObject->internalFires) {
        if (const Fire* fire = ref.Get(); fire != nullptr && fire->IsBurning()) {
            ++n;
        }
    }
    return n;
}

}  // namespace brakko
