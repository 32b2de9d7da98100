/*
 * Describes the navigation structs, enums and components to the type registry, pairing a text name
 * with a member pointer and, for numeric fields, a lower and an upper bound. One call registers
 * the whole set on the registry it is given and keeps no state of its own. Each struct or enum is
 * registered just ahead of the component that follows it.
 */
#include "engine/nav/register_nav_types.h"

#include "engine/content/type_registry.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_mesh_surface.h"

namespace engine {

void RegisterNavTypes(TypeRegistry& r) {
    // Speed may be zero, but acceleration, radius and height start at 0.01, so their ranges
    // exclude zero.
    r.Struct<NavAgentParams>("NavAgentParams")
        .Field("speed", &NavAgentParams::speed, {0, 100})
        .Field("acceleration", &NavAgentParams::acceleration, {0.01, 1000})
        .Field("angularSpeed", &NavAgentParams::angularSpeed, {0, 1e5})
        .Field("radius", &NavAgentParams::radius, {0.01, 10})
        .Field("height", &NavAgentParams::height, {0.01, 20})
        .Field("obstacleAvoidance", &NavAgentParams::obstacleAvoidance);
    r.Component<NavMeshAgent>("NavMeshAgent")
        .Field("params", &NavMeshAgent::params)
        .Field("updatePosition", &NavMeshAgent::updatePosition)
        .Field("updateRotation", &NavMeshAgent::updateRotation);
    // The text is the name under which content knows a value, so renaming an entry affects content
    // that uses the old name.
    r.Enum<NavObstacleShape>({{"Capsule", 0}, {"Box", 1}});
    r.Component<NavMeshObstacle>("NavMeshObstacle")
        .Field("shape", &NavMeshObstacle::shape)
        .Field("center", &NavMeshObstacle::center, kWorldRange)
        .Field("radius", &NavMeshObstacle::radius, {0, 1000})
        .Field("height", &NavMeshObstacle::height, {0, 1000})
        .Field("size", &NavMeshObstacle::size, {0, 1000})
        .Field("carve", &NavMeshObstacle::carve);
    // The cell sizes have lower bounds above zero; at the smallest cellSize of 0.05, 100 m spans
    // 2000 cells.
    r.Struct<NavBuildSettings>("NavBuildSettings")
        .Field("agentRadius", &NavBuildSettings::agentRadius, {0.05, 10})
        .Field("agentHeight", &NavBuildSettings::agentHeight, {0.1, 20})
        .Field("agentClimb", &NavBuildSettings::agentClimb, {0, 10})
        .Field("maxSlopeDegrees", &NavBuildSettings::maxSlopeDegrees, {0, 90})
        .Field("cellSize", &NavBuildSettings::cellSize, {0.05, 1})
        .Field("cellHeight", &NavBuildSettings::cellHeight, {0.02, 1});
    r.Enum<NavCollectObjects>({{"All", 0}, {"Children", 1}});
    r.Component<NavMeshSurface>("NavMeshSurface")
        .Field("collectObjects", &NavMeshSurface::collectObjects)
        .Field("settings", &NavMeshSurface::settings);
}

}  // namespace engine
