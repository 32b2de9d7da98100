/*
 * Arms the player with a fire extinguisher and ties its spray to the match states.
 * SetRoleForCharacters casts and dresses the player and the colleague; Awake adds three actions to
 * the running game's states, which open the extinguisher on the countdown and on a revive and
 * close it when play ends. The actions hold a reference to this level and call its ArmFirefighter
 * and SetSpraySound, so OnDisable removes them before the level goes.
 */
#include "game/match/level_fire_fighter_manager.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/content/asset_database.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/appearance/skin_changer.h"
#include "game/arena/run_state.h"
#include "game/characters/character.h"
#include "game/sound/sound_manager.h"
#include "game/vocabulary/appearance_enums.h"
#include "game/vocabulary/game_states.h"
#include "game/weapons/fire_extinguisher_weapon.h"
#include "game/weapons/weapon.h"

namespace brakko {

void FirefighterPreGameAction::OnEnter() {
    if (Character* p = level_.player.Get()) {
        // A revive re-arms the body with its role's weapon: the firefighter takes the
        // extinguisher back.
        if (dynamic_cast<FireExtinguisherWeapon*>(p->GetWeapon()) == nullptr) {
            // A null weapon fails the cast too, so an unarmed player is armed here as well.
            level_.ArmFirefighter(*p);
        }
        // Comes after the arming, so the strike is made with the extinguisher and not with the
        // role's weapon.
        p->Attack();
        level_.SetSpraySound(true);
    }
}

void FirefighterInGameAction::OnExit() {
    if (Character* p = level_.player.Get()) {
        if (Weapon* weapon = p->GetWeapon()) {
            weapon->CleanUp();
        }
    }
    // Outside the player check, so the hiss stops even when the player is gone.
    level_.SetSpraySound(false);
}

void LevelFireFighterManager::Awake() {
    LevelManager::Awake();
    RunState* run = RunState::Current();
    if (run == nullptr) {
        engine::LogWarning("LevelFireFighterManager '" + gameObject().name() +
                           "': no game running; the extinguisher never opens");
        return;
    }
    GameStates& states = run->States();
    firefighterPreGameAction =
        std::make_unique<FirefighterPreGameAction>(states.prepareStartGameState, *this);
    firefighterInGameAction = std::make_unique<FirefighterInGameAction>(states.inGameState, *this);
    firefighterReviveAction =
        std::make_unique<FirefighterPreGameAction>(states.reviveGameState, *this);
    // The states get raw pointers while this level keeps ownership, so an action must not be freed
    // before it has left its state.
    states.prepareStartGameState->AddAction(firefighterPreGameAction.get());
    states.reviveGameState->AddAction(firefighterReviveAction.get());
    states.inGameState->AddAction(firefighterInGameAction.get());
}

// Resetting an empty pointer does nothing, so this also works when Awake returned early without a
// running game.
void LevelFireFighterManager::Detach() {
    // Each action leaves its state as it goes.
    firefighterPreGameAction.reset();
    firefighterInGameAction.reset();
    firefighterReviveAction.reset();
}

void LevelFireFighterManager::OnDisable() {
    LevelManager::OnDisable();
    Detach();
    SetSpraySound(false);
    // The firefighter's hat is this level's own: the next level dresses the player afresh.
    if (Character* p = player.Get()) {
        if (SkinChanger* skin = p->SkinCharater(); skin != nullptr && skin->MeshHat() != nullptr) {
            engine::World::Current().Destroy(skin->MeshHat());
        }
    }
}

void LevelFireFighterManager::SetSpraySound(bool on) {
    engine::AudioSource* source = fireExtinguisherAudioSource.Get();
    if (source == nullptr) {
        return;
    }
    if (!on) {
        // Stopping acts on the source directly, while starting needs a SoundManager; without one
        // the spray stays silent.
        source->Stop();
    } else if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayExtinguisherSpray(*source);
    }
}

void LevelFireFighterManager::ArmFirefighter(Character& p) {
    // The weapon that sprays and the model in the hand are set separately, so a missing model
    // still leaves the player with a working extinguisher.
    p.SetWeapon(std::make_unique<FireExtinguisherWeapon>(p));
    SkinChanger* skin = p.SkinCharater();
    if (fireExtinguisher == nullptr) {
        engine::LogError("LevelFireFighterManager '" + gameObject().name() +
                         "': no fireExtinguisher model; the player holds its role's model");
    } else if (skin != nullptr) {
        skin->ChangeWeapon(*fireExtinguisher);
        skin->ActiveWeapon();
    }
}

void LevelFireFighterManager::SetRoleForCharacters() {
    // The base deals its roles first; run later, it could overwrite the Gunner role and the
    // extinguisher set below.
    LevelManager::SetRoleForCharacters();
    Character* p = player.Get();
    if (p != nullptr) {
        p->SetRole(Role::Gunner);
        ArmFirefighter(*p);
        SkinChanger* skin = p->SkinCharater();
        if (engine::Animator* animator = p->AliveAnimator()) {
            animator->SetBool("IsFireFighter", true);
        }
        if (skin != nullptr) {
            skin->ChangeSkin(TypeEquipment::SKIN, int32_t(Skin::SKIN_FIREFIGHTER));
            skin->ChangeSkin(TypeEquipment::HAT, kFirefighterHat);
        }
    }
    // An unset colleague is skipped; the player's setup above does not depend on it.
    if (Character* colleague = character.Get()) {
        if (engine::Animator* animator = colleague->AliveAnimator()) {
            animator->SetBool(FireExtinguisherWeapon::IsUsingFireExtinguisher(), true);
        }
        colleague->SetRole(Role::Trapper);
        // Dressed as the player's crew.
        if (SkinChanger* look = colleague->SkinCharater()) {
            look->ChangeSkin(TypeEquipment::SKIN, int32_t(Skin::SKIN_FIREFIGHTER));
            look->ChangeSkin(TypeEquipment::HAT, kFirefighterHat);
        }
        // A bystander: it names the killer of an explosion and takes no part in the match.
        colleague->SetCanMove(false);
        colleague->SetCanKill(false);
        colleague->SetCanDie(false);
    }
}

}  // namespace brakko
