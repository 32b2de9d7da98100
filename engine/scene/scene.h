// Scene: a set of objects loaded together from one scene file, identified by its build index.
// A scene owns its objects; unloading it destroys them. A scene is "live" once loaded: only
// objects of live scenes receive hooks. Templates live in a scene that is never live.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, std::string path, int buildIndex, bool live);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    bool isLive() const { return live_; }
    size_t objectCount() const { return objects_.size(); }
    GameObject& object(size_t index) const { return *objects_[index]; }
    // Root objects in creation order.
    void GetRootObjects(std::vector<GameObject*>& out) const;

private:
    friend class World;
    std::string name_;
    std::string path_;
    int buildIndex_;
    bool live_;
    bool loaded_ = false;
    bool unloading_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
