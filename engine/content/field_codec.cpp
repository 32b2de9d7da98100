/*
 * Converts JSON values into typed field values, and copies registered records field by field. The
 * scalar readers check the JSON type and range before they write, and report through
 * ReadContext::Fail, whose false result they pass straight back. References are resolved during
 * the read: objects by id in ctx.objects, assets and templates through the database, which may
 * load further files. ReadStruct runs a nested record's field readers with the same context,
 * extending ctx.path so that a message names the exact field.
 */
#include "engine/content/field_codec.h"

#include "engine/content/asset_database.h"
#include "engine/content/type_registry.h"
#include "engine/scene/transform.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

using nlohmann::json;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Only the listed keys may appear in a reference object.
bool CheckRefKeys(const json& j, bool allowComponent, ReadContext& ctx) {
    for (const auto& [key, value] : j.items()) {
        if (key != "object" && !(allowComponent && key == "component")) {
            return ctx.Fail("unknown key '" + key + "' in a reference");
        }
    }
    // FindObject and later messages take j["object"] as a string without checking again, so this
    // must run before them.
    if (!j.contains("object") || !j["object"].is_string()) {
        return ctx.Fail(allowComponent ? R"(expected {"object": "id", "component": "Type"})"
                                       : R"(expected {"object": "id"})");
    }
    return true;
}

GameObject* FindObject(const json& j, ReadContext& ctx) {
    if (ctx.objects == nullptr) {
        ctx.Fail("object references are only allowed in scene and template files");
        return nullptr;
    }
    const std::string id = j["object"].get<std::string>();
    const auto it = ctx.objects->find(id);
    if (it == ctx.objects->end()) {
        ctx.Fail("no object with id '" + id + "' in this file");
        return nullptr;
    }
    return it->second;
}

}  // namespace

bool ReadContext::Fail(std::string_view message) {
    // The first message wins: an inner reader knows the exact cause, and an outer Fail on the same
    // context cannot replace it.
    if (error.empty()) {
        error =
            path.empty() ? std::string(message) : "field '" + path + "': " + std::string(message);
    }
    return false;
}

bool ReadInt32(const json& j, int32_t& out, ReadContext& ctx) {
    // nlohmann::json also answers true to is_number_integer for unsigned values, so they are taken
    // first; 18446744073709551615 read as int64_t would pass as -1. 3000000000 is refused, being
    // above 2147483647. A value written as 3.0 is not an integer here.
    if (j.is_number_unsigned()) {
        const uint64_t v = j.get<uint64_t>();
        if (v > uint64_t(std::numeric_limits<int32_t>::max())) {
            return ctx.Fail("the integer is out of the 32-bit range");
        }
        out = static_cast<int32_t>(v);
        return true;
    }
    if (j.is_number_integer()) {
        const int64_t v = j.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
            return ctx.Fail("the integer is out of the 32-bit range");
        }
        out = static_cast<int32_t>(v);
        return true;
    }
    return ctx.Fail("expected an integer");
}

bool ReadFloat(const json& j, float& out, ReadContext& ctx) {
    if (!j.is_number()) {
        return ctx.Fail("expected a number");
    }
    const double v = j.get<double>();
    // The range is tested as a double before the cast, because casting a value that float cannot
    // represent is undefined; 1e39 is refused here. JSON integers are accepted as numbers.
    if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max())) {
        return ctx.Fail("the number is out of range");
    }
    out = static_cast<float>(v);
    return true;
}

bool ReadBool(const json& j, bool& out, ReadContext& ctx) {
    if (!j.is_boolean()) {
        return ctx.Fail("expected true or false");
    }
    out = j.get<bool>();
    return true;
}

bool ReadString(const json& j, std::string& out, ReadContext& ctx) {
    if (!j.is_string()) {
        return ctx.Fail("expected a string");
    }
    out = j.get<std::string>();
    return true;
}

bool ReadFloats(const json& j, float* out, int count, ReadContext& ctx) {
    if (!j.is_array() || j.size() != size_t(count)) {
        return ctx.Fail("expected an array of " + std::to_string(count) + " numbers");
    }
    // The values are gathered here first, so a bad element leaves out untouched. The buffer limits
    // count to 4.
    float values[4];
    for (int i = 0; i < count; ++i) {
        // Tested here so that a wrong element gets the message about the whole array, not
        // ReadFloat's.
        if (!j[size_t(i)].is_number()) {
            return ctx.Fail("expected an array of " + std::to_string(count) + " numbers");
        }
        if (!ReadFloat(j[size_t(i)], values[i], ctx)) {
            return false;
        }
    }
    std::copy(values, values + count, out);
    return true;
}

bool ReadColour(const json& j, glm::vec4& out, ReadContext& ctx) {
    if (!j.is_string()) {
        return ReadFloats(j, &out.x, 4, ctx);
    }
    const std::string s = j.get<std::string>();
    const char* const expected = "expected [r, g, b, a] or a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') {
        return ctx.Fail(expected);
    }
    // Alpha stays 1 for the short form. "#FF8000" runs the loop for i = 0, 1 and 2 and gives 1,
    // 128/255 or about 0.502, and 0; the nine-character form adds a fourth turn for alpha.
    float rgba[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        const int hi = HexDigit(s[1 + i * 2]);
        const int lo = HexDigit(s[2 + i * 2]);
        if (hi < 0 || lo < 0) {
            return ctx.Fail(expected);
        }
        rgba[i] = float(hi * 16 + lo) / 255.0f;
    }
    out = glm::vec4(rgba[0], rgba[1], rgba[2], rgba[3]);
    return true;
}

bool ReadEuler(const json& j, glm::quat& out, ReadContext& ctx) {
    glm::vec3 euler;
    if (!ReadFloats(j, &euler.x, 3, ctx)) {
        return false;
    }
    out = QuatFromEuler(euler);
    return true;
}

bool ReadEnum(const json& j, std::type_index type, int64_t& out, ReadContext& ctx) {
    const EnumInfo* info = ctx.registry.FindEnum(type);
    if (info == nullptr) {
        return ctx.Fail("the field's enumeration is not registered");
    }
    if (j.is_string()) {
        const std::string name = j.get<std::string>();
        for (const auto& [memberName, value] : info->members) {
            if (memberName == name) {
                out = value;
                return true;
            }
        }
    } else if (j.is_number_integer()) {
        // A number must equal one member's value, so 3 is refused when the members are 1 and 2,
        // even if they are meant as flags.
        const int64_t number = j.get<int64_t>();
        for (const auto& member : info->members) {
            if (member.second == number) {
                out = number;
                return true;
            }
        }
    }
    // Unknown names, unlisted numbers and other JSON types all arrive here.
    std::string names;
    for (const auto& member : info->members) {
        names += (names.empty() ? "" : ", ") + member.first;
    }
    return ctx.Fail(j.dump() + " is not one of " + names + " (or their numbers)");
}

bool ReadObjectRef(const json& j, GameObject*& out, ReadContext& ctx) {
    // Cleared first, so a JSON null leaves an empty reference and still counts as success.
    out = nullptr;
    if (j.is_null()) {
        return true;
    }
    if (!j.is_object()) {
        return ctx.Fail(R"(expected {"object": "id"} or null)");
    }
    if (!CheckRefKeys(j, false, ctx)) {
        return false;
    }
    out = FindObject(j, ctx);
    return out != nullptr;
}

bool ReadComponentRef(const json& j, const std::type_info& wanted,
                      Component* (*cast)(GameObject&, Component*), Component*& out,
                      ReadContext& ctx) {
    out = nullptr;
    if (j.is_null()) {
        return true;
    }
    if (!j.is_object()) {
        return ctx.Fail(R"(expected {"object": "id", "component": "Type"} or null)");
    }
    if (!CheckRefKeys(j, true, ctx)) {
        return false;
    }
    GameObject* object = FindObject(j, ctx);
    if (object == nullptr) {
        return false;
    }
    const std::string wantedName = RegisteredTypeName(ctx.registry, wanted);
    Component* named = nullptr;
    if (j.contains("component")) {
        if (!j["component"].is_string()) {
            return ctx.Fail("\"component\" must be a type name");
        }
        const std::string typeName = j["component"].get<std::string>();
        const TypeInfo* info = ctx.registry.FindByName(typeName);
        if (info == nullptr || info->kind != TypeKind::Component) {
            return ctx.Fail("unknown component type '" + typeName + "'");
        }
        for (const auto& c : object->components()) {
            const Component& component = *c;
            // This compares the exact dynamic type: a component of a class derived from the named
            // one does not match. The first match in component order is used.
            if (std::type_index(typeid(component)) == info->type) {
                named = c.get();
                break;
            }
        }
        if (named == nullptr) {
            return ctx.Fail("object '" + j["object"].get<std::string>() + "' has no " + typeName);
        }
        // The name picks the component, and cast then decides whether it fits the field's type.
        out = cast(*object, named);
        if (out == nullptr) {
            return ctx.Fail(typeName + " is not a " + wantedName);
        }
        return true;
    }
    // With no component named, the choice is left to cast, which receives null.
    out = cast(*object, nullptr);
    if (out == nullptr) {
        return ctx.Fail("object '" + j["object"].get<std::string>() + "' has no " + wantedName);
    }
    return true;
}

bool ReadAssetRef(const json& j, Asset*& out, ReadContext& ctx) {
    out = nullptr;
    if (j.is_null()) {
        return true;
    }
    if (!j.is_string()) {
        return ctx.Fail("expected the path of a data asset or null");
    }
    if (ctx.assets == nullptr) {
        return ctx.Fail("asset references are not allowed here");
    }
    std::string error;
    // This may load the file and, through its own references, others. The error comes back
    // unlogged, and Fail puts this field's path in front.
    out = ctx.assets->FindOrLoadAsset(j.get<std::string>(), error);
    return out != nullptr || ctx.Fail(error);
}

bool ReadTemplateRef(const json& j, Template*& out, ReadContext& ctx) {
    out = nullptr;
    if (j.is_null()) {
        return true;
    }
    if (!j.is_string()) {
        return ctx.Fail("expected the path of a template or null");
    }
    if (ctx.assets == nullptr) {
        return ctx.Fail("template references are not allowed here");
    }
    std::string error;
    out = ctx.assets->FindOrLoadTemplate(j.get<std::string>(), error);
    return out != nullptr || ctx.Fail(error);
}

bool ReadStruct(const json& j, std::type_index type, void* out, ReadContext& ctx) {
    const TypeInfo* info = ctx.registry.FindByType(type);
    if (info == nullptr || info->kind != TypeKind::Struct) {
        return ctx.Fail("the field's record type is not registered");
    }
    if (!j.is_object()) {
        return ctx.Fail("expected an object with the fields of " + info->name);
    }
    // The path grows by one part per level, as in "muzzle.offset", and base brings back the
    // parent's path after the last field. On a failure it is not restored, since the message has
    // already been built from it.
    const std::string base = ctx.path;
    for (const auto& [key, value] : j.items()) {
        ctx.path = base + "." + key;
        const FieldInfo* field = info->FindField(key);
        if (field == nullptr) {
            return ctx.Fail(info->name + " has no such field");
        }
        // Earlier fields are already written when a later one fails, so the caller must discard
        // out. Fields the JSON omits are left as they were.
        if (!field->read(out, value, ctx)) {
            return false;
        }
    }
    ctx.path = base;
    return true;
}

// source and target must both point to objects of the given type, as void pointers carry no check.
// Only registered fields are copied.
void CopyStruct(const void* source, void* target, std::type_index type, CloneContext& ctx) {
    const TypeInfo* info = ctx.registry.FindByType(type);
    // A registered field of an unregistered record type is a registration bug.
    assert(info != nullptr && info->kind == TypeKind::Struct);
    for (const FieldInfo& field : info->fields) {
        field.copy(source, target, ctx);
    }
}

// Gives text fit for a message even when the registry lacks the type.
std::string RegisteredTypeName(const TypeRegistry& registry, std::type_index type) {
    const TypeInfo* info = registry.FindByType(type);
    return info != nullptr ? info->name : std::string("an unregistered type");
}

}  // namespace engine
