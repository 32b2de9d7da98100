/*
 * Hides a character by swapping the materials of its meshes and puts them back when the time is
 * up. The constructor saves the original look, or inherits it from an older processor in the same
 * stack, then calls TurnInvisible and starts a timer that ends in TurnVisible. CanTurnVisible
 * marks the processor that owns the effect: a newer one takes it over from the older ones, and
 * TurnVisible gives it up. Holders is the shared list behind IsInvisible, and the player's screen
 * effect is shared too.
 */
#include "game/collectibles/invisible_resource_processor.h"

#include "engine/content/asset_database.h"
#include "engine/core/log.h"
#include "engine/render/material_asset.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_system.h"
#include "game/appearance/skin_changer.h"
#include "game/arena/level_object_tally.h"
#include "game/arena/run_state.h"
#include "game/characters/character.h"
#include "game/collectibles/collector.h"
#include "game/common/effect_pool.h"
#include "game/progression/data_texture_skin.h"
#include "game/progression/player_data_manager.h"
#include "game/weapons/weapon_user.h"

#include <algorithm>

namespace brakko {
namespace {

using MaterialList = InvisibleResourceProcessor::MaterialList;

void AddRenderer(engine::MeshRenderer* r, MaterialList& out) {
    // The materials are copied next to their renderer, so dressing the renderer later doesn't
    // touch the saved look.
    if (r != nullptr) {
        out.push_back({r, r->sharedMaterials});
    }
}

void AddTree(engine::GameObject* root, MaterialList& out) {
    if (root == nullptr) {
        return;
    }
    std::vector<engine::MeshRenderer*> found;
    root->GetComponentsInChildren<engine::MeshRenderer>(found, true);
    for (engine::MeshRenderer* r : found) {
        AddRenderer(r, out);
    }
}

void Restore(const MaterialList& list) {
    for (const auto& saved : list) {
        // Meshes destroyed since the look was saved are skipped.
        if (engine::MeshRenderer* r = saved.renderer.Get()) {
            r->sharedMaterials = saved.materials;
        }
    }
}

// Every mesh of the list wears `look` (nothing: not drawn).
void Dress(const MaterialList& list, const std::vector<std::shared_ptr<engine::Material>>& look) {
    for (const auto& saved : list) {
        if (engine::MeshRenderer* r = saved.renderer.Get()) {
            r->sharedMaterials = look;
        }
    }
}

std::vector<std::shared_ptr<engine::Material>> Materials(
    const std::vector<engine::MaterialAsset*>& assets) {
    std::vector<std::shared_ptr<engine::Material>> out;
    for (engine::MaterialAsset* a : assets) {
        if (a != nullptr) {
            out.push_back(a->material());
        }
    }
    return out;
}

// The skin's own catalogue goes first; the one in the player data is the fallback, and null means
// neither exists.
DataTextureSkin* CatalogueOf(const SkinChanger& skin) {
    if (skin.dataTextureSkin != nullptr) {
        return skin.dataTextureSkin;
    }
    PlayerDataManager* data = Character::PlayerData();
    return data != nullptr ? data->DataTextureSkin : nullptr;
}

engine::Routine TurnVisibleAfter(std::weak_ptr<InvisibleResourceProcessor*> processor,
                                 float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // The processor holds the one lasting shared pointer to itself, so lock fails once it is
    // destroyed and a late timer does nothing.
    if (auto alive = processor.lock()) {
        (*alive)->TurnVisible();
    }
}

// In first person the player sees only its hands as an outline: a cool shimmer at the screen's
// edges says the whole body is unseen. One view at a time, from the shared pool.
constexpr const char* kPlayerViewPath = "templates/effects/invisible_view.json";

engine::Ref<engine::GameObject>& PlayerView() {
    static engine::Ref<engine::GameObject> view;
    return view;
}

// Under the player, so it goes when the player's object is switched off or destroyed.
void ShowPlayerView(Character& player) {
    if (PlayerView().Get() != nullptr || engine::UiSystem::Current() == nullptr) {
        return;  // shown already, or no screen to show it on
    }
    engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    engine::Template* source = assets != nullptr ? assets->LoadTemplate(kPlayerViewPath) : nullptr;
    if (source == nullptr) {
        // Without an asset database the view is left out silently; a database that lacks the
        // template is reported.
        if (assets != nullptr) {
            engine::LogError(std::string("InvisibleResourceProcessor: no view template at ") +
                             kPlayerViewPath + "; the player's outline shows alone");
        }
        return;
    }
    engine::GameObject* view =
        EffectPool::Spawn(source, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (view != nullptr) {
        view->transform().SetParent(&player.transform(), false);
    }
    PlayerView() = view;
}

void HidePlayerView() {
    if (engine::GameObject* view = PlayerView().Get()) {
        EffectPool::Return(*view);
    }
    // The returned object may live on in the pool. A reference left here would count as a view
    // already shown and block the next one.
    PlayerView().Reset();
}

}  // namespace

// Holds a character at most once, added by TurnInvisible. The pointers serve as identities: they
// are compared here, not followed.
std::vector<const Character*>& InvisibleResourceProcessor::Holders() {
    static std::vector<const Character*> holders;
    return holders;
}

bool InvisibleResourceProcessor::IsInvisible(const Character& character) {
    const auto& holders = Holders();
    return std::find(holders.begin(), holders.end(), &character) != holders.end();
}

InvisibleResourceProcessor::InvisibleResourceProcessor(const CollectibleResource& r,
                                                       Collector& owner)
    : CollectibleResourceProcessor(r, owner),
      self(std::make_shared<InvisibleResourceProcessor*>(this)) {
    ++LevelObjectTally::Counts().invisibilityPickups;
    InvisibleResourceProcessor* newest = nullptr;
    // This processor is not in the stack yet, so the loop meets just the older ones and takes the
    // right to restore from them. With 5 seconds each, taken at 0 and at 3, the first timer does
    // nothing at 5 and the second restores the look at 8.
    for (auto& held : collector.GetProcessors(resource)) {
        if (auto* p = dynamic_cast<InvisibleResourceProcessor*>(held.get())) {
            p->CanTurnVisible = false;
            newest = p;
        }
    }
    // The meshes already wear the invisible look. Saving it now would make that the look to
    // restore, so the true originals are copied from the older processor.
    if (newest != nullptr) {
        originalBodyMaterials = newest->originalBodyMaterials;
        originalHatMaterials = newest->originalHatMaterials;
        originalSkillMaterials = newest->originalSkillMaterials;
        originalHandMaterials = newest->originalHandMaterials;
    } else {
        SaveCurrentLook();
    }
    // Has to follow the saving, because it dresses the meshes in the saved lists.
    TurnInvisible();
    engine::Component* host = RunState::Current();
    if (host == nullptr) {
        host = &collector.GetCharacter();  // no run: a test scene
    }
    // Remembered because the timer must be stopped on the component that started it, and the
    // current run may be another by then.
    timerHost = host;
    timer = host->StartRoutine(TurnVisibleAfter(self, resource.effectiveTime));
}

InvisibleResourceProcessor::~InvisibleResourceProcessor() {
    // A processor that was replaced skips this: the newer one still hides the holder, and erasing
    // the entry would make IsInvisible wrong. After Clear there is nothing left to erase either.
    if (CanTurnVisible) {
        // Dropped without restoring (its holder is going): no stale entry outlives it.
        auto& holders = Holders();
        const Character* holder = &collector.GetCharacter();
        holders.erase(std::remove(holders.begin(), holders.end(), holder), holders.end());
    }
    if (engine::Component* host = timerHost.Get()) {
        host->StopRoutine(timer);
    }
}

void InvisibleResourceProcessor::SaveCurrentLook() {
    SkinChanger* skin = collector.GetCharacter().SkinCharater();
    // With no skin the lists stay empty: no mesh changes, yet TurnInvisible still enters the
    // character in Holders.
    if (skin == nullptr) {
        return;
    }
    // Nothing is dressed until the lists are complete, so a mesh reached by two paths is saved
    // with its original materials both times.
    AddRenderer(skin->SkinnedBodyMeshRenderer(), originalBodyMaterials);
    // With what hangs on them (gloves, eyes): an outline wears no white gloves.
    for (const auto& part : skin->bodyPartMeshRenderers) {
        if (engine::MeshRenderer* r = part.Get()) {
            AddTree(&r->gameObject(), originalBodyMaterials);
        }
    }
    AddTree(skin->MeshSkill(), originalSkillMaterials);
    if (engine::MeshRenderer* hand = skin->SkinnedHandMeshRenderer()) {
        AddTree(&hand->gameObject(), originalHandMaterials);
    }
    // The weapon joins the hand list, so it gets the body outline and is restored together with
    // the hands.
    if (WeaponUser* held = skin->Weapon()) {
        AddTree(&held->gameObject(), originalHandMaterials);
    }
    AddTree(skin->MeshHat(), originalHatMaterials);
}

void InvisibleResourceProcessor::TurnInvisible() {
    Character& holder = collector.GetCharacter();
    std::vector<std::shared_ptr<engine::Material>> body;
    std::vector<std::shared_ptr<engine::Material>> hat;
    // Bots keep both looks empty, so their meshes are not drawn. The player gets outlines, or is
    // not drawn either when no catalogue is found.
    if (holder.IsPlayer()) {
        SkinChanger* skin = holder.SkinCharater();
        if (DataTextureSkin* catalogue = skin != nullptr ? CatalogueOf(*skin) : nullptr) {
            body = Materials(catalogue->bodyOutlineMaterials);
            hat = Materials(catalogue->hatOutlineMaterials);
        }
    }
    Dress(originalBodyMaterials, body);
    Dress(originalHandMaterials, body);
    Dress(originalSkillMaterials, body);
    Dress(originalHatMaterials, hat);
    CanTurnVisible = true;
    // A renewed effect finds the holder already listed; a second entry is avoided.
    if (!IsInvisible(holder)) {
        Holders().push_back(&holder);
    }
    if (holder.IsPlayer()) {
        ShowPlayerView(holder);
    }
}

void InvisibleResourceProcessor::TurnVisible() {
    // The timer and Clear can both get here, and older processors too; just the one that owns the
    // effect goes on, and just once.
    if (!CanTurnVisible) {
        return;
    }
    Restore(originalBodyMaterials);
    Restore(originalHandMaterials);
    Restore(originalSkillMaterials);
    Restore(originalHatMaterials);
    CanTurnVisible = false;
    auto& holders = Holders();
    holders.erase(std::remove(holders.begin(), holders.end(), &collector.GetCharacter()),
                  holders.end());
    if (collector.GetCharacter().IsPlayer()) {
        HidePlayerView();
    }
}

void InvisibleResourceProcessor::Clear() {
    // When a whole stack is cleared newest first, the newest restores the look here and the older
    // ones merely stop their timers.
    TurnVisible();
    if (engine::Component* host = timerHost.Get()) {
        host->StopRoutine(timer);
    }
}

}  // namespace brakko
