// Small pieces every match-flow screen shares: the role data of a role, the button and reward
// sounds, and icons by name from the shared icon atlas. Each tolerates a missing manager (the
// sound simply does not play, the lookup gives null) so a screen works in any scene.
#pragma once

#include "game/vocabulary/enums.h"

#include <glm/vec4.hpp>

#include <string_view>

namespace engine {
class Image;
}

namespace brakko {

class GameManager;
class PlayerDataManager;
class RoleData;

inline constexpr const char* kIconAtlas = "ui/icons.json";

// GameManager's role data for `role`, or null (logged) when it has none.
RoleData* FindRoleData(Role role);
// The role's colour, or white when there is no role data.
glm::vec4 RoleColor(Role role);
PlayerDataManager* PlayerData();
void PlayButtonSound();
void PlayRewardSound();
// Shows the icon `name` of the shared atlas; false (logged) when the atlas or icon is missing.
bool SetIcon(engine::Image& image, std::string_view name);

}  // namespace brakko
