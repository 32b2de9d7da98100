// The content types of the death poses, the vent lids and the vent NPCs (teaser, ambusher).
#pragma once

namespace engine {
class TypeRegistry;
}

namespace brakko {

void RegisterPoseTypes(engine::TypeRegistry& registry);
void RegisterVentNpcTypes(engine::TypeRegistry& registry);

}  // namespace brakko
