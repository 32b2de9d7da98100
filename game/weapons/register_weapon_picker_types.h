// Registers the weapon picker manager and its spawners with the content types.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace brakko {

void RegisterWeaponPickerTypes(engine::TypeRegistry& registry);

}  // namespace brakko
