// Asset: the base of every data asset (a plain class whose fields are set from a JSON file) and
// Template: a loaded template (prefab), an object tree kept in the World's template scene.
// Both are owned by the AssetDatabase that loaded them and live as long as it does; pointers to
// them may be kept for the whole run.
#pragma once

#include "engine/scene/object.h"

#include <string>

namespace engine {

class GameObject;

class Asset {
public:
    Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;
    virtual ~Asset() = default;

    // Normalised path relative to the content root, e.g. "data/roles/gunner.json".
    const std::string& path() const { return path_; }

private:
    friend class AssetDatabase;
    std::string path_;
};

class Template {
public:
    const std::string& path() const { return path_; }
    // The root of the tree; null once the template scene is gone (its World was destroyed).
    GameObject* root() const { return root_.Get(); }

private:
    friend class AssetDatabase;
    std::string path_;
    Ref<GameObject> root_;
};

}  // namespace engine
