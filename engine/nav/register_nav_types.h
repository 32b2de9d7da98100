// The navigation components content files may name: agents, obstacles and surfaces.
#pragma once

namespace engine {

class TypeRegistry;
void RegisterNavTypes(TypeRegistry& registry);

}  // namespace engine
