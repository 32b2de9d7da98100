/*
 * Keeps the list of touched fire spots in step with the trigger contacts: an enter appends an
 * entry and an exit erases one. FireExtinguisherWeapon reads the list to mark spots as being
 * extinguished, and an exit takes that mark off.
 */
#include "game/weapons/fire_detector.h"

#include "engine/physics/rigidbody.h"
#include "game/vocabulary/enums.h"
#include "game/weapons/fire.h"

#include <algorithm>

namespace brakko {

void FireDetector::Remove(FireDetector* detector) {
    if (detector != nullptr) {
        engine::World::Current().Destroy(&detector->gameObject());
    }
}

engine::Rigidbody* FireDetector::Rigidbody() const {
    return rigidbody_.Get();
}

void FireDetector::Awake() {
    engine::Rigidbody* body = gameObject().AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    rigidbody_ = body;
    gameObject().SetLayer(static_cast<int>(Layer::FOV));
}

void FireDetector::OnTriggerEnter(engine::Collider& other) {
    if (auto* fire = other.gameObject().GetComponent<brakko::Fire>()) {
        Fire.emplace_back(fire);
    }
}

void FireDetector::OnTriggerExit(engine::Collider& other) {
    auto* fire = other.gameObject().GetComponent<brakko::Fire>();
    auto it = std::find_if(Fire.begin(), Fire.end(),
                           [fire](const engine::Ref<brakko::Fire>& f) { return f.Get() == fire; });
    // A collider without a Fire gives null, which would also match an entry whose spot is gone;
    // the null test leaves that entry alone.
    if (fire != nullptr && it != Fire.end()) {
        fire->SetIsBeingExtinguished(false);
        Fire.erase(it);
    }
}

}  // namespace brakko
