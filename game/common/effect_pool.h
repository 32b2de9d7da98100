// EffectPool: instances of effect and body templates, reused. Spawn takes a waiting instance of
// the template (or makes one) at a position and rotation; Return puts it back, switched off.
// Instances live in the main scene, so they survive level changes. Built on the engine's
// ObjectPool, keyed by the template.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Template;
class Transform;
}  // namespace engine

namespace brakko {

class EffectPool {
public:
    // Null (logged) when the template is null or the World has no object pool.
    static engine::GameObject* Spawn(const engine::Template* effect, const glm::vec3& position,
                                     const glm::quat& rotation,
                                     engine::Transform* parent = nullptr);
    // False for an object no pool made; such an object is switched off instead.
    static bool Return(engine::GameObject& instance);
};

}  // namespace brakko
