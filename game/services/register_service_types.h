// The service components that content may place (ads, the start screen, the backend start-up).
#pragma once

namespace engine {
class TypeRegistry;
}

namespace brakko {

void RegisterServiceTypes(engine::TypeRegistry& registry);

}  // namespace brakko
