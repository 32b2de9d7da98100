// Registers the firefighter level's content types: the fire spots, the burnable objects, the
// extinguisher's held model and detector. The level manager itself registers with the others.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace brakko {

void RegisterFirefighterTypes(engine::TypeRegistry& registry);

}  // namespace brakko
