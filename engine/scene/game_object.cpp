/*
 * Keeps an object's active state, components and scene in step with the World. Activity is worked
 * out by walking up the parents, not cached, so a change compares the answer before and after and
 * calls the World only when it differs.
 */
#include "engine/scene/game_object.h"

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

#include <string>

namespace engine {

GameObject::GameObject(std::string_view name) {
    SetName(name);
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
        if (!t->gameObject().activeSelf_) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    // Must be read before the flag changes. Under an inactive parent both answers are false, so no
    // hooks run.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    PropagateActivation(wasActive);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        EngineLogError("GameObject '" + name() + "': layer " + std::to_string(layer) +
                       " is outside 0..31, kept " + std::to_string(layer_));
        return;
    }
    layer_ = layer;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The back pointer and the list entry come before activation, so hooks can already reach the
    // object and find the component on it.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    if (World::HasCurrent() && World::IsLive(*this) && activeInHierarchy()) {
        World::Current().ActivateComponent(*raw);
    }
    return raw;
}

void GameObject::OnParentChanged() {
    // The parent's active flag may differ from the old one.
    const Transform* parent = transform_.parent();
    // Becoming a root, with no parent, leaves the scene as it was.
    if (parent != nullptr && parent->gameObject().scene_ != scene_) {
        // Children always live in their root's scene.
        Scene* target = parent->gameObject().scene_;
        if (World::HasCurrent()) {
            World::Current().MoveGameObjectToScene(this, target);
        }
    }
}

void GameObject::PropagateActivation(bool wasActive) {
    const bool nowActive = activeInHierarchy();
    if (wasActive == nowActive || !World::HasCurrent() || !World::IsLive(*this)) {
        return;
    }
    World& world = World::Current();
    if (nowActive) {
        world.ActivateTree(*this);
    } else {
        world.DeactivateTree(*this);
    }
}

}  // namespace engine
