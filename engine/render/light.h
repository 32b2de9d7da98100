// Light: the scene's directional light, shining along its transform's forward. Only the first
// enabled light is used; with shadows on, the RenderSystem renders one shadow map covering the
// render settings' shadow distance in front of the main camera.
#pragma once

#include "engine/render/render_types.h"
#include "engine/scene/component.h"

namespace engine {

enum class LightShadows { None, Hard };

class Light : public Component {
public:
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;  // >= 0
    LightShadows shadows = LightShadows::Hard;
    float shadowStrength = 0.6f;  // 0 none .. 1 black
    float shadowBias = 0.003f;    // depth units of the shadow map, against acne

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    int registryIndex_ = -1;
};

}  // namespace engine
