// Cloning object trees (AssetDatabase::Instantiate): the copy is built in the template scene,
// where no hook runs, then moved to its target scene in one step.
#include "engine/content/asset_database.h"
#include "engine/content/type_registry.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {
namespace {

// The demangled text is copied into name before free releases the malloc'ed buffer. If demangling
// fails, the raw type.name() is used instead.
std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);
    return name;
}

// One copied component still waiting for its fields: CloneObject appends these while it builds the
// tree, and CloneTree works through them afterwards.
struct ComponentCopy {
    const Component* source;
    Component* copy;
    const TypeInfo* info;
};

// Copies one object, then its children by recursion, parent before child. Each copied object and
// component is entered in ctx.copies under its source, which is where Remap looks references up.
// Component fields are not copied yet, only the enabled flag. parentCopy is null for the top of
// the tree.
GameObject* CloneObject(const GameObject& source, Transform* parentCopy, World& world,
                        const TypeRegistry& registry, CloneContext& ctx,
                        std::vector<ComponentCopy>& components) {
    GameObject* copy = world.CreateObject(source.name(), &world.templateScene());
    ctx.copies[&source] = copy;
    copy->SetTag(source.tag());
    copy->SetLayer(source.layer());
    copy->SetActive(source.activeSelf());
    const Transform& t = source.transform();
    copy->transform().SetLocalPosition(t.localPosition());
    copy->transform().SetLocalRotation(t.localRotation());
    copy->transform().SetLocalScale(t.localScale());
    copy->transform().SetParent(parentCopy, false);
    for (const auto& c : source.components()) {
        const Component& component = *c;
        // typeid on a reference gives the dynamic type, so a derived component finds its own
        // registration and not that of Component.
        const TypeInfo* info = registry.FindByType(typeid(component));
        if (info == nullptr || info->kind != TypeKind::Component) {
            EngineLogError("Instantiate '" + source.name() + "': component type '" +
                           ReadableTypeName(typeid(component)) +
                           "' is not registered, so it cannot be copied; the copy has none");
            // A skipped component gets no entry in ctx.copies, so Remap returns references to it
            // unchanged.
            continue;
        }
        Component* cc = copy->Attach(info->createComponent());
        cc->SetEnabled(c->enabled());
        ctx.copies[c.get()] = cc;
        components.push_back(ComponentCopy{c.get(), cc, info});
    }
    for (int i = 0; i < t.childCount(); ++i) {
        CloneObject(t.GetChild(i)->gameObject(), &copy->transform(), world, registry, ctx,
                    components);
    }
    return copy;
}

// The copy of `original` in the template scene, fields set.
GameObject* CloneTree(GameObject& original, World& world, const TypeRegistry& registry) {
    CloneContext ctx{registry, {}};
    std::vector<ComponentCopy> components;
    GameObject* copy = CloneObject(original, nullptr, world, registry, ctx, components);
    // Fields after every copy exists, so references inside the tree find their copies.
    for (const ComponentCopy& c : components) {
        for (const FieldInfo& field : c.info->fields) {
            field.copy(c.source, c.copy, ctx);
        }
    }
    return copy;
}

}  // namespace

// Shared by the Instantiate overloads. position and rotation come as a pair: only position is
// tested, and rotation is dereferenced along with it. With both null the copy keeps the original's
// local position and rotation, whatever parent it gets.
GameObject* AssetDatabase::InstantiateAt(GameObject& original, const glm::vec3* position,
                                         const glm::quat* rotation, Transform* parent) {
    GameObject* copy = CloneTree(original, world_, registry_);
    Transform& t = copy->transform();
    if (position != nullptr) {
        // The given pose is in world space but the copy stores local values, so it is converted to
        // the parent's frame. If the parent is turned 90 degrees about Y and 90 about Y is wanted,
        // inverse(parent) * rotation leaves the identity.
        if (parent != nullptr) {
            t.SetLocalPosition(parent->InverseTransformPoint(*position));
            t.SetLocalRotation(glm::inverse(parent->rotation()) * *rotation);
        } else {
            t.SetLocalPosition(*position);
            t.SetLocalRotation(*rotation);
        }
    }
    if (parent != nullptr) {
        // Parenting moves the copy into the parent's scene, which runs its hooks.
        t.SetParent(parent, false);
    } else {
        // Without an active scene a new one takes the copy, so it does not stay behind in the
        // template scene.
        Scene* target = world_.GetActiveScene();
        world_.MoveGameObjectToScene(copy,
                                     target != nullptr ? target : world_.CreateScene("Untitled"));
    }
    return copy;
}

GameObject* AssetDatabase::Instantiate(GameObject& original, const glm::vec3& position,
                                       const glm::quat& rotation, Transform* parent) {
    return InstantiateAt(original, &position, &rotation, parent);
}

GameObject* AssetDatabase::Instantiate(GameObject& original, Transform* parent) {
    return InstantiateAt(original, nullptr, nullptr, parent);
}

// Logs nothing for a template without a root, unlike the Instantiate overloads; the null return
// lets CreateFromTemplate report it as a load error. The copy keeps the template root's local
// transform.
GameObject* AssetDatabase::InstantiateInto(const Template& source, Scene& scene) {
    GameObject* root = source.root();
    if (root == nullptr) {
        return nullptr;
    }
    GameObject* copy = CloneTree(*root, world_, registry_);
    world_.MoveGameObjectToScene(copy, &scene);
    return copy;
}

GameObject* AssetDatabase::Instantiate(const Template& source, const glm::vec3& position,
                                       const glm::quat& rotation, Transform* parent) {
    GameObject* root = source.root();
    if (root == nullptr) {
        EngineLogError("Instantiate '" + source.path() + "': the template has no objects left");
        return nullptr;
    }
    return InstantiateAt(*root, &position, &rotation, parent);
}

GameObject* AssetDatabase::Instantiate(const Template& source, Transform* parent) {
    GameObject* root = source.root();
    if (root == nullptr) {
        EngineLogError("Instantiate '" + source.path() + "': the template has no objects left");
        return nullptr;
    }
    return InstantiateAt(*root, nullptr, nullptr, parent);
}

}  // namespace engine
