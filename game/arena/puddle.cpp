/*
 * Turns touches of a wet area into timed footprints that fade and return to a pool. On the physics
 * step FixedUpdate restarts the print run of each living character on the puddle; on the frame
 * Update ages the runs this puddle owns, and Advance calls Print when a step is due. The run list
 * is static and shared by all puddles, and a run belongs to the puddle touched last. Ended runs
 * stay in the list as free slots, so readers must check the puddle handle.
 */
#include "game/arena/puddle.h"

#include "engine/audio/audio_source.h"
#include "engine/content/asset_database.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "game/arena/level_object_tally.h"
#include "game/arena/level_state.h"
#include "game/arena/run_state.h"
#include "game/characters/character.h"
#include "game/common/effect_pool.h"
#include "game/sound/sound_manager.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace brakko {
namespace {

constexpr size_t kRunsReserved = 32;
int livePrints = 0;

// Over the wet area seen from above: height does not matter.
bool OnPuddle(const engine::Bounds& wet, const glm::vec3& point) {
    return std::abs(point.x - wet.center.x) <= wet.extents.x &&
           std::abs(point.z - wet.center.z) <= wet.extents.z;
}

// Fades a print's alpha from its material's to 0, then returns it. The callbacks hold one
// handle each, so they fit the function objects' own storage: a print allocates nothing.
void FadeAndReturn(engine::GameObject& print, float seconds) {
    // Both handles are Refs because the print may be gone before the tween ends; each callback
    // checks its own before use.
    engine::Ref<engine::MeshRenderer> renderer = print.GetComponent<engine::MeshRenderer>();
    engine::Ref<engine::GameObject> keep = &print;
    ++livePrints;
    // InCirc fades slowly at first: halfway through the time the share is still about 0.87. The
    // colour is taken from the shared material every time, so the shares do not multiply up: a
    // material alpha of 0.8 at share 0.5 gives 0.4.
    engine::Tween::Float(1.0f, 0.0f, seconds,
                         [renderer](float share) {
                             engine::MeshRenderer* m = renderer.Get();
                             const engine::Material* base =
                                 m != nullptr ? m->sharedMaterial() : nullptr;
                             if (base != nullptr) {
                                 glm::vec4 color = base->color();
                                 color.w *= share;
                                 engine::MaterialPropertyBlock block = m->propertyBlock();
                                 block.SetColor("_Color", color);
                                 m->SetPropertyBlock(block);
                             }
                         })
        .SetEase(engine::Ease::InCirc)
        .OnKill([keep] {
            // Lowered even when the print object is gone, so the count matches the increment made
            // before the tween.
            --livePrints;
            if (engine::GameObject* o = keep.Get()) {
                EffectPool::Return(*o);
            }
        });
}

}  // namespace

std::vector<Puddle::PrintRun>& Puddle::EffectingCharacters() {
    static std::vector<PrintRun> runs = [] {
        std::vector<PrintRun> v;
        v.reserve(kRunsReserved);
        return v;
    }();
    return runs;
}

int Puddle::LivePrints() {
    return livePrints;
}

// A run past affectTime still counts until Advance next clears its puddle.
bool Puddle::IsPrinting(const Character& character) {
    for (const PrintRun& run : EffectingCharacters()) {
        if (run.character.Get() == &character && run.puddle.Get() != nullptr) {
            return true;
        }
    }
    return false;
}

bool Puddle::IsWithinRange(const glm::vec3& point) const {
    const engine::MeshRenderer* sprite = puddleSprite.Get();
    if (sprite == nullptr) {
        return false;
    }
    return OnPuddle(sprite->bounds(), point);
}

void Puddle::StartPrinting(Character& character) {
    std::vector<PrintRun>& runs = EffectingCharacters();
    PrintRun* run = nullptr;
    // The character's own slot is looked for first, even an ended one, since taking any free slot
    // could give one character two runs.
    for (PrintRun& r : runs) {
        if (r.character.Get() == &character) {
            run = &r;
            break;
        }
    }
    if (run == nullptr) {
        for (PrintRun& r : runs) {
            if (r.character.Get() == nullptr || r.puddle.Get() == nullptr) {
                run = &r;  // a finished run's slot
                break;
            }
        }
    }
    if (run == nullptr) {
        run = &runs.emplace_back();
    }
    // Standing in a puddle restarts the run every step: only a fresh touch splashes.
    const bool steppedIn = run->character.Get() != &character || run->puddle.Get() == nullptr ||
                           run->elapsed >= kSplashGapSeconds;
    *run = PrintRun{&character, this, 0.0f, 0.0f, true};
    // The slot already holds the new run here; steppedIn was worked out from the old one. Leaving
    // for 0.1 seconds and coming back stays silent, as does crossing to another puddle within the
    // 0.25 second gap, because the elapsed time is shared.
    SoundManager* sound = SoundManager::Instance();
    if (engine::AudioSource* source = audioSource.Get(); steppedIn && source && sound) {
        sound->PlayLevelObjectSound(SoundManager::LevelObjectSound::PuddleSplash, *source);
    }
}

void Puddle::FixedUpdate() {
    RunState* run = RunState::Current();
    LevelState* level = run != nullptr ? run->CurrentLevelState() : nullptr;
    if (level == nullptr) {
        return;
    }
    const engine::MeshRenderer* sprite = puddleSprite.Get();
    if (sprite == nullptr) {
        return;
    }
    // The puddle stays put while the characters are looked at: its bounds are read once.
    const auto wet = sprite->bounds();
    for (size_t i = 0; i < level->characters.size(); ++i) {
        Character* c = level->characters[i].Get();
        if (c != nullptr && c->IsAlive() && OnPuddle(wet, c->transform().position())) {
            StartPrinting(*c);
        }
    }
}

void Puddle::Update() {
    const float dt = engine::Time::deltaTime();
    // Nothing called from this loop may add a run: growing the vector would invalidate the
    // reference in use.
    for (PrintRun& run : EffectingCharacters()) {
        // Each run is aged only by its owner; without this test two active puddles would age it
        // twice a frame.
        if (run.puddle.Get() == this) {
            Advance(run, dt);
        }
    }
}

void Puddle::Advance(PrintRun& run, float deltaTime) {
    Character* c = run.character.Get();
    // Checked before time is added, so an affectTime of 0 ends the run without a print.
    if (c == nullptr || !c->gameObject().activeInHierarchy() || run.elapsed >= affectTime) {
        run.puddle.Reset();  // ended
        return;
    }
    run.elapsed += deltaTime;
    // The due time starts at 0, so the first print falls on the first frame outside the puddle, on
    // the right foot.
    if (run.elapsed > run.nextPrintTime && !IsWithinRange(c->transform().position())) {
        const float dry = std::clamp(run.elapsed / std::max(affectTime, 1e-3f), 0.0f, 1.0f);
        // Squared, so the sound drops quickly: 4 seconds into an affectTime of 8 the wetness is
        // 0.25.
        Print(*c, run.rightFoot, (1.0f - dry) * (1.0f - dry));
        run.rightFoot = !run.rightFoot;
        // Counted from the last due time, not from now: after a frame longer than the interval,
        // the late prints follow one per frame.
        run.nextPrintTime += timeBetweenFootStep;
    }
}

void Puddle::Print(Character& character, bool rightFoot, float wetness) {
    if (footprint == nullptr) {
        return;
    }
    const engine::Transform& ct = character.transform();
    glm::vec3 side = ct.right() * (rightFoot ? 1.0f : -1.0f);
    const float length = glm::length(side);
    // Only ever shortens: a right vector of length 1 becomes 0.5 metres, a shorter one is kept,
    // and a zero length is never divided by.
    if (length > kFootOffset) {
        side *= kFootOffset / length;
    }
    const glm::vec3 p = ct.position();
    // The height comes from the puddle, not the walker, so a character in mid-air still prints at
    // floor level.
    const glm::vec3 at = glm::vec3(p.x, transform().position().y + kPrintLift, p.z) + side;
    const engine::GameObject* base = footprint->root();
    const glm::quat baseRotation =
        base != nullptr ? base->transform().localRotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // The character's yaw turns the template's own lie (their Euler angles added).
    engine::GameObject* print = EffectPool::Spawn(footprint, at, ct.rotation() * baseRotation);
    // A failed spawn is neither counted nor heard, but Advance still swaps the foot and moves the
    // due time on.
    if (print == nullptr) {
        return;
    }
    ++LevelObjectTally::Counts().footprints;
    FadeAndReturn(*print, footprintLifeTime);
    // The step is heard from the walker, quieter as its shoes dry.
    SoundManager* sound = SoundManager::Instance();
    if (engine::AudioSource* source = character.audioSource.Get(); source && sound) {
        sound->PlayLevelObjectSound(SoundManager::LevelObjectSound::PuddleStep, *source, wetness);
    }
}

// Ends the runs this puddle owns, since no other puddle would advance them. Prints already on the
// floor keep fading through their own tweens.
void Puddle::OnDisable() {
    for (PrintRun& run : EffectingCharacters()) {
        if (run.puddle.Get() == this) {
            run.puddle.Reset();
        }
    }
}

}  // namespace brakko
