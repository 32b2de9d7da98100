// The navigation components content files may name: agents and obstacles.
#pragma once

namespace engine {

class TypeRegistry;
void RegisterNavTypes(TypeRegistry& registry);

}  // namespace engine
