// Registers the tutorial overlays' content types.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace brakko {

void RegisterTutorialTypes(engine::TypeRegistry& registry);

}  // namespace brakko
