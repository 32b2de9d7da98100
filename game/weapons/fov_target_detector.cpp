/*
 * Records which breakable objects stand in a weapon's volumes, from trigger contacts alone.
 * RectangleFOVWeapon shapes the volumes when it draws and goes through the list when a strike
 * lands.
 */
#include "game/weapons/fov_target_detector.h"

#include "engine/physics/rigidbody.h"
#include "game/collectibles/breakable_object.h"
#include "game/vocabulary/enums.h"

#include <algorithm>

namespace brakko {

void FovTargetDetector::Remove(FovTargetDetector* detector) {
    if (detector != nullptr) {
        engine::World::Current().Destroy(&detector->gameObject());
    }
}

engine::Rigidbody* FovTargetDetector::Rigidbody() const {
    return rigidbody_.Get();
}

void FovTargetDetector::Awake() {
    // Physics must not move this body by itself, since the volumes have to stay with the view
    // object they hang under.
    engine::Rigidbody* body = gameObject().AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    rigidbody_ = body;
    gameObject().SetLayer(static_cast<int>(Layer::FOV));
}

void FovTargetDetector::OnTriggerEnter(engine::Collider& other) {
    if (auto* breakable = other.gameObject().GetComponent<BreakableObject>()) {
        BreakableObjects.push_back(breakable);
    }
}

void FovTargetDetector::OnTriggerExit(engine::Collider& other) {
    auto* breakable = other.gameObject().GetComponent<BreakableObject>();
    auto it = std::find(BreakableObjects.begin(), BreakableObjects.end(), breakable);
    if (breakable != nullptr && it != BreakableObjects.end()) {
        // Erases one entry, not every match: an object still inside the other volume keeps its
        // second entry and can still be hit.
        BreakableObjects.erase(it);
    }
}

}  // namespace brakko
