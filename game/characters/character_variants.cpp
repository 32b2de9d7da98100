/*
 * Adapts the shared character to monster bodies that look different from the player's own eyes
 * than from outside. A perspective change selects the matching animator controller and puts the
 * body back to its rest pose, and the per-frame role action pins the body to the camera where the
 * template asks for it. An attack passes through the CanNotAttack gate, then sets an animation
 * option and plays a sound. The overrides lean on the base implementation, except the swinging
 * strike, which does its own attack bookkeeping.
 */
#include "game/characters/character_variants.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "game/appearance/skin_changer.h"
#include "game/characters/character_animator_hashed_key.h"
#include "game/common/perspective_camera.h"
#include "game/sound/sound_manager.h"

namespace brakko {

// --- CharacterHuggy ---

void CharacterHuggy::AssureAnimator() {
    // Equal flags mean the right controller is already in, so repeated calls don't install it
    // again.
    if (isFPP == IsPlayer()) {
        return;
    }
    if (engine::Animator* animator = AliveAnimator()) {
        animator->SetController(IsPlayer() ? fppAnimator : tppAnimator);
    }
    isFPP = IsPlayer();
}

bool CharacterHuggy::InFirstPerson() const {
    const PerspectiveCamera* rig = GetPerspectiveCamera();
    return rig != nullptr && rig->GetPerspective() == Perspective::FirstPerson;
}

void CharacterHuggy::SetPerspective(Perspective perspective) {
    Character::SetPerspective(perspective);
    AssureAnimator();
    engine::Animator* animator = AliveAnimator();
    // The role action copies the eye's rotation onto the body in first person; without this reset
    // the last tilt would remain in third person.
    if (perspective == Perspective::ThirdPerson && rotateWithCamera && animator != nullptr) {
        animator->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

void CharacterHuggy::DoRoleAction() {
    Character::DoRoleAction();
    engine::Animator* animator = AliveAnimator();
    PerspectiveCamera* rig = GetPerspectiveCamera();
    // InFirstPerson is true only with a camera rig present, which is why rig is used below without
    // its own null check.
    if (!rotateWithCamera || animator == nullptr || !InFirstPerson()) {
        return;
    }
    // Only the height is negated: an entry of (0, 1.6, 0.2) becomes the eye-space point (0, -1.6,
    // 0.2), so the body hangs 1.6 below the eye and turns with it.
    const glm::vec3 o = rig->RoleOffsetEntry(GetRole());
    engine::Transform& eye = rig->GetCameraTransform();
    animator->transform().SetPositionAndRotation(eye.TransformPoint(glm::vec3(o.x, -o.y, o.z)),
                                                 eye.rotation());
}

void CharacterHuggy::Attack() {
    if (CanNotAttack()) {
        return;
    }
    Character::Attack();
    // The upper bound is exclusive, giving 0 to 3. The same number goes to the animator and, for
    // roles other than Bunny, picks the sound, so the two match.
    const int option = engine::Random::RangeInt(0, kAttackOptions);
    if (engine::Animator* animator = AliveAnimator()) {
        animator->SetInteger(CharacterAnimatorHashedKey::Get(CharacterAction::AtkOption), option);
    }
    SoundManager* sound = SoundManager::Instance();
    engine::AudioSource* source = audioSource.Get();
    if (sound == nullptr || source == nullptr) {
        return;
    }
    if (GetRole() == Role::Bunny) {
        sound->PlaySoundBunnyAttack(*source);
    } else {
        sound->PlayFxSound(TypeAttackHuggy(option), *source);
    }
}

void CharacterHuggy::OnLevelEnd(LevelResult result) {
    Character::OnLevelEnd(result);
    if (engine::Animator* animator = AliveAnimator()) {
        // Victory poses count from 1, hence the inclusive range, unlike the attack options.
        animator->SetInteger(CharacterAnimatorHashedKey::Get(CharacterAction::VictoryOption),
                             engine::Random::RangeIntInclusive(1, kVictoryOptions));
    }
}

void CharacterHuggy::PlayWeaponModelSound() {
    SkinChanger* skin = SkinCharater();
    engine::AudioSource* source = audioSource.Get();
    SoundManager* sound = SoundManager::Instance();
    if (skin != nullptr && skin->HasWeaponUser() && source != nullptr && sound != nullptr) {
        sound->PlayFxSound(skin->CurrentWeaponType(), *source);
    }
}

// --- CharacterMommy ---

void CharacterMommy::SetPerspective(Perspective perspective) {
    CharacterHuggy::SetPerspective(perspective);
    engine::Animator* animator = AliveAnimator();
    if (animator == nullptr) {
        return;
    }
    engine::Transform& body = animator->transform();
    if (perspective == Perspective::FirstPerson) {
        body.SetLocalEulerAngles(fppRotation);
        body.SetLocalPosition(fppOffset);
    } else {
        // Finishes a running swing first; otherwise its tweens would go on writing to the body
        // after the reset below.
        engine::Tween::CompleteTarget(&body);
        body.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        body.SetLocalPosition(glm::vec3(0.0f));
    }
}

void CharacterMommy::Attack() {
    if (CanNotAttack()) {
        return;
    }
    // The inherited Attack is not called, so the option, the isAttacking flag, the trigger and the
    // sound are all handled here.
    engine::Animator* animator = AliveAnimator();
    if (animator != nullptr) {
        engine::Transform& body = animator->transform();
        if (!InFirstPerson()) {
            body.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            body.SetLocalPosition(glm::vec3(0.0f));
        } else {
            // The body swings into view for the strike and back out.
            engine::Tween::KillTarget(&body);
            // With the constants, the body arrives at 0.2 s, holds, starts back at 0.6 s and is
            // out at 0.8 s. The kill above drops a previous strike's delayed return, which would
            // pull the body away mid-swing.
            engine::Tween::LocalRotate(body, glm::vec3(0.0f), kSwingSeconds);
            engine::Tween::LocalMove(body, glm::vec3(0.0f), kSwingSeconds);
            engine::Tween::LocalRotate(body, fppRotation, kSwingSeconds).SetDelay(kSwingBackDelay);
            engine::Tween::LocalMove(body, fppOffset, kSwingSeconds).SetDelay(kSwingBackDelay);
        }
        animator->SetInteger(CharacterAnimatorHashedKey::Get(CharacterAction::AtkOption),
                             engine::Random::RangeInt(0, kAttackOptions));
    }
    isAttacking = true;
    if (animator != nullptr) {
        animator->SetTrigger(CharacterAnimatorHashedKey::Get(CharacterAction::Attack));
    }
    PlayWeaponModelSound();
}

// --- CharacterSexy ---

void CharacterSexy::Renew(bool isResetCollector) {
    Character::Renew(isResetCollector);
    // Set after the base renewal so that false is what stands each time the character is reused.
    SetContainScaleUpValue(false);
}

}  // namespace brakko
