// SkinChanger: a character's appearance (skin, hat, held weapon model, skill), on the model's
// root. The player wears the saved equipment, bots a dealt skin and a hat half of the time; the
// shop's preview model has no owner. A hat stays on until another replaces it; the weapon model
// is replaced at every SetWeapon and shown only by ActiveWeapon. Missing meshes are skipped.
#pragma once

#include "engine/scene/component.h"
#include "game/vocabulary/appearance_enums.h"
#include "game/vocabulary/enums.h"
#include "game/vocabulary/weapon_type.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace engine {
class Animator;
class MeshRenderer;
class Template;
}  // namespace engine

namespace brakko {

class Character;
class DataTextureSkin;
class WeaponUser;

class SkinChanger : public engine::Component {
public:
    // --- Scene values ---
    engine::Ref<Character> character;            // [opt] the owner; empty on the shop preview
    engine::Ref<engine::Animator> animatorShop;  // [opt] the preview's animator; not read
    // The body mesh; its first material also carries the white flash.
    engine::Ref<engine::MeshRenderer> skinnedBodyMeshRenderer;
    engine::Ref<engine::MeshRenderer> skinnedDeadMeshRenderer;  // [opt]
    engine::Ref<engine::MeshRenderer> skinnedHandMeshRenderer;  // [opt]
    // [opt] Further parts dressed like the body (head, the other arm): a primitive rig has
    // several.
    std::vector<engine::Ref<engine::MeshRenderer>> bodyPartMeshRenderers;
    // [opt] Null: the catalogue PlayerDataManager holds.
    brakko::DataTextureSkin* dataTextureSkin = nullptr;
    engine::Ref<engine::GameObject> hatParentPosition;  // [opt] hats are created under it
    // Skill meshes by Skill number; entries may be empty.
    std::vector<engine::Ref<engine::GameObject>> listMeshRenderSkills;
    // Weapon anchors by Skill number.
    std::vector<engine::Ref<engine::GameObject>> roleWeaponParent;
    engine::Ref<engine::MeshRenderer> meshFov;  // [opt] the view cone, tinted by the skin
    // Shown only with SKIN_SQUID_DOLL.
    std::vector<engine::Ref<engine::GameObject>> listObjSkinSquidDolls;

    // --- Read-only properties ---
    Character* GetCharacter() const;
    // The current skin's colour (white when the catalogue has none).
    glm::vec4 SkinColor() const;
    engine::MeshRenderer* SkinnedBodyMeshRenderer() const;
    engine::MeshRenderer* SkinnedDeadMeshRenderer() const;
    engine::MeshRenderer* SkinnedHandMeshRenderer() const;
    engine::GameObject* MeshHat() const { return meshHat_.Get(); }
    engine::GameObject* MeshSkill() const { return mesSkill_.Get(); }
    WeaponUser* Weapon() const;
    // The held weapon model's object (a trap too), shown or not; null without one.
    engine::GameObject* WeaponObject() const { return weapon_.Get(); }
    // The template of the weapon model, or null.
    engine::Template* WeaponTemplate() const { return weapon_ ? weaponTemplate_ : nullptr; }
    brakko::Skin Skin() const { return skin_; }
    WeaponType WeaponTypeEquipped() const { return weaponTypeEquipped_; }
    brakko::Skill Skill() const { return skill_; }
    void SetSkill(brakko::Skill value) { skill_ = value; }
    int32_t IdHat() const { return idHat_; }

    // --- Operations ---
    // The player's saved look (isMine) or a bot's random one.
    void Init(bool isMine);
    // The saved hat; -1 removes any hat.
    void InitHat();
    // The saved skin; none saved stores and wears 0.
    virtual void InitSkin();
    // Skin `id` on body, dead body and hands, its colour on the view cone, the dolls for 34.
    // An id outside the catalogue is logged and dressed as 0.
    virtual void ChangeSkin(int32_t id);
    // SKIN and HAT change the look; PET and SKILL change nothing here.
    void ChangeSkin(TypeEquipment typeEquipment, int32_t id);
    // Replaces the hat; an id < 0 or past the hat list only removes it (the latter logged).
    void ChangeHat(int32_t id);
    // Draws one of the owner's role skills, tells the animator and sets the weapon model.
    void InitSkill();
    // The weapon model of the current skill, inactive under its anchor.
    void SetWeapon();
    void ChangeWeapon(engine::Template& weaponUser);
    void ActiveWeapon();
    // Shows skill `id`'s mesh and hands and the weapon model; id < 1 only hides.
    void ActiveWeapon(int32_t id);
    void DisableAllWeapon();
    void HideAllWeapons() { DisableAllWeapon(); }
    // Wears what `other` wears (a death pose copies the dying character).
    void CopyFrom(const SkinChanger& other);
    void ResetAll();
    void ChangeSkinAttack(int32_t) {}

    // The held weapon model, for sound and traps.
    bool HasWeaponUser() const { return Weapon() != nullptr; }
    WeaponType CurrentWeaponType() const { return weaponTypeEquipped_; }

    void OnDestroy() override;

protected:
    brakko::DataTextureSkin* Catalogue() const;

private:
    void DestroyWeapon();
    void SetShown(engine::GameObject* object, bool shown);

    engine::Ref<engine::GameObject> meshHat_;
    engine::Ref<engine::GameObject> mesSkill_;
    engine::Ref<engine::GameObject> weapon_;
    engine::Template* weaponTemplate_ = nullptr;
    WeaponType weaponTypeEquipped_ = WeaponType::bantay;
    int32_t idHat_ = -1;
    brakko::Skin skin_ = brakko::Skin::COLOR_RED;
    brakko::Skill skill_ = brakko::Skill::JUMP_AND_EAT;
};

// The large Huggy models keep their own look: skins do not change them.
class SkinCharacterHuggy : public SkinChanger {
public:
    void ChangeSkin(int32_t) override {}
    using SkinChanger::ChangeSkin;
};

}  // namespace brakko
