// The rules a level scene's interactive objects keep, checked by content validation: every
// teleport hole has a pair that pairs back (not itself), a landing point, a trigger area and a
// mouth, and its landing point lies on the navigation mesh outside its own trigger area (else
// arrivals would drop straight back in); every puddle has its wet area and a footprint template.
// Each problem names the level file and the object.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class NavWorld;
class Scene;
}  // namespace engine

namespace brakko {

// `nav` [opt]: the level's mesh; without it the landing points are not checked against it.
void CheckLevelObjects(const engine::Scene& scene, engine::NavWorld* nav, std::string_view name,
                       std::vector<std::string>* problems);

}  // namespace brakko
