#include "game/weapons/weapon_user.h"

#include "engine/content/asset_database.h"
#include "engine/core/log.h"
#include "engine/scene/object_pool.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/common/prefab_storage.h"

namespace brakko {
namespace {

// Clones the effect template, inactive so the pool poses it before its OnEnable.
engine::GameObject* MakeEffect(const engine::Ref<engine::GameObject>& source) {
    engine::GameObject* original = source.Get();
    engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    if (original == nullptr || assets == nullptr) {
        return nullptr;
    }
    engine::GameObject* copy = assets->Instantiate(*original);
    if (copy != nullptr) {
        copy->SetActive(false);
    }
    return copy;
}

}  // namespace

void WeaponUser::OnAttackFrame() {
    if (engine::GameObject* effect = fx.Get()) {
        engine::ObjectPool* pool = engine::World::Current().GetSystem<engine::ObjectPool>();
        if (pool == nullptr) {
            engine::LogError("WeaponUser on '" + gameObject().name() +
                             "': the World has no ObjectPool; the hit effect is not shown");
        } else {
            if (!pool->IsRegistered(effect)) {
                pool->Register(effect, [source = fx] { return MakeEffect(source); });
            }
            effectPoolKey_ = effect;
            const engine::Transform& from = effect->transform();
            // Under the shared template store: the effect stays where the hit happened and
            // outlives the level scene like the store's other instances.
            PrefabStorage* store = PrefabStorage::Instance;
            engine::Transform* parent = store != nullptr ? &store->transform() : nullptr;
            engine::GameObject* instance =
                pool->Spawn(effect, from.position(), from.rotation(), parent);
            if (instance != nullptr) {
                instance->transform().SetLocalScale(from.lossyScale());
            }
            newFx = instance;
        }
    }
    // A model naming itself as its second model would recurse forever.
    if (WeaponUser* sub = subWeaponUser.Get(); sub != nullptr && sub != this) {
        sub->OnAttackFrame();
    }
}

void WeaponUser::OnDestroy() {
    if (effectPoolKey_ == nullptr) {
        return;
    }
    if (engine::ObjectPool* pool = engine::World::Current().GetSystem<engine::ObjectPool>()) {
        pool->Forget(effectPoolKey_);
    }
    effectPoolKey_ = nullptr;
}

}  // namespace brakko
