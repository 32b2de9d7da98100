// The physics components content files may name: colliders, rigid bodies, the character
// controller and joints, with the fields a designer sets.
#pragma once

namespace engine {

class TypeRegistry;
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
