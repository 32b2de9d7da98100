/*
 * Turns content paths into cached data assets, templates and built scenes. An asset or template
 * path is normalised into a key, looked up among the loaded files and the failed ones, and only
 * then read from disk, parsed and built through the type registry. Field readers come back into
 * FindOrLoadAsset and FindOrLoadTemplate for the references they meet, so loads nest; loading_
 * holds the keys in progress and stops a cycle. Failures travel up as error text and are logged by
 * the outer calls LoadAsset, LoadTemplate and BuildScene.
 */
#include "engine/content/asset_database.h"

#include "engine/core/file_read.h"

#include "engine/content/content_path.h"
#include "engine/content/object_file.h"
#include "engine/content/type_registry.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace engine {

using nlohmann::json;

namespace {
AssetDatabase* g_current = nullptr;
}  // namespace

AssetDatabase* AssetDatabase::Current() {
    return g_current;
}

GameObject* Instantiate(const Template& source, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent) {
    AssetDatabase* db = AssetDatabase::Current();
    if (db == nullptr) {
        EngineLogError("Instantiate: no content database exists; nothing was made");
        return nullptr;
    }
    return db->Instantiate(source, position, rotation, parent);
}

// previous_ takes the old current database before the body replaces it, so nested databases can be
// undone in reverse order. The subscription captures this, which is why the destructor must end
// it.
AssetDatabase::AssetDatabase(std::filesystem::path contentRoot, const TypeRegistry& registry,
                             World& world)
    : root_(std::move(contentRoot)), registry_(registry), world_(world), previous_(g_current) {
    g_current = this;
    unloadToken_ = world_.sceneUnloaded.Subscribe([this](Scene& scene) { ReleaseScene(scene); });
}

AssetDatabase::~AssetDatabase() {
    // Only the current database hands back the role; one destroyed while a newer one is current
    // leaves g_current alone.
    if (g_current == this) {
        g_current = previous_;
    }
    world_.sceneUnloaded.Unsubscribe(unloadToken_);
    for (auto& [path, t] : templates_) {
        world_.DestroyImmediate(t->root());
    }
}

bool AssetDatabase::ReadJson(std::string_view path, json& out, std::string& error) const {
    std::string normalised;
    if (!NormaliseContentPath(path, normalised, error)) {
        error = "content path '" + std::string(path) + "': " + error + "; refused";
        return false;
    }
    const std::filesystem::path file = root_ / normalised;
    std::string text;
    std::string readError;
    if (!ReadRegularFile(file.string(), kMaxContentFileBytes, text, readError)) {
        // The exists test runs only after a failed read, to choose between the reader's message
        // and a plainer one for a missing file.
        error = "content '" + normalised + "': " +
                (std::filesystem::exists(file) ? readError
                                               : "no such file in '" + root_.string() + "'");
        return false;
    }
    try {
        out = json::parse(text);
    } catch (const json::exception& e) {
        error = "content '" + normalised + "': not valid JSON: " + e.what();
        return false;
    }
    return true;
}

// A file that failed once is reported in full once; later references name it only.
bool AssetDatabase::KnownFailure(const std::string& key, std::string& error) const {
    // Assets, templates and scenes share this set, so a key that failed as one kind is refused as
    // another too, unless it is already loaded as that kind.
    if (!failed_.contains(key)) {
        return false;
    }
    error = "content '" + key + "' did not load (its problem is reported once, above)";
    return true;
}

Asset* AssetDatabase::FindOrLoadAsset(std::string_view path, std::string& error) {
    std::string key;
    if (!NormaliseContentPath(path, key, error)) {
        error = "content path '" + std::string(path) + "': " + error + "; refused";
        return nullptr;
    }
    if (const auto it = assets_.find(key); it != assets_.end()) {
        return it->second.get();
    }
    if (KnownFailure(key, error)) {
        return nullptr;
    }
    Asset* asset = LoadAssetFile(key, error);
    // If the key is still in loading_, this call was the inner end of a cycle and the outer load
    // of the same file is unfinished. With a.json naming b.json and b.json naming a.json, the
    // inner request for a.json is not recorded; b.json and then a.json are recorded as their own
    // loads fail.
    if (asset == nullptr && !loading_.contains(key)) {
        failed_.insert(key);
    }
    return asset;
}

Asset* AssetDatabase::LoadAssetFile(const std::string& key, std::string& error) {
    if (loading_.contains(key)) {
        error = "content '" + key + "': refers back to itself through its references";
        return nullptr;
    }
    json doc;
    if (!ReadJson(key, doc, error)) {
        return nullptr;
    }
    const auto fail = [&](const std::string& message) -> Asset* {
        error = "content '" + key + "': " + message;
        return nullptr;
    };
    if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string()) {
        return fail("a data asset is an object with a string \"type\"");
    }
    for (const auto& [k, value] : doc.items()) {
        if (k != "type" && k != "fields") {
            return fail("unknown top-level key '" + k + "'");
        }
    }
    if (doc.contains("fields") && !doc["fields"].is_object()) {
        return fail("\"fields\" must be an object");
    }
    const std::string type = doc["type"].get<std::string>();
    const TypeInfo* info = registry_.FindByName(type);
    if (info == nullptr || info->kind != TypeKind::Asset) {
        return fail("unknown data asset type '" + type + "'");
    }
    std::unique_ptr<Asset> asset = info->createAsset();
    asset->path_ = key;
    ReadContext ctx{registry_};
    ctx.assets = this;
    // From here field readers may load other files, and a reference back to this key must be
    // caught. The key has to come out again before a failure returns, or FindOrLoadAsset would
    // take that failure for a cycle and not record it.
    loading_.insert(key);
    bool ok = true;
    // Fields absent from the file keep the values createAsset gave them.
    if (doc.contains("fields")) {
        for (const auto& [name, value] : doc["fields"].items()) {
            ctx.path = name;
            const FieldInfo* field = info->FindField(name);
            if (field == nullptr) {
                ok = ctx.Fail(type + " has no such field");
                break;
            }
            if (!field->read(asset.get(), value, ctx)) {
                ok = false;
                break;
            }
        }
    }
    loading_.erase(key);
    if (!ok) {
        return fail(ctx.error);
    }
    Asset* raw = asset.get();
    // Cached only once every field has been read, so no other file can receive a half-filled
    // asset. The map owns it through a unique_ptr, so raw stays valid when the map grows.
    assets_[key] = std::move(asset);
    return raw;
}

Template* AssetDatabase::FindOrLoadTemplate(std::string_view path, std::string& error) {
    std::string key;
    if (!NormaliseContentPath(path, key, error)) {
        error = "content path '" + std::string(path) + "': " + error + "; refused";
        return nullptr;
    }
    if (const auto it = templates_.find(key); it != templates_.end()) {
        return it->second.get();
    }
    if (KnownFailure(key, error)) {
        return nullptr;
    }
    Template* t = LoadTemplateFile(key, error);
    if (t == nullptr && !loading_.contains(key)) {
        failed_.insert(key);
    }
    return t;
}

Template* AssetDatabase::LoadTemplateFile(const std::string& key, std::string& error) {
    if (loading_.contains(key)) {
        error = "content '" + key + "': refers back to itself through its references";
        return nullptr;
    }
    json doc;
    if (!ReadJson(key, doc, error)) {
        return nullptr;
    }
    std::vector<GameObject*> roots;
    loading_.insert(key);
    const bool built =
        BuildObjectFile(doc, key, false, world_.templateScene(), world_, *this, roots, error);
    loading_.erase(key);
    if (!built) {
        return nullptr;
    }
    if (roots.size() != 1) {
        error = "content '" + key + "': a template has exactly one root object, this file has " +
                std::to_string(roots.size());
        // The objects already stand in the template scene, so a file with two roots has both
        // destroyed before the load fails.
        for (GameObject* root : roots) {
            world_.DestroyImmediate(root);
        }
        return nullptr;
    }
    auto t = std::make_unique<Template>();
    t->path_ = key;
    t->root_ = roots.front();
    Template* raw = t.get();
    templates_[key] = std::move(t);
    return raw;
}

Asset* AssetDatabase::LoadAsset(std::string_view path) {
    std::string error;
    Asset* asset = FindOrLoadAsset(path, error);
    if (asset == nullptr) {
        EngineLogError(error);
    }
    return asset;
}

Template* AssetDatabase::LoadTemplate(std::string_view path) {
    std::string error;
    Template* t = FindOrLoadTemplate(path, error);
    if (t == nullptr) {
        EngineLogError(error);
    }
    return t;
}

// typeid on the reference gives the asset's dynamic type, since Asset has a virtual destructor.
void AssetDatabase::ReportWrongType(const Asset& asset, const std::type_info& wanted) const {
    EngineLogError("content '" + asset.path() + "': is a " +
                   RegisteredTypeName(registry_, typeid(asset)) + ", not the " +
                   RegisteredTypeName(registry_, wanted) + " asked for");
}

bool AssetDatabase::BuildScene(Scene& scene) {
    std::string error;
    json doc;
    std::vector<GameObject*> roots;
    if (KnownFailure(scene.path(), error)) {
        EngineLogError(error);
        return false;
    }
    if (!ReadJson(scene.path(), doc, error) ||
        !BuildObjectFile(doc, scene.path(), true, scene, world_, *this, roots, error)) {
        EngineLogError(error);
        failed_.insert(scene.path());
        return false;
    }
    // Settings are moved out only after BuildObjectFile has finished with doc. They are keyed by
    // the scene's address, so the entry must go when the scene does; a later scene at the same
    // address could otherwise find it.
    if (doc.contains("settings")) {
        sceneSettings_[&scene] = std::make_unique<json>(std::move(doc["settings"]));
    }
    return true;
}

const json* AssetDatabase::SceneSettings(const Scene& scene) const {
    const auto it = sceneSettings_.find(&scene);
    return it == sceneSettings_.end() ? nullptr : it->second.get();
}

void AssetDatabase::ReleaseScene(const Scene& scene) {
    sceneSettings_.erase(&scene);
}

}  // namespace engine
