/*
 * Sets up a scene's identity and finds its root objects by scanning the whole object list.
 */
#include "engine/scene/scene.h"

#include "engine/scene/game_object.h"

namespace engine {

Scene::Scene(std::string name, std::string path, int buildIndex, bool live)
    : name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex), live_(live) {}

// Defined here because unique_ptr needs the complete GameObject type to delete it.
Scene::~Scene() = default;

// Appends to out without clearing it.
void Scene::GetRootObjects(std::vector<GameObject*>& out) const {
    for (const auto& o : objects_) {
        if (o->transform().parent() == nullptr) {
            out.push_back(o.get());
        }
    }
}

}  // namespace engine
