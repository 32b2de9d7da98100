// The game's physics layers by name. Code looks the collectibles layer up by its name, so the
// number may move; the others are the numbers of Layer (game/vocabulary/enums.h).
#pragma once

#include <string_view>

namespace engine {
struct PhysicsSettings;
}

namespace brakko {

inline constexpr int kCollectiblesLayer = 8;
inline constexpr std::string_view kCollectiblesLayerName = "Collectibles";

// Names the game's layers in `settings` (the app's physics system and the tests use it).
void NameGameLayers(engine::PhysicsSettings& settings);

}  // namespace brakko
