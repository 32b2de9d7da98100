// Field codecs: how one C++ field type is read from JSON and copied when an object tree is
// cloned. FieldCodec<V> exists for int32_t, float, bool, std::string, registered enums,
// glm::vec2/vec3/vec4 (vec4 also reads colours "#RRGGBB[AA]"), glm::quat (Euler degrees),
// std::vector of any of these, Ref<GameObject>, Ref<T> for components, T* for data assets,
// Template* and registered structs. Reads never throw: they return false after Fail().
#pragma once

#include "engine/content/asset.h"
#include "engine/scene/game_object.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class AssetDatabase;
class TypeRegistry;

// The state of one file's load, handed to every codec.
struct ReadContext {
    explicit ReadContext(const TypeRegistry& r) : registry(r) {}

    const TypeRegistry& registry;
    AssetDatabase* assets = nullptr;  // null: asset and template references are refused
    // Objects of the file by id; null: object and component references are refused.
    const std::unordered_map<std::string, GameObject*>* objects = nullptr;
    std::string path;   // the field being read, e.g. "weapons[2].rarity"
    std::string error;  // the first failure, with the field path in front

    bool Fail(std::string_view message);
};

// Maps objects of the cloned tree to their copies; references outside the tree stay.
struct CloneContext {
    const TypeRegistry& registry;
    std::unordered_map<const Object*, Object*> copies;

    template <class T>
    T* Remap(T* source) const {
        const auto it = copies.find(source);
        return it == copies.end() ? source : static_cast<T*>(it->second);
    }
};

// Non-template halves of the codecs (field_codec.cpp).
bool ReadInt32(const nlohmann::json& j, int32_t& out, ReadContext& ctx);
bool ReadFloat(const nlohmann::json& j, float& out, ReadContext& ctx);
bool ReadBool(const nlohmann::json& j, bool& out, ReadContext& ctx);
bool ReadString(const nlohmann::json& j, std::string& out, ReadContext& ctx);
bool ReadFloats(const nlohmann::json& j, float* out, int count, ReadContext& ctx);
bool ReadColour(const nlohmann::json& j, glm::vec4& out, ReadContext& ctx);
bool ReadEuler(const nlohmann::json& j, glm::quat& out, ReadContext& ctx);
bool ReadEnum(const nlohmann::json& j, std::type_index type, int64_t& out, ReadContext& ctx);
bool ReadObjectRef(const nlohmann::json& j, GameObject*& out, ReadContext& ctx);
// `out` is null for a JSON null; without "component" the first component of `wanted` is taken.
bool ReadComponentRef(const nlohmann::json& j, const std::type_info& wanted,
                      Component* (*cast)(GameObject&, Component*), Component*& out,
                      ReadContext& ctx);
bool ReadAssetRef(const nlohmann::json& j, Asset*& out, ReadContext& ctx);
bool ReadTemplateRef(const nlohmann::json& j, Template*& out, ReadContext& ctx);
bool ReadStruct(const nlohmann::json& j, std::type_index type, void* out, ReadContext& ctx);
void CopyStruct(const void* source, void* target, std::type_index type, CloneContext& ctx);
// The registered name of a type, for messages ("an unregistered type" otherwise).
std::string RegisteredTypeName(const TypeRegistry& registry, std::type_index type);

// Structs: any other class type, registered with TypeRegistry::Struct<T>().
template <class V, class Enable = void>
struct FieldCodec {
    static_assert(std::is_class_v<V> && std::is_default_constructible_v<V>,
                  "no content codec for this field type");
    static bool Read(const nlohmann::json& j, V& out, ReadContext& ctx) {
        return ReadStruct(j, typeid(V), &out, ctx);
    }
    static void Copy(const V& source, V& target, CloneContext& ctx) {
        CopyStruct(&source, &target, typeid(V), ctx);
    }
};

// Types copied by plain assignment.
template <class V>
struct PlainCopy {
    static void Copy(const V& source, V& target, CloneContext&) { target = source; }
};

template <>
struct FieldCodec<int32_t> : PlainCopy<int32_t> {
    static bool Read(const nlohmann::json& j, int32_t& out, ReadContext& ctx) {
        return ReadInt32(j, out, ctx);
    }
};
template <>
struct FieldCodec<float> : PlainCopy<float> {
    static bool Read(const nlohmann::json& j, float& out, ReadContext& ctx) {
        return ReadFloat(j, out, ctx);
    }
};
template <>
struct FieldCodec<bool> : PlainCopy<bool> {
    static bool Read(const nlohmann::json& j, bool& out, ReadContext& ctx) {
        return ReadBool(j, out, ctx);
    }
};
template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
    static bool Read(const nlohmann::json& j, std::string& out, ReadContext& ctx) {
        return ReadString(j, out, ctx);
    }
};
template <>
struct FieldCodec<glm::vec2> : PlainCopy<glm::vec2> {
    static bool Read(const nlohmann::json& j, glm::vec2& out, ReadContext& ctx) {
        return ReadFloats(j, &out.x, 2, ctx);
    }
};
template <>
struct FieldCodec<glm::vec3> : PlainCopy<glm::vec3> {
    static bool Read(const nlohmann::json& j, glm::vec3& out, ReadContext& ctx) {
        return ReadFloats(j, &out.x, 3, ctx);
    }
};
template <>
struct FieldCodec<glm::vec4> : PlainCopy<glm::vec4> {
    static bool Read(const nlohmann::json& j, glm::vec4& out, ReadContext& ctx) {
        return ReadColour(j, out, ctx);
    }
};
template <>
struct FieldCodec<glm::quat> : PlainCopy<glm::quat> {
    static bool Read(const nlohmann::json& j, glm::quat& out, ReadContext& ctx) {
        return ReadEuler(j, out, ctx);
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
    static bool Read(const nlohmann::json& j, E& out, ReadContext& ctx) {
        int64_t value = 0;
        if (!ReadEnum(j, typeid(E), value, ctx)) {
            return false;
        }
        out = static_cast<E>(value);
        return true;
    }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static bool Read(const nlohmann::json& j, std::vector<E>& out, ReadContext& ctx) {
        if (!j.is_array()) {
            return ctx.Fail("expected an array");
        }
        std::vector<E> values;
        values.reserve(j.size());
        const std::string base = ctx.path;
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.path = base + "[" + std::to_string(i) + "]";
            E value{};
            if (!FieldCodec<E>::Read(j[i], value, ctx)) {
                return false;
            }
            values.push_back(std::move(value));
        }
        ctx.path = base;
        out = std::move(values);
        return true;
    }
    static void Copy(const std::vector<E>& source, std::vector<E>& target, CloneContext& ctx) {
        target.clear();
        target.reserve(source.size());
        for (const E& s : source) {
            E value{};
            FieldCodec<E>::Copy(s, value, ctx);
            target.push_back(std::move(value));
        }
    }
};

template <>
struct FieldCodec<Ref<GameObject>> {
    static bool Read(const nlohmann::json& j, Ref<GameObject>& out, ReadContext& ctx) {
        GameObject* object = nullptr;
        if (!ReadObjectRef(j, object, ctx)) {
            return false;
        }
        out = object;
        return true;
    }
    static void Copy(const Ref<GameObject>& source, Ref<GameObject>& target, CloneContext& ctx) {
        target = ctx.Remap(source.Get());
    }
};

template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static Component* Cast(GameObject& object, Component* named) {
        if (named != nullptr) {
            return dynamic_cast<T*>(named);
        }
        return object.GetComponent<T>();
    }
    static bool Read(const nlohmann::json& j, Ref<T>& out, ReadContext& ctx) {
        Component* component = nullptr;
        if (!ReadComponentRef(j, typeid(T), &Cast, component, ctx)) {
            return false;
        }
        out = static_cast<T*>(component);
        return true;
    }
    static void Copy(const Ref<T>& source, Ref<T>& target, CloneContext& ctx) {
        target = ctx.Remap(source.Get());
    }
};

template <class T>
struct FieldCodec<T*> : PlainCopy<T*> {
    static_assert(std::is_base_of_v<Asset, T> || std::is_same_v<T, Template>,
                  "pointer fields must point to a data asset or a Template");
    static bool Read(const nlohmann::json& j, T*& out, ReadContext& ctx) {
        if constexpr (std::is_same_v<T, Template>) {
            return ReadTemplateRef(j, out, ctx);
        } else {
            Asset* asset = nullptr;
            if (!ReadAssetRef(j, asset, ctx)) {
                return false;
            }
            out = dynamic_cast<T*>(asset);
            if (asset != nullptr && out == nullptr) {
                return ctx.Fail("'" + asset->path() + "' is a " +
                                RegisteredTypeName(ctx.registry, typeid(*asset)) + ", not a " +
                                RegisteredTypeName(ctx.registry, typeid(T)));
            }
            return true;
        }
    }
};

}  // namespace engine
