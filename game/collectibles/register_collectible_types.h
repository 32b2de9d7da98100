// Registers the collectibles' assets, records and components with the content loader.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace brakko {

void RegisterCollectibleTypes(engine::TypeRegistry& registry);

}  // namespace brakko
