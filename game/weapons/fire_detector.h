// FireDetector: the fire extinguisher's trigger volumes (index 0 a box, index 1 a sphere) on an
// object of their own named "FireDetector" under the bearer's view object, listing the fire
// spots they touch (one entry per touching volume). A spot leaving a volume stops being sprayed.
// A kinematic body makes the volumes report contacts; the object stands on the FOV layer.
#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

#include <vector>

namespace engine {
class Rigidbody;
}

namespace brakko {

class Fire;

class FireDetector : public engine::Component {
public:
    // A new detector object under `parent` at its origin, with one volume of kind T.
    template <class T>
    static FireDetector* Create(engine::Transform& parent) {
        engine::GameObject* o =
            engine::World::Current().CreateObject("FireDetector", parent.gameObject().scene());
        o->transform().SetParent(&parent, false);
        auto* detector = o->AddComponent<FireDetector>();
        detector->Init<T>();
        return detector;
    }
    // Destroys the detector's object when it still exists.
    static void Remove(FireDetector* detector);

    // Drops every volume, then adds one of kind T.
    template <class T>
    T* Init() {
        for (engine::Collider* c : Colliders) {
            engine::World::Current().Destroy(c);
        }
        Colliders.clear();
        Fire.clear();
        return AddCollider<T>();
    }
    template <class T>
    T* AddCollider() {
        T* c = gameObject().AddComponent<T>();
        c->SetIsTrigger(true);
        Colliders.push_back(c);
        return c;
    }

    engine::Rigidbody* Rigidbody() const;

    std::vector<engine::Collider*> Colliders;
    // Entries read as null once their spot is gone.
    std::vector<engine::Ref<brakko::Fire>> Fire;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Ref<engine::Rigidbody> rigidbody_;
};

}  // namespace brakko
