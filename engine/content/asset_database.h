// AssetDatabase: loads content files under one content root: data assets ({"type", "fields"}),
// templates and scenes ({"objects": [...]}), each through the TypeRegistry. Assets and
// templates are cached by normalised path and owned by the database for the run; templates
// live in the World's template scene and never receive hooks. Every failure is logged once,
// naming the file, the object and the field, and the load returns null/false: nothing throws.
// Paths are relative to the content root and may not leave it (see content_path.h).
#pragma once

#include "engine/content/asset.h"
#include "engine/core/event.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class GameObject;
class Scene;
class Transform;
class TypeRegistry;
class World;

class AssetDatabase {
public:
    // `registry` and `world` must outlive the database.
    AssetDatabase(std::filesystem::path contentRoot, const TypeRegistry& registry, World& world);
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    // The database constructed last (game code instances templates through it), or null.
    static AssetDatabase* Current();

    const std::filesystem::path& contentRoot() const { return root_; }
    const TypeRegistry& registry() const { return registry_; }
    World& world() const { return world_; }

    // A data asset of type T (or a subclass); null after logging when it cannot be loaded.
    template <class T>
    T* Load(std::string_view path) {
        Asset* asset = LoadAsset(path);
        T* typed = dynamic_cast<T*>(asset);
        if (asset != nullptr && typed == nullptr) {
            ReportWrongType(*asset, typeid(T));
        }
        return typed;
    }
    Asset* LoadAsset(std::string_view path);
    // The template's tree, built in the template scene; a template file has one root object.
    Template* LoadTemplate(std::string_view path);

    // Clones the tree: every registered field is copied, references inside the tree point to
    // the copies, references outside stay. The copy goes under `parent` (its scene) or into
    // the active scene, so its hooks run there. Position and rotation are world values; the
    // forms without them keep the original's local pose. Null when the template is empty.
    GameObject* Instantiate(const Template& source, const glm::vec3& position,
                            const glm::quat& rotation, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& source, Transform* parent = nullptr);
    GameObject* Instantiate(GameObject& original, const glm::vec3& position,
                            const glm::quat& rotation, Transform* parent = nullptr);
    GameObject* Instantiate(GameObject& original, Transform* parent = nullptr);
    // The same clone, put at the root of `scene` without running a hook (for scene building).
    GameObject* InstantiateInto(const Template& source, Scene& scene);

    // Builds a scene's objects from the file at scene.path(); the scene must not be live yet.
    // Keeps its "settings" until the scene is unloaded (or ReleaseScene is called).
    bool BuildScene(Scene& scene);
    // The raw "settings" object of a built scene, or null when its file had none.
    const nlohmann::json* SceneSettings(const Scene& scene) const;
    void ReleaseScene(const Scene& scene);

    // Reads and parses a JSON file under the root. False with `error` naming the file.
    bool ReadJson(std::string_view path, nlohmann::json& out, std::string& error) const;

    // For field codecs: the cached or newly loaded asset/template, or null with `error` set
    // (not logged; the caller folds it into its own message). A file that failed before is not
    // read again: its later errors only name it, so each problem is reported in full once.
    Asset* FindOrLoadAsset(std::string_view path, std::string& error);
    Template* FindOrLoadTemplate(std::string_view path, std::string& error);

private:
    bool KnownFailure(const std::string& key, std::string& error) const;
    Asset* LoadAssetFile(const std::string& key, std::string& error);
    Template* LoadTemplateFile(const std::string& key, std::string& error);
    GameObject* InstantiateAt(GameObject& original, const glm::vec3* position,
                              const glm::quat* rotation, Transform* parent);
    void ReportWrongType(const Asset& asset, const std::type_info& wanted) const;

    std::filesystem::path root_;
    const TypeRegistry& registry_;
    World& world_;
    std::unordered_map<std::string, std::unique_ptr<Asset>> assets_;
    std::unordered_map<std::string, std::unique_ptr<Template>> templates_;
    std::unordered_set<std::string> loading_;  // files being loaded, to refuse cycles
    std::unordered_set<std::string> failed_;   // files that did not load
    std::unordered_map<const Scene*, std::unique_ptr<nlohmann::json>> sceneSettings_;
    EventToken unloadToken_;
    AssetDatabase* previous_ = nullptr;
};

// Instances a template through the current database; null (logged) when there is none.
GameObject* Instantiate(const Template& source, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent = nullptr);

}  // namespace engine
