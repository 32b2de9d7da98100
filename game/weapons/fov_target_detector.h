// FovTargetDetector: trigger volumes on an object of their own, under a weapon bearer's view
// object, that list the breakable objects they touch (one entry per touching volume, so an
// object may be listed twice). A kinematic body makes the volumes report contacts; the object
// stands on the FOV layer. Hidden with the view object, it reports nothing.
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

class BreakableObject;

class FovTargetDetector : public engine::Component {
public:
    // A new detector object under `parent` at its origin, with one volume of kind T.
    template <class T>
    static FovTargetDetector* Create(engine::Transform& parent) {
        engine::GameObject* o =
            engine::World::Current().CreateObject("FovTargetDetector", parent.gameObject().scene());
        o->transform().SetParent(&parent, false);
        auto* detector = o->AddComponent<FovTargetDetector>();
        detector->Init<T>();
        return detector;
    }
    // Destroys the detector's object when it still exists.
    static void Remove(FovTargetDetector* detector);

    // Drops every volume, then adds one of kind T.
    template <class T>
    T* Init() {
        for (engine::Collider* c : Colliders) {
            engine::World::Current().Destroy(c);
        }
        Colliders.clear();
        BreakableObjects.clear();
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
    std::vector<BreakableObject*> BreakableObjects;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Ref<engine::Rigidbody> rigidbody_;
};

}  // namespace brakko
