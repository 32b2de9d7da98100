/*
 * Gives characters a pooled box and animates it with tweens on its own transform. A static map
 * from character to box is the record of who wears what: Equip adds the entry once the box has
 * appeared, and Despawn removes it before the closing animation starts. A character can therefore
 * be given a new box while its old one is still shrinking. The object goes back to the pool when
 * that shrink completes. Between those two points the hide and rise steps switch on one flag,
 * which changes when a step starts and not when its animation ends.
 */
#include "game/arena/stealth_box.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/content/asset_database.h"
#include "engine/core/log.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "game/characters/character.h"
#include "game/common/effect_pool.h"
#include "game/sound/sound_manager.h"

#include <string>

namespace brakko {
namespace {

constexpr float kRiseSeconds = 0.3f;
constexpr float kGrowSeconds = 0.5f;
constexpr float kShrinkSeconds = 0.5f;
constexpr int kHeightAxis = 1;

engine::Template* BoxTemplate() {
    engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    return assets != nullptr ? assets->LoadTemplate(StealthBox::kTemplatePath) : nullptr;
}

}  // namespace

// The map is built on first use and shared by all boxes. Its keys are plain addresses used for
// lookup and never dereferenced, while the values are references that can turn null.
std::unordered_map<const Character*, engine::Ref<StealthBox>>& StealthBox::StealthUsers() {
    static std::unordered_map<const Character*, engine::Ref<StealthBox>> users;
    return users;
}

StealthBox* StealthBox::Of(const Character& character) {
    auto& users = StealthUsers();
    auto it = users.find(&character);
    if (it == users.end()) {
        return nullptr;
    }
    StealthBox* box = it->second.Get();
    if (box == nullptr) {
        users.erase(it);  // destroyed with its scene
    }
    return box;
}

StealthBox* StealthBox::Equip(Character& character) {
    // A second Equip hands back the worn box untouched, so its appearing animation does not start
    // over.
    if (StealthBox* box = Of(character)) {
        return box;
    }
    engine::Template* source = BoxTemplate();
    if (source == nullptr) {
        engine::LogError("StealthBox: no box template at " + std::string(kTemplatePath) +
                         "; the holder hides without a box");
        return nullptr;
    }
    engine::GameObject* made = EffectPool::Spawn(source, character.transform().position(),
                                                 character.transform().rotation());
    StealthBox* box = made != nullptr ? made->GetComponent<StealthBox>() : nullptr;
    if (box == nullptr) {
        if (made != nullptr) {
            engine::LogError("StealthBox: " + std::string(kTemplatePath) +
                             " has no StealthBox component; the holder hides without a box");
            // The object was already taken from the pool, so it is handed back instead of being
            // left standing at the character.
            EffectPool::Return(*made);
        }
        return nullptr;
    }
    // Appear also records the character in the box; Despawn later needs that to find and erase the
    // map entry made on the next line.
    box->Appear(character);
    StealthUsers()[&character] = box;
    return box;
}

bool StealthBox::Unequip(Character& character) {
    StealthBox* box = Of(character);
    if (box == nullptr) {
        return false;
    }
    box->Despawn();
    return true;
}

void StealthBox::StopAnimations() {
    engine::Tween::KillTarget(&transform());
}

void StealthBox::Appear(Character& character) {
    StopAnimations();
    engine::GameObject* part = character.AliveMovingPart();
    engine::Transform& t = transform();
    t.SetParent(part != nullptr ? &part->transform() : &character.transform(), false);
    t.SetLocalPosition(glm::vec3(0.0f, kHeightOnStealth, 0.0f));
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.SetLocalScale(glm::vec3(0.0f));
    engine::Tween::LocalMoveAxis(t, kHeightAxis, kHeightOnNormal, kRiseSeconds)
        .SetEase(engine::Ease::InCubic);
    engine::Tween::Scale(t, kAppearScale, kGrowSeconds).SetEase(engine::Ease::OutQuart);
    user = &character;
    isInStealthMode = false;
    if (engine::Animator* a = animator.Get()) {
        a->Play("Open");
    }
}

void StealthBox::EnterStealthMode() {
    // Repeated calls while hidden would otherwise restart the tweens and the sound.
    if (isInStealthMode) {
        return;
    }
    StopAnimations();
    engine::Transform& t = transform();
    engine::Tween::LocalMoveAxis(t, kHeightAxis, kHeightOnStealth, kRiseSeconds)
        .SetEase(engine::Ease::InBack);
    engine::Tween::Scale(t, kHiddenScale, kRiseSeconds).SetEase(engine::Ease::OutQuad);
    isInStealthMode = true;
    // Heard from the holder, so the box's thud comes from where it sank.
    Character* holder = user.Get();
    SoundManager* sound = SoundManager::Instance();
    if (engine::AudioSource* source = holder ? holder->audioSource.Get() : nullptr;
        source != nullptr && sound != nullptr) {
        sound->PlayLevelObjectSound(SoundManager::LevelObjectSound::StealthHide, *source);
    }
}

void StealthBox::DisableStealthMode() {
    if (!isInStealthMode) {
        return;
    }
    StopAnimations();
    engine::Transform& t = transform();
    engine::Tween::LocalMoveAxis(t, kHeightAxis, kHeightOnNormal, kRiseSeconds)
        .SetEase(engine::Ease::OutBack);
    engine::Tween::Scale(t, kRisenScale, kRiseSeconds).SetEase(engine::Ease::OutQuad);
    isInStealthMode = false;
}

void StealthBox::Despawn() {
    StopAnimations();
    if (Character* holder = user.Get()) {
        // The entry is found through the user reference, so it has to go before that reference is
        // reset.
        StealthUsers().erase(holder);
    }
    user.Reset();
    isInStealthMode = false;
    engine::Transform& t = transform();
    engine::Tween::LocalMoveAxis(t, kHeightAxis, kHeightOnStealth, kRiseSeconds)
        .SetEase(engine::Ease::InBack);
    // The callback holds a reference instead of a plain pointer because the box can be destroyed,
    // for instance with its holder, before the shrink ends.
    engine::Ref<engine::GameObject> self = &gameObject();
    engine::Tween::Scale(t, 0.0f, kShrinkSeconds).OnComplete([self] {
        if (engine::GameObject* o = self.Get()) {
            // The box stays attached to the holder while it shrinks, and is detached before
            // pooling so that it does not remain a child of that character.
            o->transform().SetParent(nullptr, true);
            EffectPool::Return(*o);
        }
    });
}

void StealthBox::OnDestroy() {
    auto& users = StealthUsers();
    for (auto it = users.begin(); it != users.end();) {
        // Entries whose box is already gone are swept out along with this one. The iterator comes
        // from erase when an entry is removed, since advancing an erased one would be invalid.
        it = it->second.Get() == this || it->second.Get() == nullptr ? users.erase(it) : ++it;
    }
}

}  // namespace brakko
