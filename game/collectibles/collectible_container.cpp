#include "game/collectibles/collectible_container.h"

#include "engine/scene/world.h"
#include "game/match/game_manager.h"

#include <algorithm>

namespace brakko {

bool CollectibleParameter::HasResource(CollectibleType type) const {
    return std::find(resources.begin(), resources.end(), type) != resources.end();
}

void Collectible::Respawn(float delay) {
    if (delay <= 0.0f) {
        alive_ = true;
        gameObject().SetActive(true);
        return;
    }
    gameObject().SetActive(true);
    StartRoutine(RespawnAfter(delay));
}

engine::Routine Collectible::RespawnAfter(float delay) {
    co_await engine::WaitForSeconds{delay};
    alive_ = true;
}

void Collectible::Disappear() {
    if (!alive_) {
        return;
    }
    alive_ = false;
    OnDisappear.Raise(*this);
}

void Collectible::Clear() {
    alive_ = false;
    StopAllRoutines();
}

Collectible* CollectibleContainer::GetCollectible(const CollectibleParameter& parameter) {
    while (!idle_.empty()) {
        engine::Ref<Collectible> top = idle_.back();
        idle_.pop_back();
        if (Collectible* c = top.Get()) {
            c->parameter = &parameter;
            return c;
        }
    }
    engine::World& world = engine::World::Current();
    engine::Scene* main = world.GetSceneByBuildIndex(0);
    if (main == nullptr && GameManager::Instance != nullptr) {
        main = GameManager::Instance->gameObject().scene();
    }
    engine::GameObject* object = world.CreateObject("Collectible " + parameter.name, main);
    object->SetActive(false);
    auto* collectible = object->AddComponent<Collectible>();
    collectible->parameter = &parameter;
    return collectible;
}

void CollectibleContainer::ReturnCollectible(Collectible* collectible) {
    if (collectible == nullptr || std::find(idle_.begin(), idle_.end(),
                                            engine::Ref<Collectible>(collectible)) != idle_.end()) {
        return;
    }
    collectible->Clear();
    collectible->gameObject().SetActive(false);
    idle_.push_back(collectible);
}

size_t CollectibleContainer::IdleCount() const {
    return size_t(std::count_if(idle_.begin(), idle_.end(),
                                [](const engine::Ref<Collectible>& c) { return bool(c); }));
}

}  // namespace brakko
