// Small designer behaviours on renderers: texture scrolling, a pulsing float property and a
// random (or fixed) colour. Each works on its own copy of the material it changes, made on its
// first frame, so other renderers sharing the material are left alone.
#pragma once

#include "engine/render/render_types.h"
#include "engine/scene/component.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace brakko {

class AutoScrollUV : public engine::Component {
public:
    int targetMaterialSlot = 0;
    std::string propertyName = "_MainTex";
    glm::vec2 scrollSpeed{0.0f};  // texture units per second

    void Start() override;
    void Update() override;

private:
    engine::Material* material_ = nullptr;
    glm::vec2 offset{0.0f};
};

class MaterialValueModifier : public engine::Component {
public:
    int targetMaterialSlot = 0;
    std::string propertyName = "_MainTex";
    float valueMin = 0.0f;
    float valueMax = 1.0f;
    float speed = 0.1f;  // per frame, not per second

    void Start() override;
    void Update() override;
    float value() const { return value_; }

private:
    engine::Material* material_ = nullptr;
    float value_ = 0.0f;
};

class MaterialModifier : public engine::Component {
public:
    bool isRandom = true;
    engine::Color mainColor{1.0f};

    void Awake() override;
};

// The renderer's own copy of the material in `slot` (made once), or null after logging when the
// object has no renderer or no such slot.
engine::Material* OwnMaterial(engine::Component& owner, int slot, const char* who);

}  // namespace brakko
