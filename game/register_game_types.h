// The game's content types: every component, data asset and enumeration that scene, template
// and asset files may name. Called once at start-up, after the engine's own types.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace brakko {

void RegisterGameTypes(engine::TypeRegistry& registry);

}  // namespace brakko
