// LevelTheme: a level's look, on its root next to the level manager: the sky it names from the
// shared store's sky list, the hemisphere ambient, the fog and the sun's colour. Applying it
// draws no random number, so a themed level plays exactly as an unthemed one.
#pragma once

#include "engine/render/render_types.h"
#include "engine/scene/component.h"

#include <string>

namespace engine {
class RenderSystem;
}

namespace brakko {

class PrefabStorage;

class LevelTheme : public engine::Component {
public:
    std::string themeName;  // "meadow": for logs and the per-level look
    std::string sky;        // content path of one of the store's skyboxes
    engine::Color ambientSky{0.5f, 0.55f, 0.65f, 1.0f};
    engine::Color ambientGround{0.32f, 0.3f, 0.26f, 1.0f};
    engine::Color fogColor{0.8f, 0.9f, 1.0f, 1.0f};
    float fogDensity = 0.0f;  // per metre
    engine::Color lightColor{1.0f, 0.96f, 0.9f, 1.0f};
    float lightIntensity = 1.0f;

    // Sets the render settings and the scene's light. False (after a warning naming the
    // sky) when the store holds no sky of that path: the sky then stays as it was.
    bool Apply(const PrefabStorage* store, engine::RenderSystem& render) const;
};

}  // namespace brakko
