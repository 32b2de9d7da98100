// BurnableObject: a level object holding several fire spots. While the match is in play its
// watcher tracks one burning spot (the latest to ignite, the first in the array on a tie, kept
// until it is put out); once the tracked spot has burned fireResistanceTime seconds while two or
// more spots burn, the object explodes, once: every spot goes out (dropping nothing) and a
// player within blastRadius dies, killed by the firefighter level's scene character. Outside a
// firefighter level it explodes without the kill, and says so once.
#pragma once

#include "engine/scene/component.h"
#include "game/vocabulary/fsm.h"

#include <memory>
#include <vector>

namespace engine {
class AudioSource;
class MaterialAsset;
class MeshRenderer;
}  // namespace engine

namespace brakko {

class Fire;

class BurnableObject : public engine::Component {
public:
    // --- Scene values ---
    float blastRadius = 3.0f;          // metres from the object; the explosion kills inside it
    float fireResistanceTime = 10.0f;  // seconds the tracked spot may burn
    std::vector<engine::Ref<Fire>> internalFires;
    engine::Ref<engine::GameObject> particleSystem;   // [opt] explosion effect, switched on
    engine::Ref<engine::MeshRenderer> renderer;       // [opt] its visible mesh
    engine::MaterialAsset* burnedMaterial = nullptr;  // [opt] shown after the explosion
    engine::Ref<engine::AudioSource> audioSource;     // [opt] plays the explosion sound

    // The watcher, attached to the game's in-game state while the object has not exploded.
    class BurnableObjectAction : public FSMAction {
    public:
        BurnableObjectAction(FSMState* owner, BurnableObject& object)
            : FSMAction(owner), burnableObject(&object) {}
        void OnEnter() override;
        void OnUpdate() override;
        Fire* GetFirstBurningFire() const;
        bool ReachedResistanceLimit() const;
        int GetTotalBurningFire() const;

        BurnableObject* burnableObject;
        engine::Ref<Fire> earliestFire;  // the tracked burning spot
    };

    bool HasExploded() const { return exploded_; }
    BurnableObjectAction* Watcher() const { return burnableObjectAction.get(); }
    void Break();

    void Awake() override;
    void OnDestroy() override;
    ~BurnableObject() override;

private:
    void Detach();

    std::unique_ptr<BurnableObjectAction> burnableObjectAction;
    bool exploded_ = false;
};

}  // namespace brakko
