/*
 * Dresses a character: skin material, hat, skill meshes and the weapon in its hand. Init picks the
 * skin and hat, from saved data for the local player and by deal or chance for others; InitSkill
 * draws a skill and SetWeapon builds the weapon for it. The field skill_ ties the second half
 * together, since it indexes the skill meshes, the weapon parents and the role table alike, so it
 * has to be set before SetWeapon or ActiveWeapon() runs. New weapons start hidden until
 * ActiveWeapon shows them.
 */
#include "game/appearance/skin_changer.h"

#include "engine/anim/animator.h"
#include "engine/content/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/characters/character.h"
#include "game/characters/character_animator_hashed_key.h"
#include "game/common/prefab_storage.h"
#include "game/progression/data_texture_skin.h"
#include "game/progression/player_data_manager.h"
#include "game/weapons/role_data.h"
#include "game/weapons/weapon_user.h"

#include <algorithm>
#include <string>

namespace brakko {
namespace {

// A missing renderer or material leaves things as they are, so callers can pass optional body
// parts unchecked.
void Dress(engine::MeshRenderer* renderer, const std::shared_ptr<engine::Material>& material) {
    if (renderer != nullptr && material) {
        renderer->SetSharedMaterial(material);
    }
}

std::string SkillName(Skill skill) {
    return ToString(skill);
}

}  // namespace

Character* SkinChanger::GetCharacter() const {
    return character.Get();
}

engine::MeshRenderer* SkinChanger::SkinnedBodyMeshRenderer() const {
    return skinnedBodyMeshRenderer.Get();
}
engine::MeshRenderer* SkinChanger::SkinnedDeadMeshRenderer() const {
    return skinnedDeadMeshRenderer.Get();
}
engine::MeshRenderer* SkinChanger::SkinnedHandMeshRenderer() const {
    return skinnedHandMeshRenderer.Get();
}

// Looked up from the weapon object on each call, so it follows every weapon swap; null with no
// weapon or when the object has no WeaponUser.
WeaponUser* SkinChanger::Weapon() const {
    engine::GameObject* o = weapon_.Get();
    return o != nullptr ? o->GetComponent<WeaponUser>() : nullptr;
}

// A catalogue set on this component wins over the one in the player data; null when neither
// exists, which callers must handle.
DataTextureSkin* SkinChanger::Catalogue() const {
    if (dataTextureSkin != nullptr) {
        return dataTextureSkin;
    }
    PlayerDataManager* data = Character::PlayerData();
    return data != nullptr ? data->DataTextureSkin : nullptr;
}

// White stands in both for a missing catalogue and for a skin that has no colour in it.
glm::vec4 SkinChanger::SkinColor() const {
    DataTextureSkin* catalogue = Catalogue();
    return catalogue != nullptr ? catalogue->ColorOf(skin_).value_or(glm::vec4(1.0f))
                                : glm::vec4(1.0f);
}

// The local player wears what is saved. Anyone else gets the skin dealt by the player data, or
// brown without it, and a hat about one time in two: RangeInt leaves out its upper bound, so (0,
// 2) gives 0 or 1.
void SkinChanger::Init(bool isMine) {
    idHat_ = -1;
    if (isMine) {
        InitHat();
        InitSkin();
        return;
    }
    PlayerDataManager* data = Character::PlayerData();
    const brakko::Skin dealt = data != nullptr ? data->GetIdSkinOtherPlayer() : Skin::COLOR_BROWN;
    ChangeSkin(int32_t(dealt));
    if (engine::Random::RangeInt(0, 2) == 0) {
        ChangeHat(engine::Random::RangeInt(0, kTypeHatCount));
    }
}

void SkinChanger::InitHat() {
    PlayerDataManager* data = Character::PlayerData();
    int32_t id = data != nullptr ? data->GetIdEquipSkin(TypeEquipment::HAT) : -1;
    const PrefabStorage* store = PrefabStorage::Instance;
    const int32_t count = store != nullptr ? int32_t(store->Hats.size()) : 0;
    // Valid ids run from -1, meaning no hat, to count - 1: with 12 hats, 11 passes and 12 is
    // refused. Without a store the count is 0, so every hat id falls back to -1.
    if (id >= count || id < -1) {
        engine::LogWarning("the saved hat " + std::to_string(id) + " is not in the catalogue (" +
                           std::to_string(count) + " hats); no hat is worn");
        id = -1;
    }
    ChangeHat(id);
}

void SkinChanger::InitSkin() {
    PlayerDataManager* data = Character::PlayerData();
    int32_t id = data != nullptr ? data->GetIdEquipSkin(TypeEquipment::SKIN) : -1;
    DataTextureSkin* catalogue = Catalogue();
    // Without a catalogue there is nothing to check against, so the saved id passes through and
    // ChangeSkin has the last word.
    if (id != -1 && catalogue != nullptr && !catalogue->Dresses(id)) {
        engine::LogWarning("the saved skin " + std::to_string(id) +
                           " is not in the catalogue; it is treated as none");
        id = -1;
    }
    // No skin is not a valid state, unlike no hat: -1 becomes skin 0, and that choice is written
    // back to the player data.
    if (id == -1) {
        id = 0;
        if (data != nullptr) {
            data->SetIdEquipSkin(TypeEquipment::SKIN, 0);
        }
    }
    ChangeSkin(id);
}

// Unknown ids end up as a wearable skin instead of failing. The new value is kept in skin_ even
// when there is no catalogue to take materials from, so ResetAll and CopyFrom can apply it again.
void SkinChanger::ChangeSkin(int32_t id) {
    DataTextureSkin* catalogue = Catalogue();
    if (catalogue != nullptr && !catalogue->Dresses(id)) {
        engine::LogWarning("skin " + std::to_string(id) + " on '" + gameObject().name() +
                           "' is not in the catalogue; COLOR_RED is worn");
        id = 0;
    }
    // Covers ids that match no Skin value, which can still get here when there is no catalogue.
    if (!TryFromValue(id, skin_)) {
        skin_ = Skin::COLOR_RED;
    }
    if (catalogue != nullptr) {
        const std::shared_ptr<engine::Material>& material = catalogue->MaterialOf(skin_);
        Dress(skinnedBodyMeshRenderer.Get(), material);
        Dress(skinnedDeadMeshRenderer.Get(), material);
        Dress(skinnedHandMeshRenderer.Get(), material);
        for (const engine::Ref<engine::MeshRenderer>& part : bodyPartMeshRenderers) {
            Dress(part.Get(), material);
        }
        engine::MeshRenderer* cone = meshFov.Get();
        // The view cone is looked up through the owner the first time it is needed, then kept in
        // meshFov.
        if (cone == nullptr) {
            if (Character* owner = character.Get(); owner != nullptr && owner->fovMeshFilter) {
                cone = owner->fovMeshFilter->GetComponent<engine::MeshRenderer>();
                meshFov = cone;
            }
        }
        if (cone != nullptr) {
            // Works on a copy of the block and sets it back, so other properties already on the
            // cone survive. SkinColor reads skin_, which is why this comes after the assignment
            // above.
            engine::MaterialPropertyBlock block = cone->propertyBlock();
            block.SetColor("_EmissionColor", SkinColor());
            cone->SetPropertyBlock(block);
        }
    }
    // Outside the catalogue test, so the doll parts follow the skin even where no materials can be
    // applied.
    const bool dolls = skin_ == Skin::SKIN_SQUID_DOLL;
    for (const engine::Ref<engine::GameObject>& doll : listObjSkinSquidDolls) {
        SetShown(doll.Get(), dolls);
    }
}

void SkinChanger::ChangeSkin(TypeEquipment typeEquipment, int32_t id) {
    switch (typeEquipment) {
        case TypeEquipment::SKIN:
            ChangeSkin(id);
            break;
        case TypeEquipment::HAT:
            ChangeHat(id);
            break;
        default:
            break;
    }
}

void SkinChanger::ChangeHat(int32_t id) {
    // The old hat goes first, so every early return below leaves the head bare.
    if (engine::GameObject* hat = meshHat_.Get()) {
        engine::Destroy(hat);
        meshHat_.Reset();
    }
    engine::GameObject* anchor = hatParentPosition.Get();
    if (id < 0 || anchor == nullptr) {
        return;
    }
    const PrefabStorage* store = PrefabStorage::Instance;
    engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    // A world without hat templates (a test rig) wears none; a list that lacks this id is bad
    // content and is said.
    if (store == nullptr || store->Hats.empty()) {
        return;
    }
    // The cast to size_t is sound because negative ids have already returned.
    if (size_t(id) >= store->Hats.size() || store->Hats[size_t(id)] == nullptr) {
        engine::LogWarning("hat " + std::to_string(id) + " on '" + gameObject().name() +
                           "' has no template in the hat list; no hat is worn");
        return;
    }
    idHat_ = id;
    if (assets != nullptr) {
        meshHat_ = assets->Instantiate(*store->Hats[size_t(id)], &anchor->transform());
    }
}

// Draws one of the role's skills at random, tells the animator, then builds the matching weapon. A
// role without skills keeps the current skill_ and still gets a weapon.
void SkinChanger::InitSkill() {
    Character* owner = character.Get();
    if (owner == nullptr) {
        return;
    }
    RoleData* data = owner->DataRole();
    if (data == nullptr || data->Skill().empty()) {
        SetWeapon();
        return;
    }
    const std::span<const brakko::Skill> skills = data->Skill();
    skill_ = skills[size_t(engine::Random::RangeInt(0, int32_t(skills.size())))];
    if (engine::Animator* animator = owner->AliveAnimator()) {
        animator->SetInteger(CharacterAnimatorHashedKey::Get(CharacterAction::Skill),
                             int32_t(skill_));
    }
    // The skill's numeric value is the index into the mesh list; a skill past its end simply has
    // no mesh.
    const size_t k = size_t(skill_);
    mesSkill_ = k < listMeshRenderSkills.size() ? listMeshRenderSkills[k].Get() : nullptr;
    SetWeapon();
}

// Does nothing harmful when no weapon exists, so it can be called before every replacement.
void SkinChanger::DestroyWeapon() {
    if (engine::GameObject* old = weapon_.Get()) {
        engine::Destroy(old);
    }
    weapon_.Reset();
}

// Replaces the weapon with one from the role table entry for skill_. Without any weapon parents it
// returns before touching the current weapon.
void SkinChanger::SetWeapon() {
    if (roleWeaponParent.empty()) {
        return;
    }
    Character* owner = character.Get();
    size_t k = size_t(skill_);
    if (k >= roleWeaponParent.size() || !roleWeaponParent[k]) {
        engine::LogError(std::string(owner != nullptr ? ToString(owner->GetRole()) : "none") +
                         " với " + SkillName(skill_) + " không có weapon position");
        // Falling back to 0 changes both the parent and the table entry: skill value 5 with 4
        // parents uses parent 0 and the weapons of entry 0.
        k = 0;
    }
    DestroyWeapon();
    RoleData* r = Character::RoleTableEntry(k);
    if (r == nullptr || r->Weapons().empty()) {
        return;
    }
    const int32_t count = int32_t(r->Weapons().size());
    int32_t w = Character::OfferedWeaponIndex();
    // Non-players, and a changer without an owner, get a random weapon. A player gets the offered
    // index, and -1 there means no offer, so the normal weapon is taken.
    if (owner == nullptr || !owner->IsPlayer()) {
        w = engine::Random::RangeInt(0, count);
    } else if (w == -1) {
        w = r->GetIdWeaponNormal();
    }
    // Keeps an index from outside the list usable: 7 with 3 weapons becomes 2. The list is known
    // not to be empty here, so the upper bound is at least 0.
    w = std::clamp(w, 0, count - 1);
    engine::Template* model = r->Weapons()[size_t(w)].model;
    engine::GameObject* anchor = roleWeaponParent[k].Get();
    engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    if (model == nullptr || anchor == nullptr || assets == nullptr) {
        return;
    }
    engine::GameObject* made = assets->Instantiate(*model, &anchor->transform());
    if (made == nullptr) {
        return;
    }
    weapon_ = made;
    weaponTemplate_ = model;
    WeaponUser* user = made->GetComponent<WeaponUser>();
    // The built object's own type takes priority; the table's type is used when it has no
    // WeaponUser.
    weaponTypeEquipped_ = user != nullptr ? user->weaponType : r->Weapons()[size_t(w)].weaponType;
    made->SetActive(false);
}

// Puts a given weapon in the hand in place of the one SetWeapon picked. It hangs under the parent
// for skill_, or the first parent when the skill has none of its own, or no parent if the list is
// empty.
void SkinChanger::ChangeWeapon(engine::Template& weaponUser) {
    DestroyWeapon();
    const size_t k = size_t(skill_);
    engine::GameObject* anchor =
        k < roleWeaponParent.size()
            ? roleWeaponParent[k].Get()
            : (roleWeaponParent.empty() ? nullptr : roleWeaponParent[0].Get());
    engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    if (assets == nullptr) {
        return;
    }
    engine::GameObject* made =
        assets->Instantiate(weaponUser, anchor != nullptr ? &anchor->transform() : nullptr);
    if (made == nullptr) {
        return;
    }
    weapon_ = made;
    weaponTemplate_ = &weaponUser;
    if (WeaponUser* user = made->GetComponent<WeaponUser>()) {
        weaponTypeEquipped_ = user->weaponType;
    }
    made->SetActive(false);
}

// Skips objects already in the wanted state, so repeated calls cause no needless switching; null
// is ignored.
void SkinChanger::SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

void SkinChanger::ActiveWeapon() {
    ActiveWeapon(int32_t(skill_));
}

// The end state of hiding everything and then showing what `id` shows, reached without
// switching an object off and on again (a skill clip asks for it on every loop).
void SkinChanger::ActiveWeapon(int32_t id) {
    // Ids of 0 or less show nothing, and so does a changer without skill meshes.
    const bool any = id >= 1 && !listMeshRenderSkills.empty();
    // Negative ids are raised to 0 before the cast, since -1 as a size_t would be a huge number.
    const size_t index = size_t(std::max(id, 0));
    // An id past the list, or with an empty slot, has no mesh but still shows the weapon: with 5
    // slots, id 7 hides all five and shows the weapon.
    const bool hasMesh = any && index < listMeshRenderSkills.size() && listMeshRenderSkills[index];
    for (size_t i = 0; i < listMeshRenderSkills.size(); ++i) {
        SetShown(listMeshRenderSkills[i].Get(), hasMesh && i == index);
    }
    // TRAP and SLAP need the hands even without a mesh of their own. The hands are only ever
    // switched on here; neither this nor DisableAllWeapon hides them.
    const bool hands =
        hasMesh || (any && (id == int32_t(Skill::TRAP) || id == int32_t(Skill::SLAP)));
    if (hands) {
        if (engine::MeshRenderer* hand = skinnedHandMeshRenderer.Get()) {
            SetShown(&hand->gameObject(), true);
        }
    }
    SetShown(weapon_.Get(), any);
}

void SkinChanger::DisableAllWeapon() {
    for (const engine::Ref<engine::GameObject>& mesh : listMeshRenderSkills) {
        SetShown(mesh.Get(), false);
    }
    SetShown(weapon_.Get(), false);
}

// Takes over skin, hat and skill. The skill is copied before SetWeapon because that picks the
// weapon by it; the weapon is chosen anew, not cloned from the other.
void SkinChanger::CopyFrom(const SkinChanger& other) {
    ChangeSkin(int32_t(other.skin_));
    ChangeHat(other.idHat_);
    skill_ = other.skill_;
    SetWeapon();
}

// A player goes back to the saved hat and skin. Others have no saved look to return to, so their
// current skin is applied again and the hat is put back under its anchor.
void SkinChanger::ResetAll() {
    Character* owner = character.Get();
    if (owner != nullptr && owner->IsPlayer()) {
        InitHat();
        InitSkin();
        return;
    }
    ChangeSkin(int32_t(skin_));
    engine::GameObject* hat = meshHat_.Get();
    engine::GameObject* anchor = hatParentPosition.Get();
    if (hat != nullptr && anchor != nullptr) {
        hat->transform().SetParent(&anchor->transform(), false);
    }
}

// The weapon is a separate object and may have no parent after ChangeWeapon, so it is destroyed
// explicitly.
void SkinChanger::OnDestroy() {
    DestroyWeapon();
}

}  // namespace brakko
