/*
 * Moves characters between paired holes. The entrance's Update looks for living characters inside
 * its trigger area and calls Teleport on the connected hole, which builds one tween sequence: a
 * jump down into the entrance, a shift to the exit while out of sight, and a jump up to the
 * landing point. A static list shared by all holes names the characters under way. It is filled
 * before the sequence is built and cleared when the sequence is killed, and both Update and
 * Teleport consult it so that trips do not overlap. A second static list follows the holes as they
 * are enabled and disabled.
 */
#include "game/arena/teleportation_hole.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "game/arena/level_object_tally.h"
#include "game/arena/level_state.h"
#include "game/arena/run_state.h"
#include "game/characters/character.h"
#include "game/sound/sound_manager.h"
#include "game/vocabulary/enum_text.h"

#include <algorithm>

namespace brakko {
namespace {

// Room set aside up front so that the lists seldom allocate during play; it is no limit, as the
// vectors grow past it.
constexpr size_t kTripsReserved = 32;

// Inside the mouth seen from above: height does not matter.
bool Within(const engine::physics::Bounds& b, const glm::vec3& position) {
    return position.x >= b.min.x && position.x <= b.max.x && position.z >= b.min.z &&
           position.z <= b.max.z;
}

void SetJumping(Character& c, bool jumping) {
    if (engine::Animator* a = c.AliveAnimator()) {
        a->SetBool(brakko::ToString(CharacterAction::Jumping), jumping);
    }
}

void SetController(Character& c, bool on) {
    if (engine::CharacterController* controller = c.GetCharacterController()) {
        controller->SetEnabled(on);
    }
}

void PlaySound(TeleportationHole& hole, SoundManager::LevelObjectSound clip) {
    SoundManager* sound = SoundManager::Instance();
    if (engine::AudioSource* source = hole.audioSource.Get(); source != nullptr && sound) {
        sound->PlayLevelObjectSound(clip, *source);
    }
}

}  // namespace

std::vector<const Character*>& TeleportationHole::Teleporting() {
    static std::vector<const Character*> trips = [] {
        std::vector<const Character*> v;
        v.reserve(kTripsReserved);
        return v;
    }();
    return trips;
}

std::vector<TeleportationHole*>& TeleportationHole::Active() {
    static std::vector<TeleportationHole*> holes = [] {
        std::vector<TeleportationHole*> v;
        v.reserve(kTripsReserved);
        return v;
    }();
    return holes;
}

std::span<TeleportationHole* const> TeleportationHole::ActiveHoles() {
    return Active();
}

void TeleportationHole::OnEnable() {
    Active().push_back(this);
}

void TeleportationHole::OnDisable() {
    auto& holes = Active();
    holes.erase(std::remove(holes.begin(), holes.end(), this), holes.end());
}

std::span<const Character* const> TeleportationHole::TeleportingObjects() {
    return Teleporting();
}

// Compares addresses only, so the entries need not point to living characters.
bool TeleportationHole::IsTeleporting(const Character& character) {
    const auto& trips = Teleporting();
    return std::find(trips.begin(), trips.end(), &character) != trips.end();
}

void TeleportationHole::Update() {
    RunState* run = RunState::Current();
    TeleportationHole* exit = connectedHole.Get();
    if (run == nullptr || run->IsLevelLoading() || exit == nullptr) {
        return;
    }
    LevelState* level = run->CurrentLevelState();
    if (level == nullptr) {
        return;
    }
    engine::GameObject* mouth = holeCenter.Get();
    // The drop is aimed at the mouth's centre wherever in the area the character stepped in;
    // without a centre object the hole's own position serves.
    const glm::vec3 from =
        mouth != nullptr ? mouth->transform().position() : transform().position();
    const engine::BoxCollider* box = portalCollider.Get();
    if (box == nullptr) {
        return;
    }
    // The mouth does not move while the characters are looked at: its bounds are read once.
    const auto mouthBounds = box->bounds();
    for (size_t i = 0; i < level->characters.size(); ++i) {
        Character* c = level->characters[i].Get();
        // The trip test matters on each frame: a character dropping into the hole is still inside
        // its bounds. Once a trip is over the test passes again, so a landing point should lie
        // outside the exit's own area, or a linked exit would send the character straight back.
        if (c != nullptr && c->IsAlive() && !IsTeleporting(*c) &&
            Within(mouthBounds, c->transform().position())) {
            exit->Teleport(c, from);
            PlaySound(*this, SoundManager::LevelObjectSound::TeleportDrop);
        }
    }
}

void TeleportationHole::Teleport(Character* teleporter, const glm::vec3& from) {
    if (teleporter == nullptr || IsTeleporting(*teleporter)) {
        return;
    }
    Teleporting().push_back(teleporter);
    Character& c = *teleporter;
    ++LevelObjectTally::Counts().teleports;
    // The bool adds 1 for the player and 0 for a bot.
    LevelObjectTally::Counts().playerTeleports += c.IsPlayer();
    const float s = c.ScaleRatio();
    engine::GameObject* landing = positionAfterTeleportation.Get();
    // Landing point and exit mouth are read once, at departure; a hole that moves during the trip
    // does not change where the character comes out.
    const glm::vec3 land =
        landing != nullptr ? landing->transform().position() : transform().position();
    engine::GameObject* mouth = holeCenter.Get();
    const glm::vec3 out = mouth != nullptr ? mouth->transform().position() : transform().position();
    const bool bot = !c.IsPlayer();

    c.BeginReTransform();
    // The tweens write the transform directly, so the controller stays off until arrival.
    SetController(c, false);
    SetJumping(c, true);

    engine::Transform& t = c.transform();
    engine::Ref<Character> ref = &c;
    engine::Sequence trip = engine::Tween::NewSequence();
    // Depth and arc follow the character's size so that a large one also sinks out of view: at
    // ratio 1.2 it ends 3 metres below the mouth after an arc of 6 metres. The jump out uses the
    // plain 5 metres.
    trip.Append(engine::Tween::Jump(t, glm::vec3(from.x, from.y - kDropDepth * s, from.z),
                                    kJumpHeight * s, 1, kJumpSeconds));
    if (bot) {
        // Runs alongside the drop and ends 0.1 seconds before it, so a bot has vanished before it
        // is moved. From then until arrival it cannot die.
        trip.Join(engine::Tween::Scale(t, 0.0f, kBotShrinkSeconds)
                      .SetEase(engine::Ease::InCubic)
                      .OnComplete([ref] {
                          if (Character* hidden = ref.Get()) {
                              hidden->SetCanDie(false);
                          }
                      }));
    }
    engine::Ref<TeleportationHole> self = this;
    // Runs between the two jumps. The second one has to start from the exit, so the character is
    // put under the exit's mouth at the height of the landing point. Both references are checked
    // because either object may be gone by now.
    trip.AppendCallback([ref, self, out, land] {
        if (Character* inside = ref.Get()) {
            inside->transform().SetPosition(glm::vec3(out.x, land.y, out.z));
            SetJumping(*inside, false);
        }
        if (TeleportationHole* exit = self.Get()) {
            PlaySound(*exit, SoundManager::LevelObjectSound::TeleportJump);
        }
    });
    trip.Append(engine::Tween::Jump(t, land, kJumpHeight, 1, kJumpSeconds));
    if (bot) {
        trip.Join(engine::Tween::Scale(t, 1.0f, kBotGrowSeconds).SetEase(engine::Ease::OutCubic));
    }
    trip.SetLink(&c.gameObject());
    trip.OnComplete([ref] {
        if (Character* arrived = ref.Get()) {
            SetController(*arrived, true);
            arrived->SetCanDie(true);
            arrived->EndReTransform();
        }
    });
    const Character* key = &c;
    // Clearing the list on kill instead of on completion also covers a trip that is cut short; a
    // leftover entry would bar that character from further trips. The key is a plain address that
    // is compared and not followed, so it may outlive the character.
    trip.OnKill([key] {
        auto& trips = Teleporting();
        trips.erase(std::remove(trips.begin(), trips.end(), key), trips.end());
    });
}

}  // namespace brakko
