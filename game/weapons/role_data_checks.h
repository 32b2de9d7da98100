// Role data checks: each weapon kind needs its own kind of role data. These take the data a
// weapon is built or renewed from and give it back as the needed kind, or log the weapon's
// data error and give null: the weapon then stays unarmed (no error escapes the frame).
#pragma once

#include "game/vocabulary/enums.h"

#include <span>
#include <string_view>

namespace brakko {

class ConeFOVData;
class RectangleFOVData;
class RoleData;
class TrapData;

// `data` as a RectangleFOVData; else logs "<role> should have a RectangleFOVData. Wrong data
// is applied?" and returns null.
const RectangleFOVData* RectangleDataOf(const RoleData* data, Role role);

// `data` as a ConeFOVData; else logs why (missing, or of another kind) followed by
// " Role: <role>. Skin: <skin>" and returns null.
const ConeFOVData* ConeDataOf(const RoleData* data, Role role, std::string_view skinName);

// The trap weapon always reads the Trapper's entry (6) of the role table, whatever its owner's
// role; null (logged) when the table is too short or the entry is not a TrapData.
const TrapData* TrapDataOf(std::span<RoleData* const> roleDatas);

}  // namespace brakko
