/*
 * Turns a parsed JSON document into objects of a scene, in passes that build on each other: check
 * the top-level keys, create objects with their components, link parents, then read component
 * fields. The passes share a map from file ids to objects and a list of what was created. The
 * first failure ends the work with a message naming the place reached, and the created objects are
 * destroyed. Entries that name a template are cloned through the asset database. A "settings"
 * object is only checked for its shape, not read.
 */
#include "engine/content/object_file.h"

#include "engine/content/asset_database.h"
#include "engine/content/type_registry.h"
#include "engine/scene/world.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

// Handles one document and is used once. It holds references and a view of the file name, so all
// of these must outlive it.
struct Builder {
    const json& doc;
    std::string_view file;
    bool allowSettings;
    Scene& scene;
    World& world;
    AssetDatabase& assets;
    // For an entry made from a template only the root of the copy is listed; the objects below it
    // have no id here.
    std::unordered_map<std::string, GameObject*> byId;
    std::vector<Ref<GameObject>> created;
    std::string where;  // "object 'id': component 'Type': "
    std::string error;

    // Returns false so that a check can end with return Fail(...). With where set to "object
    // 'door': " a message reads "content 'a.json': object 'door': the id is used twice".
    bool Fail(const std::string& message) {
        error = "content '" + std::string(file) + "': " + where + message;
        return false;
    }
    bool FailRead(ReadContext& ctx) { return Fail(ctx.error); }

    // Gives a new context with empty path and error. It points to byId itself, so it sees the ids
    // known at the time of each read.
    ReadContext Context() {
        ReadContext ctx{assets.registry()};
        ctx.assets = &assets;
        ctx.objects = &byId;
        return ctx;
    }

    bool CheckTopLevel() {
        if (!doc.is_object()) {
            return Fail("expected a JSON object with \"objects\"");
        }
        for (const auto& [key, value] : doc.items()) {
            // When settings are not allowed, the key drops to the next branch and is reported as
            // unknown.
            if (key == "settings" && allowSettings) {
                if (!value.is_object()) {
                    return Fail("\"settings\" must be an object");
                }
            } else if (key != "objects") {
                return Fail("unknown top-level key '" + key + "'");
            }
        }
        // contains comes first because operator[] on a const json needs the key to exist.
        if (!doc.contains("objects") || !doc["objects"].is_array()) {
            return Fail("\"objects\" must be an array");
        }
        return true;
    }

    // Leaves every object without a parent and its components attached but with fields unread. The
    // "parent" key is accepted here and handled by LinkParents.
    bool CreateObjects() {
        static const char* const kKeys[] = {"id",    "name",       "active",   "layer",
                                            "tag",   "parent",     "position", "rotation",
                                            "scale", "components", "template"};
        const json& objects = doc["objects"];
        for (size_t i = 0; i < objects.size(); ++i) {
            const json& o = objects[i];
            where = "object #" + std::to_string(i) + ": ";
            if (!o.is_object() || !o.contains("id") || !o["id"].is_string() ||
                o["id"].get<std::string>().empty()) {
                return Fail("every object needs a non-empty string \"id\"");
            }
            const std::string id = o["id"].get<std::string>();
            where = "object '" + id + "': ";
            if (byId.contains(id)) {
                return Fail("the id is used twice");
            }
            for (const auto& [key, value] : o.items()) {
                if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) {
                    return Fail("unknown key '" + key + "'");
                }
            }
            // Defaults for keys the entry leaves out; the name falls back to the id. glm::quat
            // takes w first, so this rotation is the identity.
            std::string name = id;
            std::string tag = "Untagged";
            bool active = true;
            int32_t layer = 0;
            glm::vec3 position(0.0f), scale(1.0f);
            glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
            ReadContext ctx = Context();
            // A missing key counts as success and leaves the default in place. The chain below
            // stops at the first false, so ctx.error belongs to that key.
            const auto read = [&](const char* key, auto& value) {
                if (!o.contains(key)) {
                    return true;
                }
                ctx.path = key;
                return FieldCodec<std::decay_t<decltype(value)>>::Read(o[key], value, ctx);
            };
            if (!read("name", name) || !read("tag", tag) || !read("active", active) ||
                !read("layer", layer) || !read("position", position) ||
                !read("rotation", rotation) || !read("scale", scale)) {
                return FailRead(ctx);
            }
            // Tested before the template branch because CreateFromTemplate applies the layer
            // without a range check of its own. 31 passes, 32 fails.
            if (layer < 0 || layer > 31) {
                return Fail("field 'layer': " + std::to_string(layer) + " is outside 0..31");
            }
            // The values read above are not passed on: CreateFromTemplate looks at which keys are
            // present, so that the others keep the template's values.
            if (o.contains("template")) {
                if (!CreateFromTemplate(o, id)) {
                    return false;
                }
                continue;
            }
            GameObject* object = world.CreateObject(name, &scene);
            // Recorded before the components are added, so that a failure in AddComponents still
            // gets the object destroyed.
            created.push_back(object);
            byId[id] = object;
            object->SetTag(tag);
            object->SetLayer(layer);
            object->SetActive(active);
            object->transform().SetLocalPosition(position);
            object->transform().SetLocalRotation(rotation);
            object->transform().SetLocalScale(scale);
            if (o.contains("components") && !AddComponents(*object, o["components"])) {
                return false;
            }
        }
        return true;
    }

    // A copy of a template's tree; what the entry names (name, active, layer, tag, position,
    // rotation, scale) replaces the template's own values, the rest is the template's.
    bool CreateFromTemplate(const json& o, const std::string& id) {
        // ReadFields pairs component entries with components by index, which would not hold for a
        // copy that already carries the template's components.
        if (o.contains("components")) {
            return Fail("an object made from a template takes no \"components\"");
        }
        if (!o["template"].is_string()) {
            return Fail("field 'template': expected the path of a template file");
        }
        std::string loadError;
        Template* source = assets.FindOrLoadTemplate(o["template"].get<std::string>(), loadError);
        if (source == nullptr) {
            return Fail("field 'template': " + loadError);
        }
        GameObject* object = assets.InstantiateInto(*source, scene);
        if (object == nullptr) {
            return Fail("field 'template': the template has no objects left");
        }
        created.push_back(object);
        byId[id] = object;
        ReadContext ctx = Context();
        // value supplies the codec type and a place to read into. set runs only after a successful
        // read, so an absent key changes nothing on the copy.
        const auto apply = [&](const char* key, auto value, auto set) {
            if (!o.contains(key)) {
                return true;
            }
            ctx.path = key;
            if (!FieldCodec<decltype(value)>::Read(o[key], value, ctx)) {
                return false;
            }
            set(value);
            return true;
        };
        Transform& t = object->transform();
        const bool ok =
            apply("name", std::string(), [&](const std::string& v) { object->SetName(v); }) &&
            apply("tag", std::string(), [&](const std::string& v) { object->SetTag(v); }) &&
            apply("active", true, [&](bool v) { object->SetActive(v); }) &&
            apply("layer", int32_t(0), [&](int32_t v) { object->SetLayer(v); }) &&
            apply("position", glm::vec3(0.0f), [&](glm::vec3 v) { t.SetLocalPosition(v); }) &&
            apply("rotation", glm::quat(1, 0, 0, 0), [&](glm::quat v) { t.SetLocalRotation(v); }) &&
            apply("scale", glm::vec3(1.0f), [&](glm::vec3 v) { t.SetLocalScale(v); });
        return ok || FailRead(ctx);
    }

    // Attaches one component per entry in file order, which ReadFields relies on. where names the
    // component by index until its type is known, then by type, and is restored at the end.
    bool AddComponents(GameObject& object, const json& components) {
        const std::string objectWhere = where;
        if (!components.is_array()) {
            return Fail("\"components\" must be an array");
        }
        for (size_t i = 0; i < components.size(); ++i) {
            const json& c = components[i];
            where = objectWhere + "component #" + std::to_string(i) + ": ";
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                return Fail("every component needs a string \"type\"");
            }
            const std::string type = c["type"].get<std::string>();
            where = objectWhere + "component '" + type + "': ";
            for (const auto& [key, value] : c.items()) {
                if (key != "type" && key != "fields" && key != "enabled") {
                    return Fail("unknown key '" + key + "'");
                }
            }
            if (c.contains("fields") && !c["fields"].is_object()) {
                return Fail("\"fields\" must be an object");
            }
            bool enabled = true;
            if (c.contains("enabled")) {
                ReadContext ctx = Context();
                ctx.path = "enabled";
                if (!ReadBool(c["enabled"], enabled, ctx)) {
                    return FailRead(ctx);
                }
            }
            const TypeInfo* info = assets.registry().FindByName(type);
            // The registry also holds types that are not components, so finding the name is not
            // enough.
            if (info == nullptr || info->kind != TypeKind::Component) {
                return Fail("unknown component type");
            }
            Component* component = object.Attach(info->createComponent());
            component->SetEnabled(enabled);
        }
        where = objectWhere;
        return true;
    }

    // Runs once all objects exist, so a parent may stand later in the file than its child. A root
    // leaves the key out; null is refused because it is not a string.
    bool LinkParents() {
        for (const json& o : doc["objects"]) {
            if (!o.contains("parent")) {
                continue;
            }
            const std::string id = o["id"].get<std::string>();
            where = "object '" + id + "': ";
            const json& parent = o["parent"];
            if (!parent.is_string()) {
                return Fail("field 'parent': expected the id of an object");
            }
            const auto it = byId.find(parent.get<std::string>());
            if (it == byId.end()) {
                return Fail("field 'parent': no object with id '" + parent.get<std::string>() +
                            "' in this file");
            }
            // SetParent returns false for a link that would close a loop. If a and b name each
            // other, the first link succeeds and the second is refused.
            if (it->second == byId[id] ||
                !byId[id]->transform().SetParent(&it->second->transform(), false)) {
                return Fail("field 'parent': '" + parent.get<std::string>() +
                            "' is this object or one of its children");
            }
        }
        return true;
    }

    // After every object and component exists, so references may point anywhere in the file.
    bool ReadFields() {
        for (const json& o : doc["objects"]) {
            if (!o.contains("components")) {
                continue;
            }
            const std::string id = o["id"].get<std::string>();
            GameObject& object = *byId[id];
            const json& components = o["components"];
            for (size_t i = 0; i < components.size(); ++i) {
                const json& c = components[i];
                const std::string type = c["type"].get<std::string>();
                where = "object '" + id + "': component '" + type + "': ";
                if (!c.contains("fields")) {
                    continue;
                }
                // Dereferenced without a test because AddComponents has already refused unknown
                // types.
                const TypeInfo& info = *assets.registry().FindByName(type);
                // Index i fits because AddComponents attached the entries in this order to a newly
                // created object.
                Component* component = object.components()[i].get();
                ReadContext ctx = Context();
                const json& fields = c["fields"];
                // The loop over registered fields would pass over an unknown key in silence, so
                // all names are checked before any field is read.
                for (const auto& [key, value] : fields.items()) {
                    if (info.FindField(key) == nullptr) {
                        return Fail("field '" + key + "': " + type + " has no such field");
                    }
                }
                // Registration order, not file order: a field may set defaults that later
                // fields refine (a particle preset before its overrides).
                for (const FieldInfo& field : info.fields) {
                    const auto it = fields.find(field.name);
                    if (it == fields.end()) {
                        continue;
                    }
                    ctx.path = field.name;
                    if (!field.read(component, *it, ctx)) {
                        return FailRead(ctx);
                    }
                }
            }
        }
        return true;
    }

    // Destroys only objects without a parent and leaves children to go with theirs. An object may
    // be gone before its turn, hence the Refs and the null test.
    void DestroyCreated() {
        for (const Ref<GameObject>& ref : created) {
            GameObject* o = ref.Get();
            if (o != nullptr && o->transform().parent() == nullptr) {
                world.DestroyImmediate(o);
            }
        }
    }
};

}  // namespace

// Runs the passes in order and stops at the first that fails. roots is appended to, not cleared,
// and stays untouched on failure; error is written only on failure.
bool BuildObjectFile(const json& doc, std::string_view file, bool allowSettings, Scene& scene,
                     World& world, AssetDatabase& assets, std::vector<GameObject*>& roots,
                     std::string& error) {
    Builder b{doc, file, allowSettings, scene, world, assets, {}, {}, {}, {}};
    if (!b.CheckTopLevel() || !b.CreateObjects() || !b.LinkParents() || !b.ReadFields()) {
        b.DestroyCreated();
        error = b.error;
        return false;
    }
    // Roots can only be told apart after LinkParents. created is in file order, so roots is too.
    for (const Ref<GameObject>& ref : b.created) {
        if (ref->transform().parent() == nullptr) {
            roots.push_back(ref.Get());
        }
    }
    return true;
}

}  // namespace engine
