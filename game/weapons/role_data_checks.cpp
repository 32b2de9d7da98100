/*
 * Narrows a role's data to the kind a weapon needs by a checked cast, and logs an error when the
 * cast fails. The result is the same object under another type, so nothing is copied and the
 * caller gains no ownership.
 */
#include "game/weapons/role_data_checks.h"

#include "engine/core/log.h"
#include "game/weapons/cone_fov_data.h"
#include "game/weapons/rectangle_fov_data.h"
#include "game/weapons/trap_data.h"

#include <string>

namespace brakko {
namespace {

std::string Describe(const RoleData& data) {
    return data.path().empty() ? std::string("The role data") : "'" + data.path() + "'";
}

}  // namespace

const RectangleFOVData* RectangleDataOf(const RoleData* data, Role role) {
    // dynamic_cast turns null into null, so missing data and data of another kind end in the same
    // message.
    const auto* rectangle = dynamic_cast<const RectangleFOVData*>(data);
    if (rectangle == nullptr) {
        engine::LogError(std::string(ToString(role)) +
                         " should have a RectangleFOVData. Wrong data is applied?");
    }
    return rectangle;
}

const ConeFOVData* ConeDataOf(const RoleData* data, Role role, std::string_view skinName) {
    const auto* cone = dynamic_cast<const ConeFOVData*>(data);
    if (cone == nullptr) {
        // Null is told apart here because Describe needs an object to name.
        const std::string cause = data == nullptr ? std::string("The character has no role data.")
                                                  : Describe(*data) + " is not a ConeFOVData.";
        engine::LogError(cause + " Role: " + ToString(role) + ". Skin: " + std::string(skinName));
    }
    return cone;
}

const TrapData* TrapDataOf(std::span<RoleData* const> roleDatas) {
    constexpr size_t kTrapper = static_cast<size_t>(Role::Trapper);
    // The size is tested before the entry is read: a table of six ends at index 5 and has no
    // Trapper entry.
    const TrapData* trap =
        roleDatas.size() > kTrapper ? dynamic_cast<const TrapData*>(roleDatas[kTrapper]) : nullptr;
    if (trap == nullptr) {
        engine::LogError(
            "GameManager.roleDatas[6] (Trapper) is not a TrapData; the trap weapon cannot be "
            "built");
    }
    return trap;
}

}  // namespace brakko
