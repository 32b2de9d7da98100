// The rule every vent NPC of a level scene keeps: it names its vent lid (a VentLit with a lid
// object) and a hiding spot; without them it would stand on the floor in plain sight and never
// hide. Each problem names the level file, the object and the missing field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
}

namespace brakko {

void CheckVentNpcs(const engine::Scene& scene, std::string_view name,
                   std::vector<std::string>* problems);

}  // namespace brakko
