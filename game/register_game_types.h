// The content types: every component, data asset and enumeration that scene, template and
// asset files may name, the engine's components the game uses included. Called once at start-up.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace brakko {

void RegisterGameTypes(engine::TypeRegistry& registry);

}  // namespace brakko
