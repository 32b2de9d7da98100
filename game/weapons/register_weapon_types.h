// Registers the weapons subsystem's content types: the role data assets of every kind, the
// weapon model record and the WeaponUser component.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace brakko {

void RegisterWeaponTypes(engine::TypeRegistry& registry);

}  // namespace brakko
