// TypeRegistry: the names and fields of every type content files may create. Components, data
// assets, plain structs (records inside lists) and enums register once, at start-up, from
// explicit functions (RegisterXTypes(TypeRegistry&)); nothing registers itself statically.
// Registering a name or a C++ type twice is a programming error (assert).
//   r.Component<BoxCollider>("BoxCollider").Field("center", &BoxCollider::center);
//   r.Asset<RoleData>("RoleData").Property("range", &RoleData::range, &RoleData::SetRange);
//   r.Enum<Role>({{"Imposter", 0}, {"Gunner", 1}});
// A numeric field may name its valid range once, here; every load (the game's and the content
// validator's) refuses a number outside it, naming the field:
//   r.Asset<ConeFOVData>("ConeFOVData").Field("rayCount", &ConeFOVData::rayCount, {2, 512});
#pragma once

#include "engine/content/field_codec.h"
#include "engine/scene/component.h"

#include <cassert>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

enum class TypeKind { Component, Asset, Struct };

// The closed range of a numeric field (every number of a vector or list field).
struct NumberRange {
    double min;
    double max;
};

// Ranges many fields share.
inline constexpr NumberRange kUnitRange{0.0, 1.0};          // fractions, alphas, pivots
inline constexpr NumberRange kColourRange{0.0, 1.0};        // colour channels
inline constexpr NumberRange kDirectionRange{-1.0, 1.0};    // components of a unit vector
inline constexpr NumberRange kDegreesRange{-360.0, 360.0};  // angles, Euler rotations
inline constexpr NumberRange kWorldRange{-1e4, 1e4};        // positions and offsets, metres
inline constexpr NumberRange kSizeRange{0.0, 1e4};          // extents and radii, metres
inline constexpr NumberRange kSecondsRange{0.0, 3600.0};    // durations and delays
inline constexpr NumberRange kUiRange{-1e5, 1e5};           // canvas units

// Fails (naming the field) when `value` or any number inside it lies outside `range`.
bool CheckRange(const nlohmann::json& value, const NumberRange& range, ReadContext& ctx);

// Fields whose JSON is numbers: integers, floats, their vectors and lists (colours and Euler
// rotations included). Each of these is expected to declare its range.
template <class V>
struct IsNumericField
    : std::bool_constant<std::is_same_v<V, int32_t> || std::is_same_v<V, float> ||
                         std::is_same_v<V, glm::vec2> || std::is_same_v<V, glm::vec3> ||
                         std::is_same_v<V, glm::vec4> || std::is_same_v<V, glm::quat>> {};
template <class V>
struct IsNumericField<std::vector<V>> : IsNumericField<V> {};

struct FieldInfo {
    std::string name;
    bool numeric = false;              // see IsNumericField
    std::optional<NumberRange> range;  // checked before `read`
    // `object` points to an instance of the owning type.
    std::function<bool(void* object, const nlohmann::json& value, ReadContext& ctx)> read;
    std::function<void(const void* source, void* target, CloneContext& ctx)> copy;
};

struct TypeInfo {
    std::string name;
    std::type_index type;
    TypeKind kind;
    std::vector<FieldInfo> fields;
    std::unique_ptr<Component> (*createComponent)() = nullptr;  // components only
    std::unique_ptr<Asset> (*createAsset)() = nullptr;          // assets only

    const FieldInfo* FindField(std::string_view fieldName) const;
};

struct EnumMember {
    std::string_view name;
    int64_t value;
};

struct EnumInfo {
    std::vector<std::pair<std::string, int64_t>> members;
};

// Adds fields to one registered type; T is the registered class.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A data member of T or of one of its bases; a numeric one may give its valid range.
    template <class C, class V>
    TypeBuilder& Field(std::string_view name, V C::*member, NumberRange range) {
        Field(name, member);
        SetRange(range);
        return *this;
    }
    template <class C, class V>
    TypeBuilder& Field(std::string_view name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the registered type");
        Add<V>(
            name,
            [member](void* object, const nlohmann::json& j, ReadContext& ctx) {
                return FieldCodec<V>::Read(j, static_cast<T*>(object)->*member, ctx);
            },
            [member](const void* source, void* target, CloneContext& ctx) {
                FieldCodec<V>::Copy(static_cast<const T*>(source)->*member,
                                    static_cast<T*>(target)->*member, ctx);
            });
        return *this;
    }

    // Private data behind a getter (data member, const member function or free function of
    // const T&) and a setter (member function or free function of T&, value).
    template <class Getter, class Setter>
    TypeBuilder& Property(std::string_view name, Getter getter, Setter setter, NumberRange range) {
        Property(name, getter, setter);
        SetRange(range);
        return *this;
    }
    template <class Getter, class Setter>
    TypeBuilder& Property(std::string_view name, Getter getter, Setter setter) {
        using V = std::decay_t<std::invoke_result_t<Getter, const T&>>;
        Add<V>(
            name,
            [getter, setter](void* object, const nlohmann::json& j, ReadContext& ctx) {
                T& t = *static_cast<T*>(object);
                V value = std::invoke(getter, std::as_const(t));
                if (!FieldCodec<V>::Read(j, value, ctx)) {
                    return false;
                }
                std::invoke(setter, t, std::move(value));
                return true;
            },
            [getter, setter](const void* source, void* target, CloneContext& ctx) {
                V value{};
                FieldCodec<V>::Copy(std::invoke(getter, *static_cast<const T*>(source)), value,
                                    ctx);
                std::invoke(setter, *static_cast<T*>(target), std::move(value));
            });
        return *this;
    }

private:
    template <class V, class Read, class Copy>
    void Add(std::string_view name, Read read, Copy copy) {
        assert(info_.FindField(name) == nullptr && "field registered twice");
        info_.fields.push_back(FieldInfo{std::string(name), IsNumericField<V>::value, std::nullopt,
                                         std::move(read), std::move(copy)});
    }
    // The range goes in front of the field's reader, so no load can skip it.
    void SetRange(NumberRange range) {
        assert(range.min <= range.max);
        FieldInfo& field = info_.fields.back();
        field.range = range;
        field.read = [range, read = std::move(field.read)](void* object, const nlohmann::json& j,
                                                           ReadContext& ctx) {
            return CheckRange(j, range, ctx) && read(object, j, ctx);
        };
    }

    TypeInfo& info_;
};

class TypeRegistry {
public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // A component type; content creates it default-constructed, then sets its fields.
    template <class T>
    TypeBuilder<T> Component(std::string_view name) {
        static_assert(std::is_base_of_v<engine::Component, T>);
        TypeInfo& info = Add(name, typeid(T), TypeKind::Component);
        info.createComponent = [] { return std::unique_ptr<engine::Component>(NewComponent<T>()); };
        return TypeBuilder<T>(info);
    }
    // A data asset type (derives from engine::Asset).
    template <class T>
    TypeBuilder<T> Asset(std::string_view name) {
        static_assert(std::is_base_of_v<engine::Asset, T>);
        TypeInfo& info = Add(name, typeid(T), TypeKind::Asset);
        info.createAsset = [] { return std::unique_ptr<engine::Asset>(new T()); };
        return TypeBuilder<T>(info);
    }
    // A plain record read from a JSON object of its fields (e.g. an element of a list).
    template <class T>
    TypeBuilder<T> Struct(std::string_view name) {
        static_assert(std::is_default_constructible_v<T> && std::is_copy_assignable_v<T>);
        return TypeBuilder<T>(Add(name, typeid(T), TypeKind::Struct));
    }
    // An enum field reads a member name or one of the listed numbers; anything else is refused.
    template <class E>
    void Enum(std::initializer_list<EnumMember> members) {
        Enum<E>(std::span<const EnumMember>(members.begin(), members.size()));
    }
    // Members built at run time (from an enumeration's own text table).
    template <class E>
    void Enum(std::span<const EnumMember> members) {
        static_assert(std::is_enum_v<E>);
        AddEnum(typeid(E), members);
    }

    const TypeInfo* FindByName(std::string_view name) const;
    const TypeInfo* FindByType(std::type_index type) const;
    const EnumInfo* FindEnum(std::type_index type) const;
    // Every registered type, in registration order.
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

private:
    TypeInfo& Add(std::string_view name, std::type_index type, TypeKind kind);
    void AddEnum(std::type_index type, std::span<const EnumMember> members);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::unordered_map<std::type_index, EnumInfo> enums_;
};

}  // namespace engine
