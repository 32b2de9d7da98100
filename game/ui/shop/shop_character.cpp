/*
 * Runs the character shop screen: opening it hides the lobby, prepares a preview stage and fills
 * the tabs from the saved data, and closing it brings the lobby back and re-dresses the player.
 * Shop entries call back into it to try an item on, reload a tab or show the gold notice. The
 * stage is built once and then only switched on and off, with pet previews cached by id beneath
 * it. EnsureStage has to come before Init, which needs the stage's SkinChanger and pet parent.
 * Update runs a countdown that makes the current pet play its action.
 */
#include "game/ui/shop/shop_character.h"

#include "engine/anim/animator.h"
#include "engine/content/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/characters/character.h"
#include "game/match/game_manager.h"
#include "game/match/level_manager.h"
#include "game/progression/data_shop.h"
#include "game/progression/player_data_manager.h"
#include "game/appearance/skin_changer.h"
#include "game/ui/lobby/ui_sounds.h"
#include "game/ui/lobby/ui_top.h"
#include "game/ui/shop/tab_equipment_character.h"
#include "game/ui/ui_controller.h"
#include "game/vocabulary/appearance_enums.h"

#include <glm/gtc/quaternion.hpp>

namespace brakko {
namespace {

PlayerDataManager* Data() {
    GameManager* gm = GameManager::Instance;
    return gm != nullptr ? gm->GetPlayerDataManager() : nullptr;
}

const std::vector<DataShop>& Records(const DataShopSkin* shop, TypeEquipment kind) {
    // Static because the function returns a reference; without a shop asset the tabs get this
    // empty list and still initialise.
    static const std::vector<DataShop> kNone;
    return shop != nullptr ? shop->List(kind) : kNone;
}

}  // namespace

void ShopCharacter::OnCreate() {
    // Keeps the button beside its token so OnDestroy can detach the handlers, which capture
    // `this`. Unset buttons are skipped.
    const auto wire = [this](engine::Ref<engine::Button>& button, auto onClick) {
        if (engine::Button* b = button.Get()) {
            clicks_.push_back({button, b->onClick.Subscribe(onClick)});
        }
    };
    wire(btnClose, [this] { OnBackPressed(); });
    wire(btnNotEnoughtGold, [this] { DisableNotiNotEnoughtGold(); });
}

void ShopCharacter::OnDestroy() {
    for (Click& c : clicks_) {
        if (engine::Button* b = c.button.Get()) {
            b->onClick.Unsubscribe(c.token);
        }
    }
    clicks_.clear();
}

void ShopCharacter::Show(bool _isShown, bool isHideMain) {
    // The base class goes first because the branch below asks IsShow for the resulting state
    // instead of trusting the argument.
    UICanvas::Show(_isShown, isHideMain);
    GameManager* game = GameManager::Instance;
    UiController* controller = game != nullptr ? game->uiController.Get() : nullptr;
    UiMainLobby* lobby = controller != nullptr ? controller->uiMainLobby.Get() : nullptr;
    if (IsShow()) {
        // The lobby's buttons would show (and take taps) over the preview.
        lobbyHidden_ = lobby != nullptr && lobby->IsShow();
        if (lobbyHidden_) {
            lobby->Show(false, true);
        }
        // The stage must exist and be active before Init dresses the model and places the worn pet
        // on it.
        EnsureStage();
        SetStageActive(true);
        Init();
        // The wallet bar stays readable over the shop.
        GameManager* gm = GameManager::Instance;
        UiController* ui = gm != nullptr ? gm->uiController.Get() : nullptr;
        if (UiTop* top = ui != nullptr ? ui->uiTop.Get() : nullptr) {
            top->transform().SetAsLastSibling();
        }
        return;
    }
    SetStageActive(false);
    // A negative value stops the countdown, so Update does nothing while the shop is closed. The
    // next opening starts it again if a pet is worn.
    petActionIn_ = -1.0f;
    // The lobby returns only if this shop hid it. A non-null lobby was reached through controller,
    // so controller needs no check of its own here.
    if (lobbyHidden_ && lobby != nullptr) {
        lobbyHidden_ = false;
        lobby->Show(true, true);
        controller->ActiveBtnHideUi(true);
    }
    // What was worn here shows on the player character at once.
    GameManager* gm = GameManager::Instance;
    LevelManager* level = gm != nullptr ? gm->CurrentLevelManager() : nullptr;
    Character* player = level != nullptr ? level->player.Get() : nullptr;
    if (SkinChanger* look = player != nullptr ? player->SkinCharater() : nullptr) {
        look->Init(true);
    }
    // The pet is separate from the SkinChanger, so it is refreshed on its own. With no level or no
    // player, both updates are skipped.
    if (player != nullptr) {
        if (const PlayerDataManager* data = Data()) {
            player->InitPet(data->GetIdEquipSkin(TypeEquipment::PET));
        }
    }
}

void ShopCharacter::OnBackPressed() {
    UICanvas::OnBackPressed();
    if (SkinChanger* preview = skinChanger.Get()) {
        preview->DisableAllWeapon();
    }
    PlayButtonSound();
}

void ShopCharacter::EnsureStage() {
    // Later openings reuse the live stage, which makes this cheap to call on each Show.
    if (stage_.Get() != nullptr) {
        return;
    }
    // Cached pets were parented under the former stage, so they are forgotten along with it before
    // a new one is made.
    dictObjPets.clear();
    currentPet = nullptr;
    if (previewStage == nullptr) {
        engine::LogError("ShopCharacter: 'previewStage' is not set; the shop shows no preview");
        return;
    }
    engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    engine::GameObject* stage =
        assets != nullptr
            ? assets->Instantiate(*previewStage, previewStagePosition, glm::quat(1, 0, 0, 0))
            : nullptr;
    if (stage == nullptr) {
        engine::LogError("ShopCharacter: the preview stage '" + previewStage->path() +
                         "' could not be made; the shop shows no preview");
        return;
    }
    stage_ = stage;
    skinChanger = stage->GetComponentInChildren<SkinChanger>(true);
    engine::Transform* pets = stage->transform().Find("Pets");
    // Without a "Pets" child the stage root serves as the parent, so pets can still be shown.
    transPets = pets != nullptr ? &pets->gameObject() : stage;
    // Only trying on is lost in this case: the stage stays in use, and pets do not depend on the
    // SkinChanger.
    if (skinChanger.Get() == nullptr) {
        engine::LogError("ShopCharacter: the preview stage '" + previewStage->path() +
                         "' has no SkinChanger; items cannot be tried on");
    }
}

void ShopCharacter::SetStageActive(bool active) {
    if (engine::GameObject* stage = stage_.Get()) {
        stage->SetActive(active);
    }
}

void ShopCharacter::Init() {
    DisableNotiNotEnoughtGold();
    // The skill tab is filled here too: a tab left empty until one of its (absent) entries is
    // used would never fill.
    constexpr TypeEquipment kKinds[] = {TypeEquipment::HAT, TypeEquipment::SKIN, TypeEquipment::PET,
                                        TypeEquipment::SKILL};
    for (TypeEquipment kind : kKinds) {
        if (TabEquipmentCharacter* tab = Content(kind)) {
            // Set before the tab's Init, so the tab already knows its shop while it is being
            // filled.
            tab->shopCharacter = this;
            tab->Init(Records(dataShopSkin, kind), true);
        }
    }
    for (const engine::Ref<TabTopShopCharacter>& top : listTabsTop) {
        if (TabTopShopCharacter* t = top.Get()) {
            t->SetShop(this);
        }
    }
    // Comes after the fill, since it calls Reset on the tab it shows.
    ActiveContentTab(0);
    if (SkinChanger* preview = skinChanger.Get()) {
        preview->Init(true);
    }
    InitPet();
}

// The enum value is the index into listContents, so that list must follow the order of
// TypeEquipment. A kind past the end, or an empty slot, gives null, which callers check.
TabEquipmentCharacter* ShopCharacter::Content(TypeEquipment kind) const {
    const size_t i = size_t(kind);
    return i < listContents.size() ? listContents[i].Get() : nullptr;
}

void ShopCharacter::ReloadLayout(TypeEquipment kind) {
    if (TabEquipmentCharacter* tab = Content(kind)) {
        // Passes false where the opening passes true; the records are the same list, handed over
        // again so that entries can re-read the saved data.
        tab->Init(Records(dataShopSkin, kind), false);
    }
}

void ShopCharacter::ReloadLayoutShopHat() {
    ReloadLayout(TypeEquipment::HAT);
}
void ShopCharacter::ReloadLayoutShopSkin() {
    ReloadLayout(TypeEquipment::SKIN);
}
void ShopCharacter::ReloadLayoutShopPet() {
    ReloadLayout(TypeEquipment::PET);
}
void ShopCharacter::ReloadLayoutShopSkill() {
    ReloadLayout(TypeEquipment::SKILL);
}

void ShopCharacter::ActiveContentTab(int idTab) {
    // Hides and deselects everything first, so the selected tab is the only one on whichever was
    // active before. The top buttons themselves all stay visible.
    for (const engine::Ref<TabEquipmentCharacter>& content : listContents) {
        if (TabEquipmentCharacter* c = content.Get()) {
            c->gameObject().SetActive(false);
        }
    }
    for (const engine::Ref<TabTopShopCharacter>& top : listTabsTop) {
        if (TabTopShopCharacter* t = top.Get()) {
            t->gameObject().SetActive(true);
            t->SetSelected(false);
        }
    }
    // A bad index leaves activeTab_ at its earlier value, with no content shown.
    if (idTab < 0 || size_t(idTab) >= listContents.size()) {
        engine::LogError("ShopCharacter: no content tab " + std::to_string(idTab));
        return;
    }
    activeTab_ = idTab;
    // The notice may be sitting on an entry of the tab being left.
    DisableNotiNotEnoughtGold();
    if (TabEquipmentCharacter* c = listContents[size_t(idTab)].Get()) {
        c->gameObject().SetActive(true);
        c->Reset();
    }
    if (size_t(idTab) < listTabsTop.size()) {
        if (TabTopShopCharacter* t = listTabsTop[size_t(idTab)].Get()) {
            t->SetSelected(true);
        }
    }
}

void ShopCharacter::SetupTabBottom(int currentTab, int countTab) {
    // With five dots, currentTab 1 and countTab 3, dots 0 to 2 show, dot 1 is marked current, and
    // dots 3 and 4 are hidden. Pages beyond the number of dots get none.
    for (size_t i = 0; i < listObjTabBottom.size(); ++i) {
        if (ElementTabBottom* dot = listObjTabBottom[i].Get()) {
            dot->gameObject().SetActive(int(i) < countTab);
            dot->SetCurrent(int(i) == currentTab);
        }
    }
}

void ShopCharacter::ActiveNotiNotEnoughtGold(engine::Transform& trans) {
    engine::GameObject* notice = objNotEnoughtGold.Get();
    if (notice == nullptr) {
        return;
    }
    // One notice object serves all entries: it moves under the entry that asked, is centred there
    // and comes last among its siblings so that they do not cover it. It stays parented there
    // after being hidden.
    notice->transform().SetParent(&trans, false);
    notice->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    if (auto* rect = notice->GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition = {0.0f, 0.0f};
    }
    notice->transform().SetAsLastSibling();
    notice->SetActive(true);
}

void ShopCharacter::DisableNotiNotEnoughtGold() {
    if (engine::GameObject* notice = objNotEnoughtGold.Get()) {
        notice->SetActive(false);
    }
}

void ShopCharacter::PreviewItem(TypeEquipment kind, int32_t id) {
    // Pets are objects of their own on the stage, while the other kinds change the model through
    // its SkinChanger.
    if (kind == TypeEquipment::PET) {
        ChangePet(id);
    } else if (SkinChanger* preview = skinChanger.Get()) {
        preview->ChangeSkin(kind, id);
    }
}

void ShopCharacter::InitPet() {
    const PlayerDataManager* data = Data();
    const int32_t worn = data != nullptr ? data->GetIdEquipSkin(TypeEquipment::PET) : -1;
    // A negative id means no pet is worn, and ChangePet would only log an error for it.
    if (worn >= 0) {
        ChangePet(worn);
    }
}

// Shows one pet at a time, reusing an instance made earlier for the same id. All cached pets are
// switched off first, so a failure further down leaves none showing and currentPet null. A cached
// entry whose object no longer exists is treated as missing, and the new instance replaces it in
// the map.
void ShopCharacter::ChangePet(int32_t id) {
    for (auto& [petId, pet] : dictObjPets) {
        if (engine::GameObject* p = pet.Get()) {
            p->SetActive(false);
        }
    }
    currentPet = nullptr;
    auto found = dictObjPets.find(id);
    if (found != dictObjPets.end() && found->second.Get() != nullptr) {
        found->second.Get()->SetActive(true);
        currentPet = found->second;
    } else {
        TypePet kind{};
        // An id that is no TypePet value gives a null name and ends in the error below, before any
        // path is built from it.
        const char* name = TryFromValue(id, kind) ? ToString(kind) : nullptr;
        engine::AssetDatabase* assets = engine::AssetDatabase::Current();
        engine::Transform* parent =
            transPets.Get() != nullptr ? &transPets.Get()->transform() : nullptr;
        if (name == nullptr || assets == nullptr || parent == nullptr) {
            engine::LogError("ShopCharacter: no preview for pet " + std::to_string(id));
            return;
        }
        engine::Template* pet = assets->LoadTemplate(petsFolder + name + ".json");
        engine::GameObject* made = pet != nullptr ? assets->Instantiate(*pet, parent) : nullptr;
        if (made == nullptr) {
            engine::LogError("ShopCharacter: the pet template '" + petsFolder + name +
                             ".json' could not be made; no pet preview");
            return;
        }
        made->SetActive(true);
        // A pet template may carry a navigation agent; it is disabled before the pet is placed so
        // that it does not steer the preview away from its spot.
        if (auto* agent = made->GetComponent<engine::NavMeshAgent>()) {
            agent->SetEnabled(false);
        }
        made->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        made->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        currentPet = made;
        dictObjPets[id] = made;
    }
    // Each change restarts the wait, so a pet just chosen stands for 10 seconds before its first
    // action.
    petActionIn_ = kPetActionFirst;
}

void ShopCharacter::Update() {
    if (petActionIn_ < 0.0f) {
        return;
    }
    // Unscaled time keeps the pet moving even when the game's time scale is zero.
    petActionIn_ -= engine::Time::unscaledDeltaTime();
    if (petActionIn_ > 0.0f) {
        return;
    }
    // Set afresh, not added to, so a long frame causes one action and not a burst. A pet shown at
    // second 0 acts at about 10, 15 and 20 seconds.
    petActionIn_ = kPetActionRepeat;
    if (engine::GameObject* pet = currentPet.Get()) {
        if (auto* animator = pet->GetComponentInChildren<engine::Animator>()) {
            animator->SetTrigger(ToString(CharacterAction::Action));
        }
    }
}

}  // namespace brakko
