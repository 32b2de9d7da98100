// ShopCharacter: the character shop screen. One top tab and one paged content tab per kind
// (hat, skin, pet, skill, in TypeTabShopCharacter order), page dots, and a preview stage (its
// own camera, a character model with its own appearance component, and the pet previews) made
// from a template on first show, far from any level. Every opening starts on the hat tab at
// page 0 and reads the saved data afresh; closing re-dresses the player character so what was
// worn here shows in the lobby and the match.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/object.h"
#include "game/appearance/skin_changer.h"
#include "game/ui/ui_canvas.h"
#include "game/vocabulary/enums.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Template;
class Text;
class Transform;
}  // namespace engine

namespace brakko {

class DataShopSkin;
class ElementTabBottom;
class TabEquipmentCharacter;
class TabTopShopCharacter;

class ShopCharacter : public UICanvas {
public:
    std::vector<engine::Ref<TabEquipmentCharacter>> listContents;
    std::vector<engine::Ref<TabTopShopCharacter>> listTabsTop;
    DataShopSkin* dataShopSkin = nullptr;
    engine::Ref<SkinChanger> skinChanger;       // the preview's appearance; from the stage
    engine::Ref<engine::GameObject> transPets;  // parent of the pet previews; from the stage
    std::map<int32_t, engine::Ref<engine::GameObject>> dictObjPets;
    engine::Ref<engine::GameObject> currentPet;
    std::vector<engine::Ref<ElementTabBottom>> listObjTabBottom;
    engine::Ref<engine::GameObject> objNotEnoughtGold;
    // Tapping the notice dismisses it.
    engine::Ref<engine::Button> btnNotEnoughtGold;
    engine::Ref<engine::Button> btnClose;
    // The preview stage: a root with a "Preview" child (SkinChanger) and a "Pets" child.
    engine::Template* previewStage = nullptr;
    glm::vec3 previewStagePosition{0.0f, -500.0f, 0.0f};
    // Pet templates: this folder, then the TypePet member name, then ".json".
    std::string petsFolder = "templates/pets/";

    static constexpr float kPetActionFirst = 10.0f;  // seconds after a pet shows
    static constexpr float kPetActionRepeat = 5.0f;

    void Show(bool _isShown, bool isHideMain = true) override;
    void OnBackPressed();

    void Init();
    void ReloadLayoutShopHat();
    void ReloadLayoutShopSkin();
    void ReloadLayoutShopPet();
    void ReloadLayoutShopSkill();
    void ReloadLayout(TypeEquipment kind);
    void ActiveContentTab(int idTab);
    void ChangePet(int32_t id);
    void InitPet();
    void SetupTabBottom(int currentTab, int countTab);
    void ActiveNotiNotEnoughtGold(engine::Transform& trans);
    void DisableNotiNotEnoughtGold();
    // Shows `id` of `kind` on the preview (pets on the pet stage).
    void PreviewItem(TypeEquipment kind, int32_t id);
    SkinChanger* GetSkinChanger() const { return skinChanger.Get(); }
    TabEquipmentCharacter* Content(TypeEquipment kind) const;
    int ActiveTab() const { return activeTab_; }

    void Update() override;
    void OnDestroy() override;

protected:
    void OnCreate() override;

private:
    void EnsureStage();
    void SetStageActive(bool active);

    engine::Ref<engine::GameObject> stage_;
    int activeTab_ = 0;
    bool lobbyHidden_ = false;   // the lobby was up when the shop opened
    float petActionIn_ = -1.0f;  // seconds to the next pet action; < 0: none pending
    struct Click {
        engine::Ref<engine::Button> button;
        engine::EventToken token;
    };
    std::vector<Click> clicks_;
};

}  // namespace brakko
