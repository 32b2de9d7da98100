/*
 * Stores the registered types for lookup by name or C++ type, and checks numbers from content
 * against a declared range. types_ owns each entry and the two maps only point at it. A lookup
 * that finds nothing returns null.
 */
#include "engine/content/type_registry.h"

namespace engine {
namespace {

// The JSON library writes a whole double as 2.0; the ending is cut so a range reads [2, 512],
// while 0.5 stays as it is.
std::string Number(double v) {
    std::string text = nlohmann::json(v).dump();
    if (text.ends_with(".0")) {
        text.resize(text.size() - 2);
    }
    return text;
}

}  // namespace

// Recurses into arrays, so one bad number at any depth fails the field: with [2, 512], the list
// [4, 600] stops at 600. An empty array passes.
bool CheckRange(const nlohmann::json& value, const NumberRange& range, ReadContext& ctx) {
    if (value.is_array()) {
        for (const nlohmann::json& item : value) {
            if (!CheckRange(item, range, ctx)) {
                return false;
            }
        }
        return true;
    }
    if (!value.is_number()) {
        return true;  // the field's own reader says what it expected
    }
    const double v = value.get<double>();
    // Negating the whole test also refuses NaN, for which both comparisons are false.
    if (!(v >= range.min && v <= range.max)) {
        return ctx.Fail(value.dump() + " is outside [" + Number(range.min) + ", " +
                        Number(range.max) + "]");
    }
    return true;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields) {
        if (f.name == fieldName) {
            return &f;
        }
    }
    return nullptr;
}

TypeInfo& TypeRegistry::Add(std::string_view name, std::type_index type, TypeKind kind) {
    assert(!byName_.contains(std::string(name)) && "type name registered twice");
    assert(!byType_.contains(type) && "C++ type registered twice");
    // Each TypeInfo has its own heap allocation, so the map pointers and the returned reference
    // stay valid when types_ grows.
    types_.push_back(std::make_unique<TypeInfo>(TypeInfo{std::string(name), type, kind, {}}));
    TypeInfo* info = types_.back().get();
    byName_[info->name] = info;
    byType_[type] = info;
    return *info;
}

void TypeRegistry::AddEnum(std::type_index type, std::span<const EnumMember> members) {
    assert(!enums_.contains(type) && "enum registered twice");
    EnumInfo& info = enums_[type];
    for (const EnumMember& m : members) {
        // EnumMember only views its name, so the text is copied to outlive the caller's table.
        info.members.emplace_back(std::string(m.name), m.value);
    }
}

const TypeInfo* TypeRegistry::FindByName(std::string_view name) const {
    const auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindByType(std::type_index type) const {
    const auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    const auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

}  // namespace engine
