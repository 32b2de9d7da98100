// The rendering types content files may name: material assets, mesh filters (by primitive),
// mesh renderers, cameras, lights and particle systems.
#pragma once

namespace engine {

class TypeRegistry;
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine
