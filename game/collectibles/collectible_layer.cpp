/*
 * Fills the layer name table of the physics settings. A collector turns the collectibles name into
 * its scan mask once, in its constructor, so the names must be set before that.
 */
#include "game/collectibles/collectible_layer.h"

#include "engine/physics/physics_system.h"
#include "game/vocabulary/enums.h"

namespace brakko {

void NameGameLayers(engine::PhysicsSettings& settings) {
    settings.layerNames[kCollectiblesLayer] = std::string(kCollectiblesLayerName);
    settings.layerNames[size_t(Layer::Player)] = "Player";
    settings.layerNames[size_t(Layer::BrokenPieces)] = "BrokenPieces";
    settings.layerNames[size_t(Layer::BreakableObject)] = "BreakableObject";
    settings.layerNames[size_t(Layer::FOV)] = "FOV";
    // Solid level props a power-up must not be dropped into.
    settings.layerNames[13] = "Obstacle";
    settings.layerNames[14] = "Prop";
}

}  // namespace brakko
