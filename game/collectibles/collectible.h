// Collectible: a pick-up object lying in the level. While alive it is shown and its trigger
// collider (on the "Collectibles" layer) can be found by a collector's scan; collection makes
// it dead, and Respawn (a timer of its kind, or an explicit call) makes it alive again.
// Deactivating its object (the pool's return) cancels a pending respawn and raises OnDisappear.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/vocabulary/enums.h"

namespace engine {
class Collider;
class Template;
}  // namespace engine

namespace brakko {

class CollectibleParameter;
class Collector;

class Collectible : public engine::Component {
public:
    // --- Scene values ---
    CollectibleParameter* parameter = nullptr;
    TypeSoundIngame collectSFX = TypeSoundIngame::NONE;
    engine::Template* collectFX = nullptr;  // [opt]
    engine::Ref<engine::GameObject> model;

    engine::Event<Collectible&> OnDisappear;

    CollectibleParameter* Parameters() const { return parameter; }
    engine::GameObject* Model() const { return model.Get(); }
    bool IsAlive() const { return isAlive; }
    // Shows or hides the model and switches the pick-up collider with it.
    void SetIsAlive(bool alive);

    // Dead now, alive again after `seconds` of game time.
    void DelayedSpawn(float seconds);
    // A null collector consumes it without giving anything (a key already taken).
    virtual void GetCollected(Collector* collector);
    virtual void Respawn();
    // Every frame while alive in the level's list; nothing in the base.
    virtual void OnUpdate() {}

    void Awake() override;
    void OnDisable() override;

protected:
    engine::Ref<engine::Collider> collider;

private:
    engine::Routine RespawnAfter(float seconds);

    bool isAlive = true;
    engine::RoutineHandle respawn_;
};

}  // namespace brakko
